#pragma once
// AudioSystem: the run's sound service. It keeps the enabled audio sources and listeners,
// advances them after each frame's updates by game time (held while the time scale is 0),
// drives the device, and logs every sound started (the headless run and tests read it).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

class AudioSource;
class AudioListener;

// One sound started: by Play (oneShot false), PlayOneShot (oneShot), or PlayClipAtPoint
// (oneShot and atPoint). Volume is the source volume times the one-shot scale.
struct PlayedSound {
    std::string clip;
    double time = 0;  // game time it started
    Vector3 position{0, 0, 0};
    float volume = 1.f, pitch = 1.f;
    bool oneShot = false, atPoint = false;
    std::string object;  // name of the source's object
};

class AudioSystem : public EngineSystem {
  public:
    // Adds the system to `rt` with `device` (a NullAudioDevice when null), or returns the
    // one it has (then `device`, if given, replaces its device).
    static AudioSystem* Install(Runtime& rt, std::unique_ptr<AudioDevice> device = nullptr);
    // The current run's system, or null.
    static AudioSystem* Get();

    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    // Replaces the device; sounds playing now carry on from where they are on the new one.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    void SetMasterVolume(float v);
    float masterVolume() const { return masterVolume_; }

    // Every sound started since the run began (or the last ClearPlayed), oldest first.
    // The log keeps the latest kPlayedLogCap entries; playedDropped() counts older ones.
    const std::vector<PlayedSound>& played() const { return played_; }
    size_t playedDropped() const { return playedDropped_; }
    void ClearPlayed();
    static constexpr size_t kPlayedLogCap = 1 << 16;

    // Sources and listeners enabled now.
    size_t sourceCount() const { return sources_.size(); }

    void AfterUpdate(float dt) override;

    // --- AudioSource and AudioListener ---
    void Register(AudioSource* s);
    void Unregister(AudioSource* s);
    void RegisterListener(AudioListener* l);
    void UnregisterListener(AudioListener* l);
    void Record(PlayedSound sound);

  private:
    bool timePaused() const;

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<PlayedSound> played_;
    size_t playedDropped_ = 0;
    float masterVolume_ = 1.f;
};
