// Picture downloads against servers on 127.0.0.1: the picture, each way a download fails
// and the text it fails with, the limits, and a download abandoned while it runs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/web/PictureDownload.h"
#include "tests/engine/web/HttpsTestServer.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/engine/web/TestPng.h"

using testpng::Bytes;
using Clock = std::chrono::steady_clock;

namespace {
// Built from iterators, so the zero bytes inside a PNG do not end the string.
std::string Text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// Polls as a sequence would, for at most `seconds` of real time.
template <class Pred>
bool WaitFor(Pred done, double seconds = 30) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asked once more after the loop, so a condition that came true during the last sleep still
    // counts.
    return done();
}

// False when the wait runs out, so callers assert on it before they look at the result.
bool Finish(const PictureDownload& d) {
    return WaitFor([&] { return d.isDone(); });
}

// Small enough to check by the pixel; its size in bytes also sets the exact caps used below.
const Bytes kPicture = testpng::RgbaPng(3, 2, testpng::PatternPixels(3, 2));

WebLimits WithCap(size_t bytes) {
    WebLimits l;
    l.maxBytes = bytes;
    return l;
}
}  // namespace

TEST(PictureDownloadTest, APictureArrivesWithItsPixels) {
    LocalHttpServer server;
    server.Add("/p.png", LocalHttpServer::Answer(200, Text(kPicture)));
    PictureDownload d(server.Url("/p.png"));
    ASSERT_TRUE(Finish(d));
    ASSERT_TRUE(d.succeeded()) << d.error();
    EXPECT_EQ(d.error(), "");
    EXPECT_EQ(d.bytesReceived(), kPicture.size());
    const Texture& t = *d.picture();
    EXPECT_EQ(t.width, 3);
    EXPECT_EQ(t.height, 2);
    // Row 0 of the texture is the picture's bottom row (y = 1).
    EXPECT_EQ(Bytes(t.rgba.begin(), t.rgba.begin() + 8), (Bytes{0, 1, 1, 255, 1, 1, 0, 255}));
    // The last four bytes are the right-hand pixel of the texture's last row, which is the
    // picture's top row: x = 2, y = 0. Together with the first row this catches a picture stored
    // upside down.
    EXPECT_EQ(Bytes(t.rgba.end() - 4, t.rgba.end()), (Bytes{2, 0, 2, 255}));
}

