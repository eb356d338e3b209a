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
    // The sequence dies with the object but its frame may outlive this call: abort now.
    if (auto download = download_.lock()) download->Abort();
}

Sequence InternetMsg::DownloadImage(std::string MediaUrl) {
    auto download = std::make_shared<PictureDownload>(MediaUrl);
    download_ = download;
    // By reference: g++ 12 destroys an owning capture of a lambda made inside a co_await
    // expression twice.
    co_await WaitUntil([&download] { return download->isDone(); });
    if (!download->succeeded()) {
        Debug::Log(MediaUrl.empty()
                       ? "Picture not downloaded: " + download->error()
                       : "Picture not downloaded from " + MediaUrl + ": " + download->error());
        co_return;
    }
    if (!image) co_return;
    image->texture = download->picture();
    image->gameObject()->SetActive(true);
}
