/*
 * Forwards the listener's registration and the master volume to the installed AudioSystem, which
 * is looked up afresh on every call. Without one, enabling and disabling do nothing and the volume
 * reads as 1.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"

void AudioListener::SetVolume(float v) {
    if (AudioSystem* s = AudioSystem::Get())
        s->SetMasterVolume(v);
    else
        Debug::LogWarning("AudioListener.SetVolume: no AudioSystem installed, volume not kept");
}

float AudioListener::volume() {
    AudioSystem* s = AudioSystem::Get();
    return s ? s->masterVolume() : 1.f;
}

void AudioListener::OnEnable() {
    if (AudioSystem* s = AudioSystem::Get()) s->RegisterListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* s = AudioSystem::Get()) s->UnregisterListener(this);
}
