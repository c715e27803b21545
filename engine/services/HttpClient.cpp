/*
 * Sends GET requests through CurlMulti, gathers each body in memory and hands the outcome to the
 * request's completion. send makes a Transfer that curl fills through collect; errors found before
 * the transfer starts go through fail, which queues its completion as well. Both paths put their
 * id in m_pending and take it out when they run, so shutdown can cancel what is left.
 */
#include "engine/services/HttpClient.h"

#include "engine/services/CurlMulti.h"
#include "engine/services/EventLog.h"
#include "engine/services/Log.h"

#include <memory>

namespace engine {

namespace {
struct Transfer {
    HttpRequest request;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// The size is checked before appending: 4194304 bytes in all still fit, one more ends the
// transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->body.size() + n > HttpClient::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}
} // namespace

HttpClient& HttpClient::getInstance() {
    static HttpClient* instance = new HttpClient();
    return *instance;
}

void HttpClient::send(HttpRequest request) {
    std::string why;
    std::string url = CurlMulti::absoluteUrl(request.url, m_baseUrl, why);
    if (url.empty()) {
        // A refused address still gives the completion a response, with code 0 and the reason; a
        // failure to make the transfer, below, gives it null.
        fail(std::move(request), why, false);
        return;
    }
    auto t = std::make_shared<Transfer>();
    t->request = std::move(request);
    t->easy = CurlMulti::makeEasy(url, m_connectSeconds, m_totalSeconds);
    if (!t->easy) {
        fail(std::move(t->request), "no transfer can be made", true);
        return;
    }
    curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(t->easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(t->easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));

    // The closure needs the id that add returns only afterwards, so both share this cell, which is
    // filled before the completion runs on a later frame.
    auto id = std::make_shared<std::uint64_t>(0);
    *id = CurlMulti::getInstance().add(t->easy, [this, t, id](CURLcode result) {
        // Erased before the completion runs, so a shutdown() called from there does not cancel an
        // id that has already ended.
        m_pending.erase(*id);
        HttpResponse response;
        if (result == CURLE_OK) {
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
            response.body = std::move(t->body);
            // A status outside 2xx sets an error but keeps the body, so the caller can still read
            // the server's answer.
            if (response.responseCode < 200 || response.responseCode > 299) {
                response.error = "status " + std::to_string(response.responseCode);
            }
        } else if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.error = "answer larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else {
            response.error = t->error[0] ? t->error : curl_easy_strerror(result);
        }
        if (result != CURLE_OK) {
            // A transfer that broke off (refused, reset, cut short, timed out, too large).
            Log::print("http: %s failed: %s", t->request.url.c_str(), response.error.c_str());
        }
        finish(t->request, response);
    });
    m_pending.insert(*id);
}

void HttpClient::fail(HttpRequest request, std::string why, bool noResponse) {
    Log::print("http: %s", why.c_str());
    auto id = std::make_shared<std::uint64_t>(0);
    *id = CurlMulti::getInstance().later(
        [this, id, request = std::move(request), why = std::move(why), noResponse]() {
            m_pending.erase(*id);
            HttpResponse response;
            response.error = why;
            if (noResponse) {
                EventLog::getInstance().emit("http", {{"url", request.url}, {"status", 0}});
                if (request.completion) {
                    request.completion(this, nullptr);
                }
                return;
            }
            finish(request, response);
        });
    m_pending.insert(*id);
}

void HttpClient::finish(const HttpRequest& request, HttpResponse& response) {
    response.tag = request.tag;
    response.url = request.url;
    EventLog::getInstance().emit("http", {{"url", request.url}, {"status", response.responseCode}});
    if (request.completion) {
        request.completion(this, &response);
    }
}

void HttpClient::shutdown() {
    // Swapped out first, so m_pending is already empty and the loop walks a set that nothing else
    // changes.
    std::set<std::uint64_t> pending;
    pending.swap(m_pending);
    for (std::uint64_t id : pending) {
        CurlMulti::getInstance().cancel(id);
    }
}

} // namespace engine
