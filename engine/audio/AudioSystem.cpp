/*
 * Runs the per-frame audio pass: AfterUpdate advances the registered sources, then gives the
 * device a listener pose and the master volume, and closes the device's frame. The device pointer
 * is never null between calls, because the constructor and SetDevice both fall back to a
 * NullAudioDevice. Sources and listeners are held as plain pointers that are not owned, so each
 * must be unregistered before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

AudioSystem* AudioSystem::Install(Runtime& rt, std::unique_ptr<AudioDevice> device) {
    if (AudioSystem* existing = rt.GetSystem<AudioSystem>()) {
        // A null argument keeps the current device here, whereas SetDevice itself would turn null
        // into a silent one.
        if (device) existing->SetDevice(std::move(device));
        return existing;
    }
    return rt.AddSystem(std::make_unique<AudioSystem>(std::move(device)));
}

AudioSystem* AudioSystem::Get() {
    return Runtime::hasCurrent() ? Runtime::current().GetSystem<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {}

AudioSystem::~AudioSystem() {
    // Sources outliving the system (they never should: scenes go first) must not call back.
    for (AudioSource* s : sources_) s->Stop();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<NullAudioDevice>();
    bool paused = timePaused();
    // Voices move while both devices are alive; the assignment below destroys the old one, so it
    // has to come last.
    for (AudioSource* s : sources_) s->MoveVoices(*device_, *device, paused);
    device_ = std::move(device);
}

void AudioSystem::SetMasterVolume(float v) {
    masterVolume_ = Mathf::Clamp01(v);
}

void AudioSystem::ClearPlayed() {
    played_.clear();
    playedDropped_ = 0;
}

void AudioSystem::Record(PlayedSound sound) {
    if (played_.size() >= kPlayedLogCap) {
        // Dropping half at once keeps the costly front erase rare: at 65536 entries the oldest
        // 32768 go, and the push leaves 32769.
        size_t drop = kPlayedLogCap / 2;
        played_.erase(played_.begin(), played_.begin() + drop);
        playedDropped_ += drop;
    }
    played_.push_back(std::move(sound));
}

void AudioSystem::Register(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Unregister(AudioSource* s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void AudioSystem::RegisterListener(AudioListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void AudioSystem::UnregisterListener(AudioListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

bool AudioSystem::timePaused() const {
    // With no current runtime, time counts as running.
    return Runtime::hasCurrent() && Runtime::current().time().timeScale <= 0.f;
}

void AudioSystem::AfterUpdate(float) {
    bool paused = timePaused();
    // A source may end and queue its object's destruction here; nothing unregisters
    // during the walk (destruction waits for the end of the frame).
    for (AudioSource* s : sources_) s->Advance(*device_, paused);
    if (!listeners_.empty()) {
        // The listener registered first wins; later ones are ignored until it unregisters.
        Transform* t = listeners_.front()->transform();
        device_->SetListener(t->position(), t->rotation(), masterVolume_);
    } else {
        device_->SetListener(Vector3(0, 0, 0), Quat::identity, masterVolume_);
    }
    device_->EndFrame();
}
