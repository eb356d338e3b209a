#pragma once
// AudioSource: plays clips from its object. Play() runs the main clip; isPlaying() is
// true from Play for exactly clip length / |pitch| seconds of game time (scaled time, so
// time scale 0 holds it), forever while `loop` is set, and false while paused. One-shots
// play alongside the main clip and leave isPlaying alone. Disabling the source stops it.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AudioSystem;

class AudioSource : public Behaviour {
    ZF_COMPONENT(AudioSource)
  public:
    AudioClipPtr clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` each time the source is enabled
    bool mute = false;
    float spatialBlend = 0.f;  // 0 flat, 1 positioned at the object
    float minDistance = 1.f;
    float maxDistance = 500.f;

    // Plays `clip` from its start (restarts if playing). No clip: a warning, nothing plays.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds the clip where it is (isPlaying false) until UnPause.
    void Pause();
    void UnPause();
    // Plays `c` once on top of whatever this source plays, at volume * volumeScale.
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.f);
    bool isPlaying() const;
    // Seconds into the clip (0 when stopped).
    float time() const;
    // One-shots still sounding.
    int oneShotCount() const { return (int)state_.oneShots.size(); }

    // A temporary positioned source at `position` that plays `c` once and then destroys
    // its object ("One shot audio").
    static void PlayClipAtPoint(const AudioClipPtr& c, Vector3 position, float volume = 1.f);

    void OnEnable() override;
    void OnDisable() override;

    // --- AudioSystem ---
    // Brings the clip position up to now, ends finished sounds, and pushes the voices'
    // parameters (`paused` when the game's time scale is 0).
    void Advance(AudioDevice& device, bool timePaused);
    // Frees the voices on `from` and starts them again where they are on `to`.
    void MoveVoices(AudioDevice& from, AudioDevice& to, bool timePaused);

  private:
    struct OneShot {
        AudioClipPtr clip;
        float volumeScale = 1.f;
        float pitch = 1.f;
        double position = 0;  // seconds into the clip at `since`
        double since = 0;
        int voice = 0;
    };
    // Playback state; a copy (Instantiate) starts silent.
    struct State {
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
        bool playing = false;
        bool paused = false;
        bool destroyWhenDone = false;
        double position = 0;  // seconds into the clip at `since`
        double since = 0;     // game time of the last advance
        int voice = 0;
        AudioSystem* system = nullptr;  // where this source is registered
        std::vector<OneShot> oneShots;
    };

    void Begin(bool record, bool atPoint);
    void Attach();
    double Position(double now) const;
    VoiceParams Params(float gain, float voicePitch, bool voiceLoop, bool paused) const;
    void EndVoice(int& voice);
    AudioDevice* device() const;

    State state_;
};