TEST(PictureDownloadTest, FailuresAndTheirTexts) {
    // Well formed in structure, but the header claims 30000 x 30000, about 3.6 GB at four bytes a
    // pixel, over 64 bytes of data. The file itself is tiny, so the refusal has to come from the
    // claimed size.
    const Bytes huge = [] {
        Bytes png = testpng::Signature();
        testpng::AppendChunk(png, "IHDR", testpng::Ihdr(30000, 30000, 8, testpng::Rgba));
        testpng::AppendChunk(png, "IDAT", testpng::StoredZlib(Bytes(64, 0)));
        testpng::AppendChunk(png, "IEND", {});
        return png;
    }();
    // The server announces the length of this half, so the transfer itself completes and the loss
    // shows only in the PNG data.
    const std::string cut = Text(kPicture).substr(0, kPicture.size() / 2);
    using S = LocalHttpServer;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, S::Route>> routes;
        WebLimits limits;
        std::string error;  // exact, or with a trailing '*' the text's start
    };
    // The long error page checks that the status is reported before the size: 4096 bytes exceed
    // the cap of 1000, yet the text is HTTP 404. The announced length is one byte over its cap. In
    // the last case the fourth hop, from /r3 to /r4, breaks the limit of three; /r4 holds a good
    // picture, so nothing else can make it fail.
    const Case cases[] = {
        {"not found", {{"/p", S::Answer(404, "no such picture")}}, {}, "HTTP 404"},
        {"server error", {{"/p", S::Answer(500, "")}}, {}, "HTTP 500"},
        {"an error page longer than the cap",
         {{"/p", S::Answer(404, std::string(4096, 'x'))}},
         WithCap(1000),
         "HTTP 404"},
        {"a web page",
         {{"/p", S::Answer(200, "<html><body>hello</body></html>")}},
         {},
         "not a PNG picture"},
        {"an empty body", {{"/p", S::Answer(200, "")}}, {}, "not a PNG picture"},
        {"a header claiming 30000 x 30000",
         {{"/p", S::Answer(200, Text(huge))}},
         {},
         "picture too large"},
        {"a cut-off picture", {{"/p", S::Answer(200, cut)}}, {}, "picture cut short"},
        {"a length announced over the cap",
         {{"/p", S::Answer(200, Text(kPicture))}},
         WithCap(kPicture.size() - 1),
         "picture too large"},
        {"a redirect to a file",
         {{"/p", S::RedirectTo("file:///etc/hostname")}},
         {},
         "Protocol \"file\" not supported*"},
        {"a redirect to ftp",
         {{"/p", S::RedirectTo("ftp://127.0.0.1/p.png")}},
         {},
         "Protocol \"ftp\" not supported*"},
        {"four redirects",
         {{"/p", S::RedirectTo("/r1")},
          {"/r1", S::RedirectTo("/r2")},
          {"/r2", S::RedirectTo("/r3")},
          {"/r3", S::RedirectTo("/r4")},
          {"/r4", S::Answer(200, Text(kPicture))}},
         {},
         "Maximum (3) redirects followed"},
    };
    for (const Case& c : cases) {
        // Each case has its own server because they all use /p. It is declared before the
        // download, so the client is gone when the server joins its threads.
        LocalHttpServer server;
        for (auto& [path, route] : c.routes) server.Add(path, route);
        PictureDownload d(server.Url("/p"), c.limits);
        ASSERT_TRUE(Finish(d)) << c.name;
        EXPECT_FALSE(d.succeeded()) << c.name;
        EXPECT_FALSE(d.picture()) << c.name;
        // rfind with position 0 can match only at the very start, so this tests a prefix without
        // searching the whole text. back() needs a non-empty error, which each row has.
        if (c.error.back() == '*')
            EXPECT_EQ(d.error().rfind(c.error.substr(0, c.error.size() - 1), 0), 0u)
                << c.name << ": " << d.error();
        else
            EXPECT_EQ(d.error(), c.error) << c.name;
    }
}

TEST(PictureDownloadTest, ThreeRedirectsAndABodyOfExactlyTheCapAreFine) {
    LocalHttpServer server;
    server.Add("/p", LocalHttpServer::RedirectTo("/r1"));
    // An absolute address between relative ones, so both forms of Location are followed.
    server.Add("/r1", LocalHttpServer::RedirectTo(server.Url("/r2")));
    server.Add("/r2", LocalHttpServer::RedirectTo("/r3"));
    server.Add("/r3", LocalHttpServer::Answer(200, Text(kPicture)));
    // The cap is inclusive: a body of exactly maxBytes passes, while the case with one byte less
    // fails above.
    PictureDownload d(server.Url("/p"), WithCap(kPicture.size()));
    ASSERT_TRUE(Finish(d));
    EXPECT_TRUE(d.succeeded()) << d.error();
    // The first request and three redirects make four. The server counts a request before it
    // answers, so the count is complete once the picture is here.
    EXPECT_EQ(server.requests(), 4);
}

