#pragma once
// The state one picture download shares between its handle (main thread) and its worker.
// The worker holds it through a shared_ptr, so the handle may be gone before it ends.
#include <atomic>
#include <string>

#include "engine/web/PictureDownload.h"

struct PictureTransfer {
    // Set before the worker starts, only read after.
    std::string url;
    WebLimits limits;

    std::atomic<bool> abort{false};  // set by the handle; the worker stops at its next check
    std::atomic<bool> done{false};   // set last by the worker (release)
    std::atomic<size_t> received{0};

    // Written by the worker before `done`, read by the main thread after it.
    std::string error;
    TexturePtr picture;
};

// Runs the whole transfer and the decode on the calling thread, then sets `done`.
void RunPictureTransfer(PictureTransfer& transfer);
