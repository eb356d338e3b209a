/*
 * Hands one download to a detached worker and lets the caller poll its outcome. The constructor
 * fills in the shared transfer, then gives the worker its own reference, so either side may finish
 * first. The worker, or a failed start, writes the result and then sets done; the getters check
 * done before they touch the result, which is what makes reading it without a lock valid.
 */
#include "engine/web/PictureDownload.h"

#include <pthread.h>

#include <cstring>

#include "engine/web/detail/PictureTransfer.h"

namespace {
void Fail(PictureTransfer& t, std::string error) {
    t.error = std::move(error);
    t.done.store(true, std::memory_order_release);
}

void* WorkerMain(void* arg) {
    auto* owned = static_cast<std::shared_ptr<PictureTransfer>*>(arg);
    RunPictureTransfer(**owned);
    // Drops the worker's reference; if the handle is already gone this frees the transfer, so
    // nothing may use it afterwards.
    delete owned;
    return nullptr;
}

// A detached thread, so that no one ever joins it (quitting must not wait for a server).
// pthread rather than std::thread: a failure to start is a status here, not an exception.
bool StartDetachedWorker(const std::shared_ptr<PictureTransfer>& t, int& failure) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    auto* owned = new std::shared_ptr<PictureTransfer>(t);
    pthread_t thread;
    failure = pthread_create(&thread, &attr, WorkerMain, owned);
    pthread_attr_destroy(&attr);
    // A thread that never started cannot free its argument, so it is freed here.
    if (failure != 0) delete owned;
    return failure == 0;
}
}  // namespace

PictureDownload::PictureDownload(std::string url, WebLimits limits)
    : transfer_(std::make_shared<PictureTransfer>()) {
    transfer_->url = std::move(url);
    transfer_->limits = std::move(limits);
    if (transfer_->url.empty()) {
        Fail(*transfer_, "the address is empty");
        return;
    }
    int failure = 0;
    if (!StartDetachedWorker(transfer_, failure))
        Fail(*transfer_, std::string("the download could not start: ") + std::strerror(failure));
}

PictureDownload::~PictureDownload() {
    Abort();
}

void PictureDownload::Abort() {
    transfer_->abort.store(true, std::memory_order_relaxed);
}

bool PictureDownload::isDone() const {
    return transfer_->done.load(std::memory_order_acquire);
}

bool PictureDownload::succeeded() const {
    return isDone() && transfer_->picture != nullptr;
}

const std::string& PictureDownload::error() const {
    // The getter returns a reference, so the placeholder must outlive the call.
    static const std::string notYet;
    return isDone() ? transfer_->error : notYet;
}

const TexturePtr& PictureDownload::picture() const {
    static const TexturePtr none;
    return isDone() ? transfer_->picture : none;
}

size_t PictureDownload::bytesReceived() const {
    return transfer_->received.load(std::memory_order_relaxed);
}