TEST(PictureDownloadTest, AStreamOverTheCapStopsThere) {
    constexpr size_t kStream = 64u << 20;
    // Declared before the server, whose destructor joins the thread that writes them, so they
    // outlive the route.
    std::atomic<size_t> sent{0};
    std::atomic<bool> ended{false};
    LocalHttpServer server;
    server.Add("/p", [&](HttpConnection& c) {
        // No length announced: the client only learns the size by counting.
        c.Send(LocalHttpServer::OpenEndedHeaders());
        // The eight bytes of the PNG signature, so that the stream starts like a picture and fails
        // for its size, not its content.
        c.Send(Text(kPicture).substr(0, 8));
        const std::string block(64 * 1024, 'z');
        // Send returns false once the client hangs up; a client that kept reading would take the
        // full 64 MB.
        while (c.sent < kStream && c.Send(block)) {
        }
        sent = c.sent;
        ended = true;
    });
    PictureDownload d(server.Url("/p"));
    ASSERT_TRUE(Finish(d));
    EXPECT_EQ(d.error(), "picture too large");
    const size_t cap = WebLimits{}.maxBytes;
    EXPECT_LE(d.bytesReceived(), cap);
    // The lower bound shows that the data was really counted: a download refused at the start
    // would have received next to nothing.
    EXPECT_GT(d.bytesReceived(), cap - 64 * 1024) << "taken up to the cap";
    // The download can finish before the route notices. sent is stored before ended, so it holds
    // its final value once ended is true.
    ASSERT_TRUE(WaitFor([&] { return ended.load(); }));
    // Only a loose bound is possible, because socket buffers take in bytes that the client never
    // reads.
    EXPECT_LT(sent.load(), kStream / 2) << "the client hung up instead of reading the stream";
}

TEST(PictureDownloadTest, TimeLimits) {
    LocalHttpServer server;
    server.Add("/p", [](HttpConnection& c) { c.StaySilent(); });
    WebLimits shortTransfer;
    shortTransfer.transferTimeoutMs = 300;
    PictureDownload silent(server.Url("/p"), shortTransfer);
    // Five seconds leave ample room for a limit of 300 ms, yet a limit that was ignored would
    // still fail the test.
    ASSERT_TRUE(WaitFor([&] { return silent.isDone(); }, 5));
    // Only the start is compared, as the measured time that follows differs from run to run.
    EXPECT_EQ(silent.error().rfind("Operation timed out after ", 0), 0u) << silent.error();

    // A listener whose queue is full never completes a connection: the connect limit.
    FullListener full;
    WebLimits shortConnect;
    shortConnect.connectTimeoutMs = 200;
    PictureDownload unanswered("http://127.0.0.1:" + std::to_string(full.port()) + "/p",
                               shortConnect);
    ASSERT_TRUE(WaitFor([&] { return unanswered.isDone(); }, 5));
    // The port and the elapsed time vary, so the start of the text and its reason are checked
    // apart. The reason tells a timeout from a refused connection, which begins with the same
    // words.
    EXPECT_EQ(unanswered.error().rfind("Failed to connect to 127.0.0.1 port ", 0), 0u)
        << unanswered.error();
    EXPECT_NE(unanswered.error().find("Timeout was reached"), std::string::npos)
        << unanswered.error();
}

TEST(PictureDownloadTest, AddressesThatGoNowhere) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/p.png";
    struct Case {
        std::string url;
        std::string error;  // the text's start
    };
    // The closed port is refused by this machine, and names under .invalid are reserved and never
    // resolve, so no row depends on an outside server. The spaces make the last address malformed.
    const Case cases[] = {
        {closed, "Failed to connect to 127.0.0.1 port"},
        {"ftp://127.0.0.1/p.png", "Protocol \"ftp\" not supported"},
        {"file:///etc/hostname", "Protocol \"file\" not supported"},
        {"http://zonefall-test.invalid/p.png", "Could not resolve host: zonefall-test.invalid"},
        {"http://not an address/", "URL using bad/illegal format"},
    };
    for (const Case& c : cases) {
        PictureDownload d(c.url);
        ASSERT_TRUE(Finish(d)) << c.url;
        EXPECT_FALSE(d.succeeded()) << c.url;
        EXPECT_EQ(d.error().rfind(c.error, 0), 0u) << c.url << ": " << d.error();
    }
}

TEST(PictureDownloadTest, AnEmptyAddressSendsNothingAndFailsAtOnce) {
    PictureDownload d("");
    // Checked without waiting: the failure must already be there when the constructor returns.
    EXPECT_TRUE(d.isDone());
    EXPECT_FALSE(d.succeeded());
    EXPECT_EQ(d.error(), "the address is empty");
}

