/*
 * Drives added transfers and queued work from the director's frame, one step() a frame. add() and
 * later() file an entry under a rising id; step() lets libcurl move data, marks the entries whose
 * transfers ended, runs the due callbacks and then the ticks of transfers still under way.
 * Callbacks may call back into add(), later() and cancel(), so entries are looked up by id, and
 * finished ones leave the map before their callback runs. An entry made during a step waits for
 * the next one, since its born count equals m_steps.
 */
#include "engine/services/CurlMulti.h"

#include "engine/core/Director.h"

#include <cctype>
#include <vector>

namespace engine {

namespace {
// Lowers the case of s but not of prefix, so prefix must be given in lower case: "HTTP" matches
// "http", while "htt" is too short and does not.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}
} // namespace

CurlMulti& CurlMulti::getInstance() {
    // Never destroyed, like the director that steps it.
    static CurlMulti* instance = new CurlMulti();
    return *instance;
}

CurlMulti::CurlMulti() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    Director::getInstance().addServicePump([this] { step(); });
}

CURL* CurlMulti::makeEasy(const std::string& url, int connectSeconds, int totalSeconds) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        return nullptr;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(totalSeconds));
    return easy;
}

std::string CurlMulti::absoluteUrl(const std::string& url, const std::string& base, std::string& why) {
    std::string full = url;
    if (!url.empty() && url[0] == '/') {
        if (base.empty()) {
            why = "no server address is set for " + url;
            return "";
        }
        // With a base ending in "//" and a url of "/a.png", both slashes are dropped here and the
        // url's own one joins the two.
        std::string root = base;
        while (!root.empty() && root.back() == '/') {
            root.pop_back();
        }
        full = root + url;
    }
    if (!startsWithNoCase(full, "http://") && !startsWithNoCase(full, "https://")) {
        why = "only http and https addresses are fetched: " + full;
        return "";
    }
    return full;
}

CurlMulti::Id CurlMulti::add(CURL* easy, std::function<void(CURLcode)> done, std::function<void()> tick) {
    Id id = m_next++;
    Entry& e = m_entries[id];
    e.easy = easy;
    e.done = std::move(done);
    e.tick = std::move(tick);
    e.born = m_steps;
    // The handle carries the id, not the entry's address, so step() can look it up and pass over
    // an entry that is gone.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    curl_multi_add_handle(m_multi, easy);
    return id;
}

CurlMulti::Id CurlMulti::later(std::function<void()> work) {
    Id id = m_next++;
    Entry& e = m_entries[id];
    e.work = std::move(work);
    e.born = m_steps;
    return id;
}

void CurlMulti::release(Entry& e) {
    if (e.easy) {
        curl_multi_remove_handle(m_multi, e.easy);
        curl_easy_cleanup(e.easy);
        e.easy = nullptr;
    }
}

void CurlMulti::cancel(Id id) {
    auto it = m_entries.find(id);
    if (it == m_entries.end()) {
        return;
    }
    release(it->second);
    m_entries.erase(it);
}

void CurlMulti::step() {
    ++m_steps;
    if (m_entries.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(m_multi, &running);
    // perform returns without waiting, so poll sleeps until there is something to do, at most 100
    // ms a turn, and the loop ends when no transfer is running.
    while (m_wait && running > 0) {
        curl_multi_poll(m_multi, nullptr, 0, 100, nullptr);
        curl_multi_perform(m_multi, &running);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto it = m_entries.find(static_cast<Id>(reinterpret_cast<std::uintptr_t>(priv)));
        if (it != m_entries.end()) {
            it->second.ended = true;
            it->second.result = msg->data.result;
        }
    }

    // Callbacks may add or cancel entries, so walk a list of ids and look each one up again;
    // anything added meanwhile waits for the next step.
    std::vector<Id> due;
    for (auto& [id, e] : m_entries) {
        if (e.born < m_steps && (e.ended || !e.easy)) {
            due.push_back(id);
        }
    }
    for (Id id : due) {
        auto it = m_entries.find(id);
        if (it == m_entries.end()) {
            continue;
        }
        // Taken out first, so a callback that cancels its own id finds nothing and the handle is
        // freed once, below. The cleanup comes after done, which may still read the status from
        // the handle.
        Entry e = std::move(it->second);
        m_entries.erase(it);
        if (e.easy) {
            curl_multi_remove_handle(m_multi, e.easy);
            if (e.done) {
                e.done(e.result);
            }
            curl_easy_cleanup(e.easy);
        } else if (e.work) {
            e.work();
        }
    }

    std::vector<Id> ticking;
    for (auto& [id, e] : m_entries) {
        if (e.easy && e.tick && e.born < m_steps) {
            ticking.push_back(id);
        }
    }
    for (Id id : ticking) {
        auto it = m_entries.find(id);
        if (it != m_entries.end()) {
            // A copy, because the tick may cancel its own entry and so destroy the stored function
            // while it runs.
            std::function<void()> tick = it->second.tick;
            tick();
        }
    }
}

} // namespace engine
