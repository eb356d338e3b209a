#pragma once
// PictureDownload: one PNG picture fetched over http or https on a worker thread and
// polled from the main thread, typically by a sequence:
//
//   PictureDownload download(url);
//   co_await WaitUntil([&] { return download.isDone(); });
//   if (download.succeeded()) image->texture = download.picture();
//
// Only http and https are spoken, on redirects too (at most 3), with the server's
// certificate and host name verified. Any failure means no picture and an error text:
// curl's own text, "HTTP <status>" for a status of 400 or more, "not a PNG picture",
// "picture too large" (over the byte cap or kMaxPictureSide a side), or the decoder's.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/Material.h"

struct PictureTransfer;

struct WebLimits {
    long connectTimeoutMs = 10000;      // to reach the server
    long transferTimeoutMs = 20000;     // the whole download, redirects included
    size_t maxBytes = 4 * 1024 * 1024;  // the most body bytes taken; more ends the transfer
    // A PEM file of certificates to trust instead of the system's (tests only).
    std::string trustedCertificates;
};

class PictureDownload {
  public:
    // Starts fetching url at once. An empty url sends nothing and fails at once.
    explicit PictureDownload(std::string url, WebLimits limits = {});
    // Aborts a transfer still running. The worker ends on its own: nothing, not even
    // quitting the game, waits for it.
    ~PictureDownload();
    // Stops the transfer at the worker's next check (within about a second of a silent
    // server); it then ends as failed, "download aborted".
    void Abort();
    PictureDownload(const PictureDownload&) = delete;
    PictureDownload& operator=(const PictureDownload&) = delete;

    // True once the download has ended, well or not; the fields below are then final.
    bool isDone() const;
    bool succeeded() const;
    // Why there is no picture; empty before the end and on success.
    const std::string& error() const;
    // The decoded picture (8-bit RGBA, row 0 at the bottom); null before the end or on failure.
    const TexturePtr& picture() const;
    // Body bytes taken so far (never more than WebLimits::maxBytes).
    size_t bytesReceived() const;

  private:
    std::shared_ptr<PictureTransfer> transfer_;
};
