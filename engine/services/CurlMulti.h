#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

// The one libcurl multi handle behind the HTTP client and the downloader. The director
// steps it once a frame, so transfers never block a frame (unless asked to wait) and every
// completion runs on the main thread inside the frame loop.
class CurlMulti {
public:
    using Id = std::uint64_t;

    static CurlMulti& getInstance();

    // A handle for url with the settings both users share: http and https only (redirects
    // too), time-outs in seconds, no signals, no proxy for the local host.
    static CURL* makeEasy(const std::string& url, int connectSeconds, int totalSeconds);
    // The address to fetch: a url starting with "/" is taken relative to base. Empty, with
    // why set, when the url cannot be fetched.
    static std::string absoluteUrl(const std::string& url, const std::string& base, std::string& why);

    // Takes the easy handle. done gets the result on the frame that sees the transfer end,
    // the handle still open for its answer; tick runs after each frame's step meanwhile.
    Id add(CURL* easy, std::function<void(CURLcode)> done, std::function<void()> tick = {});
    // Runs work on the next step, so a request that fails at once still answers later.
    Id later(std::function<void()> work);
    // Stops a transfer or forgets queued work; its done never runs.
    void cancel(Id id);
    // A headless run waits in each step for the transfers under way to end, so a local
    // server's answers land on the same frame every run.
    void setWaitForTransfers(bool wait) { m_wait = wait; }
    bool isWaitingForTransfers() const { return m_wait; }
    bool isIdle() const { return m_entries.empty(); }

    // One frame: moves the transfers on, then runs what is due in the order it was added.
    void step();

private:
    CurlMulti();

    struct Entry {
        CURL* easy = nullptr; // null for queued work
        std::function<void(CURLcode)> done;
        std::function<void()> tick;
        std::function<void()> work;
        std::uint64_t born = 0;
        bool ended = false;
        CURLcode result = CURLE_OK;
    };
    void release(Entry& e);

    CURLM* m_multi = nullptr;
    std::map<Id, Entry> m_entries;
    Id m_next = 1;
    std::uint64_t m_steps = 0;
    bool m_wait = false;
};

} // namespace engine
