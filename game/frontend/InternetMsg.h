#pragma once
// InternetMsg: downloads a picture from `url` when it starts and shows it in `image` once the
// download succeeds; any failure is one log line and the picture stays hidden.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class RawImage;
class PictureDownload;

class InternetMsg : public Behaviour {
    ZF_COMPONENT(InternetMsg)
  public:
    InternetMsg() = default;
    Ref<RawImage> image;
    std::string url;

    void Start() override;
    void OnDestroy() override;

    Sequence DownloadImage(std::string MediaUrl);

  protected:
    // A copy starts its own download; the one running stays with this component.
    InternetMsg(const InternetMsg& o) : Behaviour(o), image(o.image), url(o.url) {}

  private:
    std::weak_ptr<PictureDownload> download_;  // the running one, owned by its sequence
};
