#pragma once
// A plain-http test server on 127.0.0.1 at a port the system picks. Each connection gets
// its own thread and one request; the route of its path writes whatever bytes it likes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A TCP socket bound to 127.0.0.1 at a port the system picks; port is set to it.
inline int BindLoopbackSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, (sockaddr*)&a, sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, (sockaddr*)&a, &len);
    port = ntohs(a.sin_port);
    return fd;
}

inline sockaddr_in LoopbackAddress(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((uint16_t)port);
    return a;
}

// One accepted connection as its route sees it.
class HttpConnection {
  public:
    HttpConnection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
    // False once the client has gone.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += (size_t)n;
            bytes.remove_prefix((size_t)n);
        }
        return true;
    }
    // Waits up to ms for the client to hang up; true when it has.
    bool ClientLeftWithin(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        char c;
        return ::recv(fd_, &c, 1, MSG_DONTWAIT) <= 0;
    }
    // Answers nothing until the client hangs up or the server stops.
    void StaySilent() {
        while (!stopping() && !ClientLeftWithin(20)) {
        }
    }
    bool stopping() const { return stopping_.load(); }
    size_t sent = 0;

  private:
    int fd_;
    const std::atomic<bool>& stopping_;
};

class LocalHttpServer {
  public:
    using Route = std::function<void(HttpConnection&)>;

    LocalHttpServer() {
        listener_ = BindLoopbackSocket(port_);
        ::listen(listener_, 16);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    ~LocalHttpServer() {
        stopping_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }

    // Routes are set before the first request reaches them.
    void Add(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }
    int port() const { return port_; }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    int requests() const { return requests_.load(); }

    // A whole response with its length; the connection closes after it.
    static std::string Response(int status, std::string_view body, std::string_view headers = "") {
        return "HTTP/1.1 " + std::to_string(status) +
               " Status\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + std::string(headers) + "\r\n" + std::string(body);
    }
    // Headers of a body of unknown length, which ends when the connection closes.
    static std::string OpenEndedHeaders() {
        return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n";
    }
    static Route Answer(int status, std::string body, std::string headers = "") {
        return [=](HttpConnection& c) { c.Send(Response(status, body, headers)); };
    }
    static Route RedirectTo(std::string location) {
        return Answer(302, "", "Location: " + location + "\r\n");
    }

  private:
    void AcceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    void Serve(int fd) {
        // A client that stops reading fails the route's sends instead of hanging the server.
        const timeval sendLimit{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
        std::string request;
        char buf[2048];
        while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, (size_t)n);
        }
        ++requests_;
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Route route;
        {
            std::lock_guard lock(mutex_);
            auto it = routes_.find(path);
            if (it != routes_.end()) route = it->second;
        }
        HttpConnection connection(fd, stopping_);
        if (route)
            route(connection);
        else
            connection.Send(Response(404, "no such page"));
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // only the acceptor adds, only the end joins
};

// A port on 127.0.0.1 that nothing listens on.
inline int ClosedLocalPort() {
    int port = 0;
    ::close(BindLoopbackSocket(port));
    return port;
}

// A listener on 127.0.0.1 whose accept queue is already full, so that a new connection
// never completes (the kernel drops its handshake).
class FullListener {
  public:
    FullListener() {
        listener_ = BindLoopbackSocket(port_);
        ::listen(listener_, 0);
        const sockaddr_in a = LoopbackAddress(port_);
        for (int& fd : fillers_) {
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, (sockaddr*)&a, sizeof a);
        }
    }
    ~FullListener() {
        for (int fd : fillers_) ::close(fd);
        ::close(listener_);
    }
    int port() const { return port_; }

  private:
    int listener_ = -1;
    int port_ = 0;
    int fillers_[2] = {-1, -1};
};
