/*
 * Tracks how far each sound has played by game time and mirrors that onto device voices. Starting
 * a sound attaches the source to the AudioSystem, creates a voice and records the play; Advance
 * then moves positions forward, ends finished sounds and updates the remaining voices. A position
 * is kept as seconds into the clip plus the game time it was measured at, so it can be worked out
 * between advances. Voice id 0 means no voice, and such a sound still runs its course unheard.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {
// Frame times are sums of frame lengths: a sound ending on a frame boundary must end in
// that frame, not one later through rounding.
constexpr double kEndEpsilon = 1e-6;

double Now() {
    return Runtime::current().time().time;
}
}  // namespace

AudioDevice* AudioSource::device() const {
    return state_.system ? &state_.system->device() : nullptr;
}

// Does nothing once attached, so OnEnable, Begin and PlayOneShot can all call it. A source enabled
// before a system was installed is picked up by its next play.
void AudioSource::Attach() {
    if (state_.system) return;
    state_.system = AudioSystem::Get();
    if (state_.system) state_.system->Register(this);
}

void AudioSource::OnEnable() {
    Attach();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Stop must come first, because EndVoice reaches the device through the system pointer cleared
    // below.
    Stop();
    if (state_.system) state_.system->Unregister(this);
    state_.system = nullptr;
}

VoiceParams AudioSource::Params(float gain, float voicePitch, bool voiceLoop, bool paused) const {
    VoiceParams p;
    p.gain = mute ? 0.f : gain;
    // Matches Position, which also advances by the absolute pitch: a pitch of -1.5 plays forward
    // at 1.5.
    p.pitch = std::fabs(voicePitch);
    p.loop = voiceLoop;
    p.paused = paused;
    p.spatialBlend = Mathf::Clamp01(spatialBlend);
    p.position = transform()->position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    return p;
}

// Takes the id by reference and zeroes it, so ending the same voice twice is harmless.
void AudioSource::EndVoice(int& voice) {
    if (voice && device()) device()->DestroyVoice(voice);
    voice = 0;
}

double AudioSource::Position(double now) const {
    if (!state_.playing) return 0;
    if (state_.paused) return state_.position;
    // With position 2, since 10 and pitch 1.5, a query at time 12 gives 5 seconds. The result is
    // not wrapped or clamped; callers do that.
    return state_.position + (now - state_.since) * std::fabs(pitch);
}

void AudioSource::Begin(bool record, bool atPoint) {
    Attach();
    // A restart has to release the old voice before its id is overwritten below.
    EndVoice(state_.voice);
    state_.playing = true;
    state_.paused = false;
    state_.position = 0;
    state_.since = Now();
    if (AudioDevice* d = device())
        state_.voice = d->CreateVoice(clip, Params(volume, pitch, loop, false), 0.f);
    if (record && state_.system)
        state_.system->Record({clip->name, state_.since, transform()->position(), volume, pitch,
                               atPoint, atPoint, gameObject()->name});
}

void AudioSource::Play() {
    if (!clip) {
        Debug::LogWarning("AudioSource on '" + gameObject()->name + "': Play without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + gameObject()->name +
                          "': cannot play a disabled audio source");
        return;
    }
    Begin(true, false);
}

void AudioSource::Stop() {
    state_.playing = false;
    state_.paused = false;
    state_.position = 0;
    EndVoice(state_.voice);
    for (OneShot& s : state_.oneShots) EndVoice(s.voice);
    state_.oneShots.clear();
}

void AudioSource::Pause() {
    if (!state_.playing || state_.paused) return;
    // The position is computed before the paused flag is set, since Position returns the stored
    // value once paused.
    state_.position = Position(Now());
    state_.paused = true;
}

void AudioSource::UnPause() {
    if (!state_.paused) return;
    state_.paused = false;
    // Restarts the measurement here, so time spent paused is not added to the position.
    state_.since = Now();
}

bool AudioSource::isPlaying() const {
    if (!state_.playing || state_.paused || !clip) return false;
    if (loop) return true;
    return Position(Now()) + kEndEpsilon < clip->length();
}

float AudioSource::time() const {
    if (!state_.playing || !clip) return 0.f;
    double pos = Position(Now());
    double len = clip->length();
    if (len <= 0) return 0.f;
    // In a 2 second clip, a raw position of 5.5 reads as 1.5 when looping and as 2 otherwise.
    return (float)(loop ? std::fmod(pos, len) : std::min(pos, len));
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c) {
        Debug::LogWarning("AudioSource on '" + gameObject()->name +
                          "': PlayOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + gameObject()->name +
                          "': cannot play a disabled audio source");
        return;
    }
    Attach();
    OneShot s;
    s.clip = c;
    s.volumeScale = volumeScale;
    // Pitch is fixed at the start of a one-shot, whereas the source's volume is read again on each
    // advance.
    s.pitch = pitch;
    s.since = Now();
    if (AudioDevice* d = device())
        s.voice = d->CreateVoice(c, Params(volume * volumeScale, pitch, false, false), 0.f);
    if (state_.system)
        state_.system->Record({c->name, s.since, transform()->position(), volume * volumeScale,
                               pitch, true, false, gameObject()->name});
    state_.oneShots.push_back(std::move(s));
}

void AudioSource::PlayClipAtPoint(const AudioClipPtr& c, Vector3 position, float volume) {
    if (!c) {
        Debug::LogWarning("PlayClipAtPoint without a clip");
        return;
    }
    if (!Runtime::hasCurrent()) return;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    AudioSource* s = go->AddComponent<AudioSource>();
    s->clip = c;
    s->volume = volume;
    s->spatialBlend = 1.f;
    s->state_.destroyWhenDone = true;
    // Begin is called directly so that the play is recorded as a point sound; it also attaches the
    // source if enabling did not.
    s->Begin(true, true);
}

void AudioSource::Advance(AudioDevice& dev, bool timePaused) {
    double now = Now();
    if (state_.playing) {
        // Position must be read before since moves to now, or the elapsed time would be lost.
        state_.position = Position(now);
        state_.since = now;
        double len = clip ? clip->length() : 0.0;
        if (!loop && state_.position + kEndEpsilon >= len) {
            state_.playing = false;
            state_.position = 0;
            EndVoice(state_.voice);
        } else {
            // Wrapping keeps the stored position within one pass; the length check avoids fmod by
            // zero for an empty looping clip.
            if (loop && len > 0) state_.position = std::fmod(state_.position, len);
            if (state_.voice)
                dev.UpdateVoice(state_.voice,
                                Params(volume, pitch, loop, state_.paused || timePaused));
        }
    }
    for (size_t i = 0; i < state_.oneShots.size();) {
        OneShot& s = state_.oneShots[i];
        s.position += (now - s.since) * std::fabs(s.pitch);
        s.since = now;
        if (s.position + kEndEpsilon >= s.clip->length()) {
            EndVoice(s.voice);
            // The next one-shot slides into index i, so the loop continues without incrementing
            // it.
            state_.oneShots.erase(state_.oneShots.begin() + i);
            continue;
        }
        if (s.voice)
            dev.UpdateVoice(s.voice, Params(volume * s.volumeScale, s.pitch, false, timePaused));
        ++i;
    }
    // Reached after both the clip and the one-shots were advanced, so the object outlives its last
    // sound. Clearing the flag first means destruction is requested once.
    if (state_.destroyWhenDone && !state_.playing && state_.oneShots.empty()) {
        state_.destroyWhenDone = false;
        Destroy(gameObject());
    }
}

void AudioSource::MoveVoices(AudioDevice& from, AudioDevice& to, bool timePaused) {
    if (state_.voice) {
        from.DestroyVoice(state_.voice);
        // time() supplies the wrapped or clamped offset, so a looping clip resumes inside its
        // current pass.
        state_.voice =
            to.CreateVoice(clip, Params(volume, pitch, loop, state_.paused || timePaused), time());
    }
    for (OneShot& s : state_.oneShots) {
        // A one-shot the old device gave no voice stays silent on the new one too.
        if (!s.voice) continue;
        from.DestroyVoice(s.voice);
        s.voice = to.CreateVoice(s.clip, Params(volume * s.volumeScale, s.pitch, false, timePaused),
                                 (float)s.position);
    }
}
