#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace net_testing {

// What the server saw of one request.
struct SeenRequest {
    std::string method;
    std::string target;  // path and query exactly as sent
    std::string path;
    std::multimap<std::string, std::string> params;  // decoded query (and form) values
    httplib::Headers headers;
    std::string body;

    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    std::string Param(const std::string& name) const {
        auto it = params.find(name);
        return it == params.end() ? std::string() : it->second;
    }
};

// Where server handlers wait until the test lets them reply. Waiting is capped, so a test that
// fails before opening it cannot hang the server.
class Gate {
public:
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
        --waiting_;
    }
    int Waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

// An HTTP server on 127.0.0.1 at a free port, serving from its own thread until it is
// destroyed. Every request is recorded, then handed to the route set before Start().
class TestHttpServer {
public:
    using Handler = std::function<void(const SeenRequest&, httplib::Response&)>;

    TestHttpServer() = default;
    ~TestHttpServer() { Stop(); }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Answers every GET and POST on any path.
    void Route(Handler handler) { handler_ = std::move(handler); }

    void Start() {
        auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            SeenRequest seen{request.method,  request.target,
                             request.path,    {request.params.begin(), request.params.end()},
                             request.headers, request.body};
            {
                std::lock_guard lock(mutex_);
                seen_.push_back(seen);
            }
            if (handler_)
                handler_(seen, response);
        };
        server_.Get(".*", serve);
        server_.Post(".*", serve);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            finished_ = true;
        });
    }

    // Lets waiting handlers go, then stops; stop() is repeated because it does nothing until
    // the server thread has begun listening.
    void Stop() {
        gate.Open();
        if (!thread_.joinable())
            return;
        while (!finished_) {
            server_.stop();
            std::this_thread::yield();
        }
        thread_.join();
    }

    int port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::vector<SeenRequest> Requests() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    size_t RequestCount() const {
        std::lock_guard lock(mutex_);
        return seen_.size();
    }

    Gate gate;

private:
    httplib::Server server_;
    Handler handler_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
};

// A bare server on 127.0.0.1 that keeps each request exactly as it came over the wire (header
// order, empty values), answers "ok" and closes the connection.
class RawHttpServer {
public:
    RawHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on a loopback port");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawHttpServer() {
        ::shutdown(listener_, SHUT_RDWR);  // wakes the accept
        thread_.join();
        ::close(listener_);
    }
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The request lines and headers of each request, up to the blank line.
    std::vector<std::string> Heads() const {
        std::lock_guard lock(mutex_);
        return heads_;
    }

private:
    void Serve() {
        for (;;) {
            int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0)
                return;
            std::string received;
            char buffer[4096];
            while (received.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                received.append(buffer, static_cast<size_t>(got));
            }
            {
                std::lock_guard lock(mutex_);
                heads_.push_back(received.substr(0, received.find("\r\n\r\n")));
            }
            const std::string reply =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(connection);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> heads_;
};

// The header lines of a raw request head, in order, without the request line.
inline std::vector<std::string> HeaderLines(const std::string& head) {
    std::vector<std::string> lines;
    size_t start = head.find("\r\n");
    while (start != std::string::npos) {
        start += 2;
        size_t end = head.find("\r\n", start);
        lines.push_back(head.substr(start, end == std::string::npos ? end : end - start));
        start = end;
    }
    return lines;
}

// A loopback port nobody listens on: bound, read back and released at once.
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("cannot find a closed loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// Steps frames until `done` holds. Replies come from real threads, so no frame count bounds
// the wait: on a loaded machine a transfer may take a great many frames. The wall-clock cap only
// keeps a broken test from spinning for ever; yielding lets the transfer's threads run.
template <class World, class Done>
bool StepUntil(World& world, Done done, std::chrono::seconds wallCap = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + wallCap;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        world.Step();
        std::this_thread::yield();
    }
    return done();
}

}  // namespace net_testing
