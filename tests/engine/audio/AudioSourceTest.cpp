// Audio sources under the simulated clock: how long isPlaying lasts with pitch, time
// scale 0, loops and Stop; one-shots and sounds at a point; the device's voices.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"

namespace {
// Drives one AudioSource, and where needed a second one, through a Runtime whose clock moves only
// when a test runs frames. Calls on the source pass through the AudioSystem to a NullAudioDevice,
// so a test can compare three views of one sound: the source's own isPlaying and time, the
// system's list of played sounds, and the device's open voices. Expected lengths are counted in
// frames at 60 per second. The fixture installs the system before it creates the source and runs
// one frame before the test body starts.
AudioClipPtr Tone(const char* name, float seconds, int frequency = 8000) {
    return AudioClip::Create(name, std::vector<float>((size_t)(seconds * frequency), 0.1f), 1,
                             frequency);
}

// Reads isPlaying in Update.
class Probe : public Behaviour {
    // The source must be set before the next frame, because Update uses the pointer without a null
    // check.
    ZF_COMPONENT(Probe)
  public:
    AudioSource* source = nullptr;
    bool sawPlaying = false;
    void Update() override { sawPlaying = source->isPlaying(); }
};

struct AudioSourceTest : ::testing::Test {
    Runtime rt;  // 60 frames per second
    NullAudioDevice* device = nullptr;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
    AudioSourceTest() {
        auto d = std::make_unique<NullAudioDevice>();
        // The raw pointer is taken before the move, since the system owns the device from then on
        // and the tests still need to inspect its voices.
        device = d.get();
        audio = AudioSystem::Install(rt, std::move(d));
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->clip = Tone("tone", 1.f);
        rt.RunFrame();
    }
    // Frames run after Play until isPlaying reads false (checked after each frame).
    int FramesPlaying(int limit = 1000) {
        // The limit bounds the wait: a sound that doesn't end, such as a looping one, returns 1000
        // instead of hanging the test. The check comes before the frame, so a silent source
        // returns 0.
        for (int n = 0; n < limit; ++n) {
            if (!source->isPlaying()) return n;
            rt.RunFrame();
        }
        return limit;
    }
};
}  // namespace

TEST_F(AudioSourceTest, IsPlayingLastsClipLengthOverPitchOfGameTime) {
    struct Case {
        float pitch;
        int frames;  // 60 per second
    };
    // The 1 s clip lasts 1 / |pitch| seconds: pitch 2 gives 0.5 s or 30 frames, and 0.5 gives 2 s
    // or 120. A negative pitch counts by its size, so -2 also gives 30.
    for (Case c : {Case{1.f, 60}, Case{2.f, 30}, Case{0.5f, 120}, Case{-2.f, 30}}) {
        SCOPED_TRACE(c.pitch);
        source->pitch = c.pitch;
        source->Play();
        EXPECT_EQ(FramesPlaying(), c.frames);
        EXPECT_FLOAT_EQ(source->time(), 0.f);
        EXPECT_EQ(device->voiceCount(), 0u);  // the voice ends with the sound
    }
}

TEST_F(AudioSourceTest, IsPlayingReadsExactlyInTheFrameTheClipEnds) {
    // Read in Update, before the system's per-frame pass: the end does not slip a frame.
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    probe->source = source;
    rt.RunFrame();  // the probe starts
    source->Play();
    // After 59 frames the position is 59/60 s, just short of the 1 s clip. The 60th frame reaches
    // the end, and Update in that same frame must already read false.
    rt.RunFrames(59);
    EXPECT_TRUE(probe->sawPlaying);
    EXPECT_NEAR(source->time(), 59.f / 60.f, 1e-4f);
    rt.RunFrame();
    EXPECT_FALSE(probe->sawPlaying);
}

TEST_F(AudioSourceTest, TimeScaleZeroHoldsTheSoundAndPausesItsVoice) {
    source->Play();
    rt.RunFrames(30);
    float at = source->time();
    Time::SetTimeScale(0.f);
    // Frames still run at time scale 0 but add no game time, so 500 of them leave the position
    // where it was and the voice open but paused.
    rt.RunFrames(500);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), at);
    ASSERT_EQ(device->voiceCount(), 1u);
    EXPECT_TRUE(device->voices().begin()->second.params.paused);
    Time::SetTimeScale(1.f);
    rt.RunFrame();
    EXPECT_FALSE(device->voices().begin()->second.params.paused);
    // 30 frames before the hold, one after it to resume the voice and these 29 make up the 60 of
    // the clip.
    EXPECT_EQ(FramesPlaying(), 29);
}

