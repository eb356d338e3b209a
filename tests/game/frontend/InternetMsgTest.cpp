// The menu's remote picture: shown when it arrives, hidden with one log line when it does
// not, and never in the way of the rest of the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RawImage.h"
#include "game/frontend/InternetMsg.h"
#include "game/frontend/StartupMsg.h"
#include "support/LogCapture.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/engine/web/TestPng.h"

using WallClock = std::chrono::steady_clock;

namespace {
const testpng::Bytes kPicture = testpng::RgbaPng(4, 2, testpng::PatternPixels(4, 2));

// A menu with the remote picture and, beside it, the startup message (the rest of the menu).
struct Menu {
    Runtime rt;
    LogCapture log;
    RawImage* image = nullptr;
    InternetMsg* remote = nullptr;
    GameObject* message = nullptr;
    explicit Menu(const std::string& url) {
        GameObject* holder = GameObject::Create("InternetMsg");
        image = GameObject::Create("Picture", holder->transform())->AddComponent<RawImage>();
        remote = holder->AddComponent<InternetMsg>();
        remote->image = image;
        remote->url = url;
        message = GameObject::Create("Message");
        message->SetActive(false);
        auto* startup = GameObject::Create("StartupMsg")->AddComponent<StartupMsg>();
        startup->msg = message;
    }
    // Frames (game time moves by the simulated clock) until done, or 20 s of real time.
    template <class Pred>
    bool RunUntil(Pred done) {
        const auto until = WallClock::now() + std::chrono::seconds(20);
        while (!done() && WallClock::now() < until) {
            rt.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    int DownloadLines() const {
        int n = 0;
        for (auto& [level, line] : log.lines) n += line.rfind("Picture not downloaded", 0) == 0;
        return n;
    }
};
}  // namespace

TEST(InternetMsgTest, ThePictureShowsOnceItArrives) {
    LocalHttpServer server;
    server.Add("/news.png",
               LocalHttpServer::Answer(200, std::string(kPicture.begin(), kPicture.end())));
    Menu menu(server.Url("/news.png"));
    menu.rt.RunFrame();
    EXPECT_FALSE(menu.image->gameObject()->activeSelf()) << "hidden while it downloads";
    ASSERT_TRUE(menu.RunUntil([&] { return menu.image->gameObject()->activeSelf(); }));
    ASSERT_TRUE(menu.image->texture);
    EXPECT_EQ(menu.image->texture->width, 4);
    EXPECT_EQ(menu.image->texture->height, 2);
    // The texture's first row is the picture's bottom row: pixel (0, 1) is (0, 1, 1, 255).
    EXPECT_EQ(
        testpng::Bytes(menu.image->texture->rgba.begin(), menu.image->texture->rgba.begin() + 4),
        (testpng::Bytes{0, 1, 1, 255}));
    EXPECT_EQ(menu.DownloadLines(), 0);
}

TEST(InternetMsgTest, AFailureHidesThePictureWithOneLogLine) {
    LocalHttpServer server;
    server.Add("/gone.png", LocalHttpServer::Answer(404, "gone"));
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/p.png";
    struct Case {
        std::string url;
        std::string line;  // the start of the one log line
    };
    const Case cases[] = {
        {server.Url("/gone.png"),
         "Picture not downloaded from " + server.Url("/gone.png") + ": HTTP 404"},
        {closed, "Picture not downloaded from " + closed + ": Failed to connect to 127.0.0.1"},
        {"http://zonefall-menu.invalid/news.png",
         "Picture not downloaded from http://zonefall-menu.invalid/news.png: Could not resolve "
         "host"},
        {"", "Picture not downloaded: the address is empty"},
    };
    for (const Case& c : cases) {
        Menu menu(c.url);
        ASSERT_TRUE(menu.RunUntil([&] { return menu.DownloadLines() > 0; })) << c.url;
        // No network leaves the rest of the menu working: the message still comes at 3 s.
        menu.rt.RunSeconds(3.1);
        EXPECT_TRUE(menu.message->activeSelf()) << c.url;
        EXPECT_FALSE(menu.image->gameObject()->activeSelf()) << c.url;
        EXPECT_FALSE(menu.image->texture) << c.url;
        EXPECT_EQ(menu.DownloadLines(), 1) << c.url << ": no retry";
        EXPECT_TRUE(menu.log.Contains(c.line)) << c.url << ": " << menu.log.lines[0].second;
    }
}

TEST(InternetMsgTest, DestroyedWhileDownloadingItAbortsQuietly) {
    std::atomic<bool> clientLeft{false};
    LocalHttpServer server;
    server.Add("/slow.png", [&](HttpConnection& c) {
        c.Send(LocalHttpServer::OpenEndedHeaders());
        c.Send(std::string(kPicture.begin(), kPicture.begin() + 16));
        while (!c.stopping() && c.Send("z") && !c.ClientLeftWithin(20)) {
        }
        clientLeft = !c.stopping();
    });
    Menu menu(server.Url("/slow.png"));
    ASSERT_TRUE(menu.RunUntil([&] { return server.requests() > 0; }));
    Destroy(menu.remote->gameObject());
    menu.rt.RunFrame();
    const auto until = WallClock::now() + std::chrono::seconds(5);
    while (!clientLeft && WallClock::now() < until) {
        menu.rt.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(clientLeft.load()) << "the transfer was not aborted";
    menu.rt.RunFrames(10);
    EXPECT_EQ(menu.DownloadLines(), 0);
}
