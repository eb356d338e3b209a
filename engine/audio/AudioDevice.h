#pragma once
// AudioDevice: the sound backend the AudioSystem drives. The headless run uses
// NullAudioDevice; the desktop front end implements one over OpenAL.
//
// Model: a voice plays one clip. The system creates a voice when a sound starts, pushes
// its parameters every frame while it lives (UpdateVoice), and destroys it when the sound
// ends by game time, is stopped, or its source goes away. The system, not the device,
// decides when a sound is over (game time, paused by time scale 0), so a device voice
// that runs out earlier simply stays silent until it is destroyed, and a voice id stays
// valid until DestroyVoice. All calls come from the main thread.
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

struct VoiceParams {
    float gain = 1.f;   // source volume, 0 when muted (before the listener's master gain)
    float pitch = 1.f;  // playback rate, >= 0; a device clamps to what it supports
    bool loop = false;
    bool paused = false;  // source paused, or the game's time scale is 0
    // 3D placement: spatialBlend 0 plays flat (position ignored), 1 fully positioned;
    // a device without blending may treat >= 0.5 as positioned.
    float spatialBlend = 0.f;
    Vector3 position{0, 0, 0};
    float minDistance = 1.f;    // full volume inside this distance
    float maxDistance = 500.f;  // no further attenuation beyond it
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Starts a voice playing `clip` from `offsetSeconds` into it. Returns a voice id > 0,
    // or 0 when the device cannot play it (the sound then counts as playing, unheard).
    // The device may upload the clip once and reuse it by clip pointer; it holds its own
    // reference while a voice uses it.
    virtual int CreateVoice(const AudioClipPtr& clip, const VoiceParams& params,
                            float offsetSeconds) = 0;
    // New parameters for a live voice (called every frame; the device may skip unchanged).
    virtual void UpdateVoice(int voice, const VoiceParams& params) = 0;
    // Stops and frees a voice. Unknown ids are ignored.
    virtual void DestroyVoice(int voice) = 0;
    // The listener's pose (the main camera) and the master gain (AudioListener volume).
    virtual void SetListener(const Vector3& position, const Quaternion& rotation,
                             float masterGain) = 0;
    // Once per frame after the voices were updated (streaming, cleanup).
    virtual void EndFrame() {}
};
