// The developer screenshot tool: numbering past existing files, one capture a second in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenCapture.h"
#include "game/tools/HiResScreenShots.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// Records what the game asks of the screen capture.
struct RecordingCapture : ScreenCapture {
    // Path and enlargement of each request, in call order; no image is written.
    std::vector<std::pair<std::string, int>> requests;
    void Capture(const std::string& path, int superSize) override {
        requests.emplace_back(path, superSize);
    }
};

// A run whose working directory is a fresh folder holding the given files.
struct ShotScene {
    TempDir dir;
    // Read by the member initialiser, before the constructor body changes the working directory.
    std::filesystem::path previous = std::filesystem::current_path();
    Runtime rt;
    HiResScreenShots* shots = nullptr;
    RecordingCapture* capture = nullptr;

    ShotScene(const std::vector<std::string>& files, bool withScreen) {
        std::filesystem::current_path(dir.path);
        // The temporary stream closes at the end of the statement, so each file is complete before
        // the component is added.
        for (const std::string& f : files) std::ofstream(f) << "png";
        if (withScreen) {
            auto c = std::make_unique<RecordingCapture>();
            // The raw pointer is taken before ownership moves to the runtime; it stays null in a
            // scene without a screen.
            capture = c.get();
            rt.AddSystem<ScreenCapture>(std::move(c));
        }
        shots = GameObject::Create("Shots")->AddComponent<HiResScreenShots>();
    }
    // This body runs before the members are destroyed, so the process has left the temporary
    // folder by the time dir goes.
    ~ShotScene() { std::filesystem::current_path(previous); }
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
    // one extra frame.
    void RunTo(double seconds) {
        while (Time::timeAsDouble() + 1e-6 < seconds) rt.RunFrame();
    }
};
}  // namespace

TEST(HiResScreenShotsTest, NumbersPastExistingFilesAndCapturesOnceASecondIn) {
    struct Case {
        std::vector<std::string> files;
        std::string expected;
    } cases[] = {
        {{}, "SCREEN0.png"},
        {{"SCREEN0.png"}, "SCREEN1.png"},
        {{"SCREEN0.png", "SCREEN1.png"}, "SCREEN2.png"},
        // A gap is filled: only the file with the current number counts.
        {{"SCREEN1.png"}, "SCREEN0.png"},
        {{"SCREEN0.png", "SCREEN1.png", "OTHER2.png", "SCREEN3.png"}, "SCREEN2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ShotScene s(c.files, true);
        s.RunTo(0.95);
        EXPECT_TRUE(s.capture->requests.empty()) << "not before a second";
        // Two more seconds pass after the capture is due, so a tool that repeated itself would
        // fail the count of one.
        s.RunTo(3);
        ASSERT_EQ(s.capture->requests.size(), 1u);
        EXPECT_EQ(s.capture->requests[0].first, c.expected);
        EXPECT_EQ(s.capture->requests[0].second, 2) << "the default enlargement";
        EXPECT_EQ(s.shots->FilePath(), c.expected) << "Number stays after the capture";
    }
}

TEST(HiResScreenShotsTest, WithoutAScreenTheCaptureIsOneLogLineAndNoFile) {
    ShotScene s({"SCREEN0.png", "SCREEN1.png"}, false);
    // Starts after the scene is built, so the count of one covers only what is logged while frames
    // run.
    LogCapture log;
    s.RunTo(3);
    EXPECT_EQ(s.shots->Number, 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second, "Screenshot not taken (no screen): SCREEN2.png");
    // The relative path resolves inside the temporary folder, because s is still alive here.
    EXPECT_FALSE(std::filesystem::exists("SCREEN2.png"));
}
