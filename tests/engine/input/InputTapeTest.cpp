// The tape of control reads: a recorded run read back answers every read as it was
// answered, also when a control changes within a frame; a tape that is not whole or not
// this game's is refused with the line at fault.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTape.h"
#include "engine/input/VirtualInput.h"

namespace {
// Reads the stick twice per frame with a change of it in between (what a touch stick
// moved by a pointer event in the frame does), and Fire's edge and hold once.
class TwiceReader : public Behaviour {
    ZF_COMPONENT(TwiceReader)
  public:
    // Called between the two axis reads with the frame number. It stays empty during replay, so a
    // change within the frame can then come only from the tape.
    std::function<void(int)> between;
    // Four values per frame, in the order of the reads in Update: axis, axis again, down, held.
    // Frame f starts at index (f - 1) * 4, so the down edge of frame 5 is at 4 * 4 + 2 = 18.
    std::vector<float> seen;
    void Update() override {
        seen.push_back(VirtualInput::GetAxis("Horizontal"));
        // Calling an empty std::function throws, and the replay test leaves this one unset.
        if (between) between(Time::frameCount());
        seen.push_back(VirtualInput::GetAxis("Horizontal"));
        seen.push_back(VirtualInput::GetButtonDown("Fire") ? 1.f : 0.f);
        seen.push_back(VirtualInput::GetButton("Fire") ? 1.f : 0.f);
    }
};

// Written into the recorded header and also handed to ReadTape as the running game's version. The
// two must agree or the tape is refused.
constexpr const char* kVersion = "1.2.3";

// Records `frames` frames of live input into tape text and returns what the game saw.
std::string Record(int frames, std::vector<float>& seen) {
    Runtime rt;
    InputSystem* input = InputSystem::Install(rt);
    InputRecorder recorder;
    // The recorder is attached before the first frame runs, so that it sees the game's reads from
    // the start.
    input->SetTap(&recorder);
    auto* reader = GameObject::Create("reader")->AddComponent<TwiceReader>();
    reader->between = [input](int frame) {
        // Frames 1 and 2 set 0.25 and 0.5, and frame 3 sets negative zero, whose sign is lost
        // unless the tape keeps the exact bits.
        input->SetAxis("Horizontal", frame % 3 == 0 ? -0.f : 0.25f * (float)frame);
        // The press comes from inside frame 4, so its down edge reads in frame 5.
        if (frame == 4) input->SetButtonDown("Fire");
        if (frame == 7) input->SetButtonUp("Fire");
    };
    TapeHeader header;
    header.game = kVersion;
    header.run = R"({"seed":5})";
    std::string text = TapeHeaderLine(header) + "\n";
    TapeFrame frame;
    // Frame 0 is written before any frame has run, so a recording of 10 frames holds 11 frame
    // lines.
    for (int f = 0; f <= frames; ++f) {
        if (f > 0) rt.RunFrame();
        frame.frame = f;
        frame.now = rt.clock().Now();
        // Taking the changes closes the frame for the recorder. It must happen once per frame and
        // after RunFrame, or reads would land under the wrong frame number.
        frame.changes = recorder.TakeChanges();
        text += TapeFrameLine(frame) + "\n";
    }
    // The values are copied out while the runtime and its reader are still alive.
    seen = reader->seen;
    // The closing line carries the number of the last frame, which lets the reader notice a tape
    // that lost its end.
    return text + TapeEndLine(frames) + "\n";
}

// A refused tape is reported through its `error` text, which is empty when the tape was accepted.
Tape Read(const std::string& text) {
    std::istringstream in(text);
    return ReadTape(in, kVersion);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line ends and yields no empty line after a final one, so Joined restores
    // text that ends in a line end exactly.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}
}  // namespace

TEST(InputTape, ReplayAnswersEveryReadAsRecorded) {
    std::vector<float> recorded;
    const std::string text = Record(10, recorded);
    Tape tape = Read(text);
    ASSERT_EQ(tape.error, "");
    ASSERT_EQ(tape.frames.size(), 11u);
    EXPECT_EQ(tape.header.run, R"({"seed":5})");

    // No live input at all: every answer comes from the tape.
    Runtime rt;
    InputSystem* input = InputSystem::Install(rt);
    InputPlayer player;
    input->SetTap(&player);
    auto* reader = GameObject::Create("reader")->AddComponent<TwiceReader>();
    // Starts at 1 because frame 0 was recorded before the game ran. Each frame has to be loaded
    // before RunFrame, since the reader asks for its values during the frame.
    for (size_t f = 1; f < tape.frames.size(); ++f) {
        player.Load(tape.frames[f]);
        rt.RunFrame();
    }
    // Equal sizes are required first, as the loop below uses one index for both lists.
    ASSERT_EQ(reader->seen.size(), recorded.size());
    // Values are compared as bits because -0 and 0 are equal as floats, and a lost sign would
    // otherwise pass.
    for (size_t i = 0; i < recorded.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(reader->seen[i]), std::bit_cast<uint32_t>(recorded[i]))
            << "read " << i;
    // Fire went down once (frame 5) and was held until frame 7.
    EXPECT_EQ(recorded[4 * 4 + 2], 1.f);
    EXPECT_EQ(player.divergence(), "");
}

TEST(InputTape, AGameThatReadsOtherwiseIsCaught) {
    std::vector<float> recorded;
    Tape tape = Read(Record(3, recorded));
    ASSERT_EQ(tape.error, "");
    struct Case {
        const char* what;
        std::function<void(InputPlayer&)> reads;
        const char* divergence;
    };
    // TwiceReader read the axis twice in frame 1, so three reads are one too many and a single
    // read is one too few.
    const Case cases[] = {
        {"a read too many",
         [](InputPlayer& p) {
             for (int i = 0; i < 3; ++i) p.Read("A:Horizontal", 0);
         },
         "frame 1: A:Horizontal was read more times than recorded"},
        {"a read too few", [](InputPlayer& p) { p.Read("A:Horizontal", 0); },
         "was read fewer times than recorded"},
        {"a control never recorded", [](InputPlayer& p) { p.Read("B:Jump", 0); },
         "frame 1: B:Jump was read but never recorded"},
    };
    for (const Case& c : cases) {
        InputPlayer player;
        player.Load(tape.frames[1]);
        c.reads(player);
        // A shortage cannot be known while the frame may still be read, so the next frame is
        // loaded before checking. All these cases also leave the recorded reads of "Fire"
        // unanswered, so a fault found earlier must survive this load.
        player.Load(tape.frames[2]);
        EXPECT_NE(player.divergence().find(c.divergence), std::string::npos)
            << c.what << ": " << player.divergence();
    }
}

TEST(InputTape, UnchangedControlsAreLeftOutOfAFrame) {
    InputRecorder r;
    r.Read("A:Vertical", 1.f);
    r.Read("B:Jump", 0.f);
    // A control's first read counts as a change even when its value is 0, as with "B:Jump" here.
    EXPECT_EQ(r.TakeChanges().size(), 2u);
    // Second frame: Vertical repeats its 1 and is left out, while Jump goes from 0 to 1 and is
    // kept.
    r.Read("A:Vertical", 1.f);
    r.Read("B:Jump", 1.f);
    std::vector<ControlRuns> changes = r.TakeChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].control, "B:Jump");
}

