/*
 * Plays clips through OpenAL: each voice number maps to one OpenAL source, and voices of the same
 * clip share one 16-bit buffer. Open builds the object only once a context is current, which the
 * other methods rely on. CreateVoice takes its buffer from BufferFor, and both it and UpdateVoice
 * set the source through Apply. A voice keeps its clip alive while the buffer map watches it
 * weakly, so EndFrame can tell which buffers are no longer needed.
 */
#include "engine/desktop/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Debug.h"

namespace {
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card OpenAL Soft and ALSA print nine lines of their own to stderr before
// our one warning, which says all a player needs. A user who sets ALSOFT_LOGLEVEL wants the
// libraries' lines and gets them.
void QuietSoundLibraries() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // read by OpenAL Soft when the first device opens
    // OpenAL Soft loads libasound at run time; loading it first gives the instance it will use.
    // The handle stays open so the handler stays installed while OpenAL uses the library.
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        auto setHandler = (int (*)(ErrorHandler))dlsym(alsa, "snd_lib_error_set_handler");
        if (setHandler) setHandler(DropAlsaMessage);
    }
}
}  // namespace

std::unique_ptr<OpenALDevice> OpenALDevice::Open() {
    QuietSoundLibraries();
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        Debug::LogWarning("Audio: no sound device could be opened; sounds play silently");
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        Debug::LogWarning("Audio: the sound device has no usable context; sounds play silently");
        // The context goes first, because a device that still has contexts cannot be closed.
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    const char* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    Debug::Log(std::string("Audio: playing on ") + (name ? name : "the default device"));
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(dev, ctx));
}

// Sources are deleted before buffers, since OpenAL refuses to delete a buffer that a source still
// uses. The context must stop being current before it is destroyed, and the device closes last.
OpenALDevice::~OpenALDevice() {
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [k, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Finds the clip's buffer by its address or uploads a new one. Returns 0 when the clip has no
// frames, has no positive frequency or fails to upload, and CreateVoice then gives no voice.
unsigned OpenALDevice::BufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        if (!it->second.clip.expired()) return it->second.id;
        alDeleteBuffers(1, &it->second.id);  // a new clip at the address of a freed one
        buffers_.erase(it);
    }
    int frames = clip->frameCount();
    if (frames <= 0 || clip->frequency <= 0) return 0;
    int ch = clip->channels;
    int outCh = ch == 2 ? 2 : 1;
    std::vector<int16_t> pcm((size_t)frames * outCh);
    // Clamping first keeps the result within 16 bits: 0.5 becomes 16384, 1.5 becomes 32767 and -1
    // becomes -32767.
    auto toPcm = [](float s) { return (int16_t)std::lround(std::clamp(s, -1.f, 1.f) * 32767.f); };
    for (int f = 0; f < frames; ++f) {
        const float* in = &clip->samples[(size_t)f * ch];
        if (outCh == 2) {
            pcm[(size_t)f * 2] = toPcm(in[0]);
            pcm[(size_t)f * 2 + 1] = toPcm(in[1]);
        } else {
            // The channels are averaged, not just added, so the mix cannot get louder than its
            // loudest channel: 0.6, 0.2 and 0.1 give 0.3.
            float sum = 0;
            for (int c = 0; c < ch; ++c) sum += in[c];
            pcm[f] = toPcm(sum / (float)ch);
        }
    }
    ALuint id = 0;
    // Drops an error left by an earlier call, so the check below speaks for this upload only.
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, outCh == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 (ALsizei)(pcm.size() * sizeof(int16_t)), clip->frequency);
    if (alGetError() != AL_NO_ERROR) {
        Debug::LogWarning("Audio: clip \"" + clip->name + "\" could not be uploaded");
        if (id) alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip.get()] = Buffer{id, clip};
    return id;
}

// Writes the whole parameter set to the source, then pauses or resumes it to match. On a new
// source neither happens, as it is not yet playing or paused; CreateVoice starts it.
void OpenALDevice::Apply(unsigned s, const VoiceParams& p) {
    alSourcef(s, AL_GAIN, std::max(p.gain, 0.f));
    // OpenAL needs a positive pitch; a pitch of 0 holds the sound.
    alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 4.f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    if (p.spatialBlend >= 0.5f) {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        // With a rolloff of 1 the gain falls as minDistance over distance: at minDistance 2, a
        // source 8 away plays at a quarter. Beyond the maximum it falls no further.
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
        alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
        alSourcef(s, AL_ROLLOFF_FACTOR, 1.f);
    } else {
        // A flat voice sits on the listener itself with no rolloff, so moving or turning the
        // listener does not change it.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
    }
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    // A source that has played to its end is stopped, not paused, so a later update does not start
    // it again.
    bool hold = p.paused || p.pitch <= 0.f;
    if (hold && state == AL_PLAYING) alSourcePause(s);
    if (!hold && state == AL_PAUSED) alSourcePlay(s);
}

int OpenALDevice::CreateVoice(const AudioClipPtr& clip, const VoiceParams& params,
                              float offsetSeconds) {
    if (!clip) return 0;
    ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || !s) return 0;  // out of sources: heard no more
    alSourcei(s, AL_BUFFER, (ALint)buffer);
    Apply(s, params);
    float len = clip->length();
    // A looping voice wraps the offset, so 7 seconds into a 3-second clip starts at 1 second; a
    // voice that plays once is held to the clip's end.
    if (offsetSeconds > 0 && len > 0)
        alSourcef(s, AL_SEC_OFFSET,
                  params.loop ? std::fmod(offsetSeconds, len) : std::min(offsetSeconds, len));
    if (params.paused || params.pitch <= 0.f) {
        // Pausing works only on a playing source. Without the start, the source would stay in its
        // initial state and Apply, which resumes only paused sources, would never get it going.
        alSourcePlay(s);
        alSourcePause(s);
    } else {
        alSourcePlay(s);
    }
    int id = nextVoice_++;
    voices_[id] = Voice{s, clip, params};
    return id;
}

void OpenALDevice::UpdateVoice(int voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const VoiceParams& o = it->second.params;
    bool same = o.gain == params.gain && o.pitch == params.pitch && o.loop == params.loop &&
                o.paused == params.paused && o.spatialBlend == params.spatialBlend &&
                o.position == params.position && o.minDistance == params.minDistance &&
                o.maxDistance == params.maxDistance;
    // Voices that did not change cost no OpenAL calls, so this can be called for each voice every
    // frame.
    if (same) return;
    Apply(it->second.source, params);
    it->second.params = params;
}

// An unknown or already destroyed number is ignored. Erasing the entry lets go of the clip, but
// its buffer stays for reuse while something else holds the clip.
void OpenALDevice::DestroyVoice(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

// The engine looks along +z and OpenAL along -z, so z is negated in the position and both
// direction vectors. A listener without rotation gets forward (0, 0, -1) and up (0, 1, 0).
void OpenALDevice::SetListener(const Vector3& p, const Quaternion& r, float masterGain) {
    Vector3 at = r * Vector3(0, 0, 1), up = r * Vector3(0, 1, 0);
    const float orient[6] = {at.x, at.y, -at.z, up.x, up.y, -up.z};
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    alListenerfv(AL_ORIENTATION, orient);
    alListenerf(AL_GAIN, std::max(masterGain, 0.f));
}

void OpenALDevice::EndFrame() {
    // Buffers of clips that are gone (no voice holds them) are freed now and then.
    if (++frame_ % 300 != 0) return;
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Each voice holds its clip, so an expired clip means no source is using this buffer and
        // it can be deleted.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}
