/*
 * Builds clips whose sample data always ends on a whole frame, and derives their duration from it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Debug.h"

float AudioClip::length() const {
    if (channels <= 0 || frequency <= 0) return 0.f;
    // Dividing in double keeps long clips precise: 88200 samples, 2 channels at 44100 Hz give 1 s.
    return (float)((double)samples.size() / channels / frequency);
}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                               int frequency) {
    if (channels < 1) {
        Debug::LogWarning("AudioClip '" + name + "': " + std::to_string(channels) +
                          " channels; using mono");
        channels = 1;
    }
    if (frequency < 1) {
        Debug::LogWarning("AudioClip '" + name + "': frequency " + std::to_string(frequency) +
                          "; using 44100 Hz");
        frequency = 44100;
    }
    // Needs the channel fallback above, or the modulo could divide by zero; 7 stereo samples
    // become 6.
    samples.resize(samples.size() - samples.size() % (size_t)channels);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->frequency = frequency;
    clip->samples = std::move(samples);
    return clip;
}
