/*
 * Stores voices in a map under ids that count up from 1 and are not reused after a destroy, so a
 * stale id finds nothing and is ignored.
 */
#include "engine/audio/NullAudioDevice.h"

int NullAudioDevice::CreateVoice(const AudioClipPtr& clip, const VoiceParams& params,
                                 float offsetSeconds) {
    // 0 means no voice; a null clip uses up no id.
    if (!clip) return 0;
    int id = nextId_++;
    voices_[id] = Voice{clip, params, offsetSeconds};
    return id;
}

void NullAudioDevice::UpdateVoice(int voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.params = params;
}

void NullAudioDevice::DestroyVoice(int voice) {
    voices_.erase(voice);
}

void NullAudioDevice::SetListener(const Vector3& position, const Quaternion& rotation,
                                  float masterGain) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
    masterGain_ = masterGain;
}

// The pointer lasts until that voice is destroyed, since map nodes do not move.
const NullAudioDevice::Voice* NullAudioDevice::voice(int id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}