TEST(InputTape, RefusesATapeThatIsNotWhole) {
    std::vector<float> seen;
    const std::vector<std::string> good = Lines(Record(6, seen));
    ASSERT_EQ(good.size(), 9u);  // header, frames 0-6, closing line
    auto without = [&good](size_t i) {
        std::vector<std::string> l = good;
        l.erase(l.begin() + (long)i);
        return Joined(l);
    };
    auto with = [&good](size_t i, const std::string& line) {
        std::vector<std::string> l = good;
        l[i] = line;
        return Joined(l);
    };
    const std::string whole = Joined(good);
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"a frame removed", without(4), "line 5: frame 4 where frame 3 should be"},
        {"the last frame removed", without(7), "line 8: the closing line counts 6 frames"},
        {"another game version", with(0, R"({"zonefall_replay":1,"game":"0.9","run":{}})"),
         "line 1: recorded by zonefall 0.9; this is zonefall 1.2.3"},
        {"another tape format", with(0, R"({"zonefall_replay":7,"game":"1.2.3","run":{}})"),
         "line 1: replay format 7; this game reads format 1"},
        {"not a tape", "{\"t\":0,\"type\":\"match_start\"}\n", "line 1: not a zonefall replay"},
        {"an empty file", "", "line 1: the file is empty"},
        {"cut off in a line", whole.substr(0, whole.size() - 9),
         "line 9: cut off in the middle of a line"},
        {"cut off after a frame", without(8), "line 9: the tape ends without its closing line"},
        {"a bad line", with(3, "{\"f\":2,\"now\":"), "line 4: not a JSON object"},
        {"a frame without its clock", with(3, R"({"f":2})"), "line 4: no clock reading"},
        {"a clock going back", with(3, R"({"f":2,"now":-5})"), "line 4: the clock goes back"},
        {"a run without its count", with(3, R"({"f":2,"now":1e9,"c":{"A:Vertical":[1]}})"),
         "line 4: control 'A:Vertical' must hold value, count pairs"},
        {"a count of 0", with(3, R"({"f":2,"now":1e9,"c":{"A:Vertical":[1,0]}})"),
         "line 4: control 'A:Vertical' has a read count"},
        {"text after the end", whole + "{}\n", "line 10: text after the closing line"},
    };
    for (const Case& c : cases) {
        Tape tape = Read(c.text);
        EXPECT_NE(tape.error.find(c.error), std::string::npos)
            << c.what << ": got '" << tape.error << "'";
        // A refused tape must keep nothing, not even the good frames before the fault.
        EXPECT_TRUE(tape.frames.empty()) << c.what << ": frames kept from a refused tape";
    }
}