TEST_F(AudioSourceTest, LoopPlaysOnAndStopEndsIt) {
    source->loop = true;
    source->Play();
    for (int i = 0; i < 250; ++i) {
        rt.RunFrame();
        // ASSERT rather than EXPECT, so a failure ends the test at the first bad frame instead of
        // repeating up to 250 times.
        ASSERT_TRUE(source->isPlaying());
        ASSERT_GE(source->time(), 0.f);
        ASSERT_LT(source->time(), 1.f);
    }
    // 250 frames are 4.1667 s; four whole passes of the 1 s clip drop out and leave about 0.1667
    // s.
    EXPECT_NEAR(source->time(), std::fmod(250.f / 60.f, 1.f), 1e-3f);
    ASSERT_EQ(device->voiceCount(), 1u);
    EXPECT_TRUE(device->voices().begin()->second.params.loop);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    EXPECT_EQ(device->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayRestarts) {
    source->Play();
    rt.RunFrames(20);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    float at = source->time();
    rt.RunFrames(100);
    EXPECT_FLOAT_EQ(source->time(), at);
    source->UnPause();
    // 20 frames were heard before the pause and the 100 paused ones don't count, so 40 of 60
    // remain.
    EXPECT_EQ(FramesPlaying(), 40);
    source->Play();
    rt.RunFrames(50);
    source->Play();  // restarts from 0 with a fresh voice
    EXPECT_EQ(device->voiceCount(), 1u);
    EXPECT_EQ(FramesPlaying(), 60);
}

TEST_F(AudioSourceTest, OneShotsAreRecordedAndLeaveIsPlayingAlone) {
    auto shot = Tone("shot", 0.5f);
    source->transform()->SetPosition(Vector3(1, 2, 3));
    source->volume = 0.8f;
    source->PlayOneShot(shot, 0.5f);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(audio->played().size(), 1u);
    const PlayedSound& p = audio->played().back();
    EXPECT_EQ(p.clip, "shot");
    EXPECT_TRUE(p.oneShot);
    EXPECT_FALSE(p.atPoint);
    // The recorded volume is the source's volume times the scale of the call: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(p.volume, 0.4f);
    EXPECT_EQ(p.position, Vector3(1, 2, 3));
    EXPECT_EQ(p.object, "speaker");
    EXPECT_DOUBLE_EQ(p.time, Time::timeAsDouble());

    source->Play();
    source->PlayOneShot(shot);
    EXPECT_EQ(source->oneShotCount(), 2);
    // No frame has run since the first one-shot, so it is still sounding: two one-shots and the
    // clip make three voices.
    EXPECT_EQ(device->voiceCount(), 3u);
    rt.RunFrames(30);  // 0.5 s: the one-shots are over, the clip plays on
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(device->voiceCount(), 1u);
    source->PlayOneShot(shot);
    source->Stop();  // ends the one-shots too
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_EQ(device->voiceCount(), 0u);
    // In order: one-shot, Play, one-shot, one-shot. Stop removes voices but not these records, and
    // index 1 is the Play.
    EXPECT_EQ(audio->played().size(), 4u);
    EXPECT_FALSE(audio->played()[1].oneShot);
}

TEST_F(AudioSourceTest, ClipAtPointPlaysFromATemporaryObject) {
    auto boom = Tone("boom", 0.25f);
    AudioSource::PlayClipAtPoint(boom, Vector3(10, 0, -5), 2.f);
    ASSERT_EQ(audio->played().size(), 1u);
    const PlayedSound& p = audio->played().back();
    EXPECT_EQ(p.clip, "boom");
    EXPECT_TRUE(p.atPoint);
    EXPECT_TRUE(p.oneShot);
    EXPECT_EQ(p.position, Vector3(10, 0, -5));
    EXPECT_FLOAT_EQ(p.volume, 2.f);
    GameObject* temp = GameObject::Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    ASSERT_EQ(device->voiceCount(), 1u);
    EXPECT_FLOAT_EQ(device->voices().begin()->second.params.spatialBlend, 1.f);
    // 0.25 s is 15 frames: the temporary object must survive 14 and be gone, with its voice, after
    // the 15th.
    rt.RunFrames(14);
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
    rt.RunFrame();  // 0.25 s
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(device->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, BadCallsWarnAndPlayNothing) {
    LogCapture log;
    AudioSource* empty = GameObject::Create("mute")->AddComponent<AudioSource>();
    empty->Play();
    empty->PlayOneShot(nullptr);
    AudioSource::PlayClipAtPoint(nullptr, Vector3(0, 0, 0));
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->played().empty());
    // One line for each refused call: Play without a clip, a null one-shot, a null clip at a
    // point, and Play on a disabled source.
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_TRUE(log.Contains("disabled audio source"));
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
    // Looping keeps the main voice from ending by itself, so only the deactivation can account for
    // its absence.
    source->loop = true;
    source->Play();
    source->PlayOneShot(source->clip);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->voiceCount(), 0u);
    EXPECT_EQ(audio->sourceCount(), 0u);
    source->gameObject()->SetActive(true);
    source->Play();
    // The source pointer is dead after this, so the checks below ask only the device and the
    // system.
    DestroyImmediate(source->gameObject());
    EXPECT_EQ(device->voiceCount(), 0u);
    EXPECT_EQ(audio->sourceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    GameObject* g = GameObject::Create("music");
    // The object is inactive while the clip and playOnAwake are set; on an active object the
    // component would be enabled inside AddComponent, before either had its value.
    g->SetActive(false);
    AudioSource* s = g->AddComponent<AudioSource>();
    s->clip = Tone("bed", 2.f);
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    g->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio->played().back().clip, "bed");
}

