#pragma once
// The sound device of the window: OpenAL Soft. Clips are uploaded once per clip as 16-bit
// buffers (mono or stereo; more channels are mixed down to mono) and voices are OpenAL
// sources. Positions are turned from the engine's left-handed axes to OpenAL's right-handed
// ones. Distance attenuation is inverse-distance, clamped between min and max distance.
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

class OpenALDevice : public AudioDevice {
  public:
    // Opens the default output; nullptr (with one log line) when there is none.
    static std::unique_ptr<OpenALDevice> Open();
    ~OpenALDevice() override;

    int CreateVoice(const AudioClipPtr& clip, const VoiceParams& params,
                    float offsetSeconds) override;
    void UpdateVoice(int voice, const VoiceParams& params) override;
    void DestroyVoice(int voice) override;
    void SetListener(const Vector3& position, const Quaternion& rotation,
                     float masterGain) override;
    void EndFrame() override;

    size_t voiceCount() const { return voices_.size(); }
    size_t bufferCount() const { return buffers_.size(); }

  private:
    OpenALDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    unsigned BufferFor(const AudioClipPtr& clip);
    void Apply(unsigned source, const VoiceParams& p);

    struct Buffer {
        unsigned id = 0;
        std::weak_ptr<AudioClip> clip;
    };
    struct Voice {
        unsigned source = 0;
        AudioClipPtr clip;  // kept while the voice plays it
        VoiceParams params;
    };
    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<int, Voice> voices_;
    int nextVoice_ = 1;
    int frame_ = 0;
};
