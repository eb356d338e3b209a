#pragma once
// NullAudioDevice: plays nothing, keeps the live voices and the listener so that headless
// runs and tests can look at them.
#include <map>

#include "engine/audio/AudioDevice.h"

class NullAudioDevice : public AudioDevice {
  public:
    struct Voice {
        AudioClipPtr clip;
        VoiceParams params;
        float offset = 0.f;  // where it started, seconds into the clip
    };

    int CreateVoice(const AudioClipPtr& clip, const VoiceParams& params,
                    float offsetSeconds) override;
    void UpdateVoice(int voice, const VoiceParams& params) override;
    void DestroyVoice(int voice) override;
    void SetListener(const Vector3& position, const Quaternion& rotation,
                     float masterGain) override;

    // The live voice with this id, or null.
    const Voice* voice(int id) const;
    size_t voiceCount() const { return voices_.size(); }
    const std::map<int, Voice>& voices() const { return voices_; }
    Vector3 listenerPosition() const { return listenerPosition_; }
    Quaternion listenerRotation() const { return listenerRotation_; }
    float masterGain() const { return masterGain_; }

  private:
    std::map<int, Voice> voices_;
    int nextId_ = 1;
    Vector3 listenerPosition_{0, 0, 0};
    Quaternion listenerRotation_{1, 0, 0, 0};
    float masterGain_ = 1.f;
};
