#include "engine/web/detail/PictureTransfer.h"

#include <curl/curl.h>

#include <mutex>
#include <vector>

#include "engine/web/PngDecoder.h"

namespace {
constexpr long kMaxRedirects = 3;

// curl_global_init is process-wide state by nature; it runs once, whichever worker
// comes first, and is never undone (a transfer may still be running at exit).
bool CurlReady() {
    static std::once_flag once;
    static CURLcode status = CURLE_OK;
    std::call_once(once, [] { status = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return status == CURLE_OK;
}

// Why the write callback stopped the transfer.
enum class BodyStop { None, HttpError, NotPng, TooLarge };

struct Body {
    PictureTransfer* transfer;
    CURL* curl;
    std::vector<uint8_t> bytes;
    long status = 0;
    bool signatureChecked = false;
    BodyStop stop = BodyStop::None;
};

// Body bytes as they come. An error status, a body that does not start like a PNG, or
// more than the cap ends the transfer here, before the rest is fetched.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    Body& body = *static_cast<Body*>(user);
    const size_t length = size * count;
    if (body.status == 0) {
        curl_easy_getinfo(body.curl, CURLINFO_RESPONSE_CODE, &body.status);
        if (body.status >= 400) {
            body.stop = BodyStop::HttpError;
            return 0;
        }
    }
    if (length > body.transfer->limits.maxBytes - body.bytes.size()) {
        body.stop = BodyStop::TooLarge;
        return 0;
    }
    body.bytes.insert(body.bytes.end(), data, data + length);
    body.transfer->received.store(body.bytes.size(), std::memory_order_relaxed);
    if (!body.signatureChecked && body.bytes.size() >= 8) {
        if (!HasPngSignature(body.bytes.data(), body.bytes.size())) {
            body.stop = BodyStop::NotPng;
            return 0;
        }
        body.signatureChecked = true;
    }
    return length;
}

// curl calls this often while a transfer runs, and about once a second while it waits.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<PictureTransfer*>(user)->abort.load(std::memory_order_relaxed) ? 1 : 0;
}

void SetOptions(CURL* curl, PictureTransfer& t, Body& body, char* errorText) {
    curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.limits.trustedCertificates.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, t.limits.trustedCertificates.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, t.limits.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, t.limits.transferTimeoutMs);
    // No signals from a worker thread (curl would otherwise use SIGALRM for DNS timeouts).
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A server that announces a body over the cap is refused before it is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t)t.limits.maxBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Zonefall");
}

// The error text of an ended transfer; empty when the body is there to decode.
std::string FailureOf(CURL* curl, CURLcode result, const Body& body, const char* errorText) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) return "HTTP " + std::to_string(status);
    if (body.stop == BodyStop::NotPng) return "not a PNG picture";
    if (body.stop == BodyStop::TooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return "picture too large";
    if (result != CURLE_OK) return errorText[0] ? errorText : curl_easy_strerror(result);
    return "";
}

void Transfer(PictureTransfer& t) {
    CURL* curl = CurlReady() ? curl_easy_init() : nullptr;
    if (!curl) {
        t.error = "the web library could not start";
        return;
    }
    Body body{&t, curl, {}};
    char errorText[CURL_ERROR_SIZE] = {};
    SetOptions(curl, t, body, errorText);
    const CURLcode result = curl_easy_perform(curl);
    t.error = t.abort.load() ? "download aborted" : FailureOf(curl, result, body, errorText);
    curl_easy_cleanup(curl);
    if (!t.error.empty()) return;
    DecodedPicture decoded = DecodePng(body.bytes.data(), body.bytes.size());
    t.error = std::move(decoded.error);
    t.picture = std::move(decoded.texture);
    if (t.picture) t.picture->name = t.url;
}
}  // namespace

void RunPictureTransfer(PictureTransfer& transfer) {
    Transfer(transfer);
    transfer.done.store(true, std::memory_order_release);
}
