#pragma once
// InternetMsg: downloads a picture from `url` when it starts and shows it in `image` once the
// download succeeds; any failure is one log line and the picture stays hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class RawImage;

class InternetMsg : public Behaviour {
    ZF_COMPONENT(InternetMsg)
  public:
    InternetMsg() = default;
    Ref<RawImage> image;
    std::string url;

    void Start() override;
    void OnDestroy() override;

    Sequence DownloadImage(std::string MediaUrl);
};
