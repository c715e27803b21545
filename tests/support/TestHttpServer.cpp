/*
 * Serves canned replies over real sockets, with one thread accepting and one more for each
 * connection. Every blocking wait goes through waitReadable, which also watches a wake pipe, so
 * the destructor can end all threads with a single byte. The reply and hit maps are shared between
 * the test's thread and the connection threads, and m_mutex guards them.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace {
// Binding to port 0 lets the kernel pick a free port, which getsockname then reads back into port.
int listenOn(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        throw std::runtime_error(std::string("test server: ") + std::strerror(errno));
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // Without MSG_NOSIGNAL, a client that closed early would raise SIGPIPE and end the test
        // process. A send may also take only part of the data, hence the loop.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return; // the client went away
        }
        sent += static_cast<std::size_t>(n);
    }
}
} // namespace

TestHttpServer::TestHttpServer() {
    m_listen = listenOn(m_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0) {
        throw std::runtime_error("test server: no pipe");
    }
    // Started last, because the thread uses the listening socket and the pipe at once.
    m_acceptor = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    char c = 0;
    (void)!::write(m_wake[1], &c, 1);
    // The acceptor is joined first: it alone adds to m_connections, so the loop below walks a
    // vector that no longer changes.
    m_acceptor.join();
    for (std::thread& t : m_connections) {
        t.join();
    }
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void TestHttpServer::serve(const std::string& path, std::string body, int status, Mode mode) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = Reply{status, std::move(body), mode};
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int TestHttpServer::hits(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_hits.find(path);
    return it == m_hits.end() ? 0 : it->second;
}

int TestHttpServer::unusedPort() {
    int port = 0;
    int fd = listenOn(port);
    ::close(fd);
    return port;
}

// True when fd has data or was hung up, false at shutdown, which wins even if fd is ready too.
// Nobody reads the wake byte, so it stays in the pipe and wakes every waiting thread.
bool TestHttpServer::waitReadable(int fd) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return !(fds[1].revents & POLLIN) && (fds[0].revents & (POLLIN | POLLHUP));
}

void TestHttpServer::acceptLoop() {
    while (waitReadable(m_listen)) {
        int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            m_connections.emplace_back([this, fd] {
                answer(fd);
                ::close(fd);
            });
        }
    }
}

void TestHttpServer::answer(int fd) {
    std::string request;
    char buf[4096];
    // The headers may arrive in pieces; the blank line ends them. A request body is not waited
    // for.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!waitReadable(fd)) {
            return;
        }
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) {
            return;
        }
        request.append(buf, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::size_t from = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" from is 4 and the next space is at 6, which leaves "/a". A query
    // string stays part of the path.
    std::string path = request.substr(from, request.find(' ', from) - from);

    Reply reply{404, "not found", Mode::Whole};
    {
        std::lock_guard lock(m_mutex);
        // Counted before the reply is chosen, so 404s and stalled requests count as well.
        ++m_hits[path];
        if (auto it = m_replies.find(path); it != m_replies.end()) {
            // Copied, so that the lock is not held during a slow send or a stall.
            reply = it->second;
        }
    }
    // Holds the connection open without a reply until the destructor writes to the pipe.
    if (reply.mode == Mode::Stall) {
        waitReadable(m_wake[0]);
        return;
    }
    // With a 20-byte body, WrongLength declares 120 and sends 20, while CutOff declares 20 and
    // sends 10.
    std::size_t declared = reply.body.size() + (reply.mode == Mode::WrongLength ? 100 : 0);
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                       " X\r\nContent-Length: " + std::to_string(declared) + "\r\nConnection: close\r\n\r\n";
    sendAll(fd, head);
    sendAll(fd, reply.mode == Mode::CutOff ? reply.body.substr(0, reply.body.size() / 2) : reply.body);
}
