#pragma once
// AudioClip: sound data in memory, float samples in -1..1, channels interleaved.
// Clips are shared (AudioClipPtr); a device may cache its copy of one by pointer for
// as long as the clip lives.
#include <memory>
#include <string>
#include <vector>

struct AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

struct AudioClip {
    std::string name;
    int frequency = 44100;  // sample frames per second
    int channels = 1;
    std::vector<float> samples;

    // Seconds of sound: samples / channels / frequency.
    float length() const;
    // Sample frames (samples per channel).
    int frameCount() const { return channels > 0 ? (int)(samples.size() / channels) : 0; }

    // A new clip. A channel count below 1 or a frequency below 1 logs a warning and falls
    // back to mono / 44100 Hz; samples beyond the last whole frame are dropped.
    static AudioClipPtr Create(std::string name, std::vector<float> samples, int channels = 1,
                               int frequency = 44100);
};