TEST(PictureDownloadTest, HttpsVerifiesTheCertificateAndTheHostName) {
    HttpsTestServer server(kPicture);
    // A missing python3 fails the test instead of quietly skipping the certificate checks.
    ASSERT_NE(server.port(), 0) << "python3 did not start "
                                << HttpsTestServer::DataPath("https_server.py");
    const std::string port = std::to_string(server.port());
    WebLimits trusting;
    trusting.trustedCertificates = HttpsTestServer::Certificate();
    struct Case {
        const char* name;
        std::string url;
        WebLimits limits;
        std::string error;  // the text's start; empty: the picture arrives
    };
    // The three rows differ in one thing at a time. The default limits reject the certificate,
    // naming it as trusted lets the picture through, and reaching the same server as localhost
    // fails again because the certificate is for 127.0.0.1.
    const Case cases[] = {
        {"a self-signed certificate",
         "https://127.0.0.1:" + port + "/p.png",
         {},
         "SSL certificate problem: self-signed certificate"},
        {"the same certificate, trusted", "https://127.0.0.1:" + port + "/p.png", trusting, ""},
        {"trusted, but for another host name", "https://localhost:" + port + "/p.png", trusting,
         "SSL: no alternative certificate subject name matches"},
    };
    for (const Case& c : cases) {
        PictureDownload d(c.url, c.limits);
        ASSERT_TRUE(Finish(d)) << c.name;
        EXPECT_EQ(d.succeeded(), c.error.empty()) << c.name << ": " << d.error();
        // An empty prefix matches any text, so for the row that succeeds the check above does the
        // work.
        EXPECT_EQ(d.error().rfind(c.error, 0), 0u) << c.name << ": " << d.error();
    }
}

TEST(PictureDownloadTest, DroppingTheDownloadMidTransferHangsUp) {
    std::atomic<bool> clientLeft{false};
    LocalHttpServer server;
    server.Add("/trickle", [&](HttpConnection& c) {
        c.Send(LocalHttpServer::OpenEndedHeaders());
        c.Send(Text(kPicture).substr(0, 16));
        // A byte every 20 ms, for as long as the client stays.
        while (!c.stopping() && c.Send("z") && !c.ClientLeftWithin(20)) {
        }
        // The loop also ends when the server shuts down; that must not pass for the client
        // leaving.
        clientLeft = !c.stopping();
    });
    server.Add("/silent", [&](HttpConnection& c) {
        c.StaySilent();
        clientLeft = !c.stopping();
    });
    for (const char* path : {"/trickle", "/silent"}) {
        // Both routes share the flag. The wait at the end of each pass lets the old route set it
        // before it is cleared here.
        clientLeft = false;
        const int before = server.requests();
        auto d = std::make_unique<PictureDownload>(server.Url(path));
        // The request is counted once its headers have been read, so from here on the download is
        // under way and not still connecting.
        ASSERT_TRUE(WaitFor([&] { return server.requests() > before; })) << path;
        // Time for the trickle to deliver a few bytes, so that one pass drops a moving transfer
        // and the other a silent one.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        d.reset();
        EXPECT_TRUE(WaitFor([&] { return clientLeft.load(); }, 5)) << path << ": not aborted";
    }
}

TEST(PictureDownloadTest, QuittingDoesNotWaitForATransfer) {
    int port = 0;
    // The kernel completes connections for a listening socket by itself, so the worker gets past
    // connecting and then waits for an answer.
    const int listener = BindLoopbackSocket(port);
    ::listen(listener, 4);  // connections queue, nothing answers them
    const auto start = Clock::now();
    // The statement runs in a child process. It exits with 1 if the download has already ended, so
    // code 0 also proves that the worker was still busy at exit.
    EXPECT_EXIT(
        {
            // Not destroyed before exit: the worker is still waiting for an answer.
            static PictureDownload* d =
                new PictureDownload("http://127.0.0.1:" + std::to_string(port) + "/p.png");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::exit(d->isDone() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    // Measured in the parent around the whole child, whose own sleep takes 200 ms of it.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "the 20 s transfer was waited for";
    ::close(listener);
}
