#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 and an ephemeral port, running on its own threads
// from construction to destruction. Each path is told how to answer; others get 404.
class TestHttpServer {
public:
    enum class Mode {
        Whole,       // the status and the body
        Stall,       // reads the request and never answers
        CutOff,      // the full Content-Length, half the body, then closes
        WrongLength, // declares more than the body it sends, then closes
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void serve(const std::string& path, std::string body, int status = 200, Mode mode = Mode::Whole);

    int port() const { return m_port; }
    // "http://127.0.0.1:PORT", to which path is appended.
    std::string url(const std::string& path = "") const;
    // Requests seen for path so far.
    int hits(const std::string& path) const;

    // A port on 127.0.0.1 that nothing listens on, for refused connections.
    static int unusedPort();

private:
    struct Reply {
        int status = 200;
        std::string body;
        Mode mode = Mode::Whole;
    };
    void acceptLoop();
    void answer(int fd);
    bool waitReadable(int fd) const;

    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1}; // written once at shutdown; every wait also watches it
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, int> m_hits;
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};