TEST_F(AudioSourceTest, ANewDeviceTakesOverWhereTheSoundsAre) {
    source->Play();
    rt.RunFrames(30);
    auto next = std::make_unique<NullAudioDevice>();
    NullAudioDevice* nd = next.get();
    audio->SetDevice(std::move(next));
    // The fixture's pointer must follow the swap, or it would still refer to the replaced device.
    device = nd;
    ASSERT_EQ(nd->voiceCount(), 1u);
    // 30 frames have played, so the new voice begins 0.5 s into the clip and 30 frames remain.
    EXPECT_NEAR(nd->voices().begin()->second.offset, 0.5f, 1e-4f);
    EXPECT_EQ(FramesPlaying(), 30);
    EXPECT_EQ(nd->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, ListenerPoseAndMasterVolumeReachTheDevice) {
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    // Values above 1 are clamped, so 3 reads back as 1.
    AudioListener::SetVolume(3.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    AudioListener::SetVolume(0.5f);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<AudioListener>();
    cam->transform()->SetPosition(Vector3(0, 5, -10));
    rt.RunFrame();
    EXPECT_EQ(device->listenerPosition(), Vector3(0, 5, -10));
    EXPECT_FLOAT_EQ(device->masterGain(), 0.5f);
}

TEST_F(AudioSourceTest, VoicesFollowMuteVolumePitchAndTheObject) {
    source->loop = true;
    source->spatialBlend = 1.f;
    source->Play();
    source->mute = true;
    source->pitch = -1.5f;
    source->transform()->SetPosition(Vector3(4, 0, 0));
    // Mute, pitch and position were changed after Play; this frame carries them to the open voice.
    // The device gets the pitch without its sign, 1.5 for -1.5.
    rt.RunFrame();
    const VoiceParams& p = device->voices().begin()->second.params;
    EXPECT_FLOAT_EQ(p.gain, 0.f);
    EXPECT_FLOAT_EQ(p.pitch, 1.5f);
    EXPECT_EQ(p.position, Vector3(4, 0, 0));
}

TEST(AudioClipTest, LengthAndBadFormats) {
    LogCapture log;
    // 88201 samples in 2 channels make 44100 whole frames, which at 44100 Hz is exactly 1 s.
    auto stereo = AudioClip::Create("s", std::vector<float>(44100 * 2 + 1, 0.f), 2, 44100);
    EXPECT_FLOAT_EQ(stereo->length(), 1.f);  // the odd sample is dropped
    EXPECT_EQ(stereo->frameCount(), 44100);
    // Unusable values are replaced rather than refused: 0 channels become 1, and a frequency of -5
    // becomes 44100.
    auto bad = AudioClip::Create("b", std::vector<float>(100, 0.f), 0, -5);
    EXPECT_EQ(bad->channels, 1);
    EXPECT_EQ(bad->frequency, 44100);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FLOAT_EQ(AudioClip().length(), 0.f);
}

TEST_F(AudioSourceTest, ACopyOfAPlayingSourceStartsSilentAndOwnsNoVoice) {
    source->loop = true;
    source->Play();
    GameObject* copy = Instantiate(source->gameObject());
    AudioSource* twin = copy->GetComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_FALSE(twin->isPlaying());
    EXPECT_EQ(twin->clip, source->clip);
    // Destroying the twin must not take the original's voice or its registration with it.
    DestroyImmediate(copy);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(device->voiceCount(), 1u);
    EXPECT_EQ(audio->sourceCount(), 1u);
}
