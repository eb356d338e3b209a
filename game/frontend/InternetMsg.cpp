#include "game/frontend/InternetMsg.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/web/PictureDownload.h"

void InternetMsg::Start() {
    StartSequence(DownloadImage(url));
    if (image) image->gameObject()->SetActive(false);
}

void InternetMsg::OnDestroy() {
    // Aborts a transfer still running; its worker ends on its own.
    download_.reset();
}

Sequence InternetMsg::DownloadImage(std::string MediaUrl) {
    download_ = std::make_shared<PictureDownload>(MediaUrl);
    co_await WaitUntil([this] { return !download_ || download_->isDone(); });
    std::shared_ptr<PictureDownload> ended = std::move(download_);
    if (!ended) co_return;
    if (!ended->succeeded()) {
        Debug::Log(MediaUrl.empty()
                       ? "Picture not downloaded: " + ended->error()
                       : "Picture not downloaded from " + MediaUrl + ": " + ended->error());
        co_return;
    }
    if (!image) co_return;
    image->texture = ended->picture();
    image->gameObject()->SetActive(true);
}
