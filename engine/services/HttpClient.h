#pragma once

#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace engine {

// GET requests for small texts. Each completion runs on the main thread on a later frame,
// never inside send(). Only http and https addresses are fetched.
class HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;

    static HttpClient& getInstance();

    void send(HttpRequest request);
    // Drops every request still pending: their completions never run. The client stays
    // usable, with its settings.
    void shutdown();

    void setTimeoutForConnect(int seconds) { m_connectSeconds = seconds; }
    int getTimeoutForConnect() const { return m_connectSeconds; }
    // The limit for a whole transfer, connection included.
    void setTimeoutForRead(int seconds) { m_totalSeconds = seconds; }
    int getTimeoutForRead() const { return m_totalSeconds; }
    // The maker's web server; requests for "/..." go there. Empty: such requests fail.
    void setBaseUrl(const std::string& url) { m_baseUrl = url; }
    const std::string& getBaseUrl() const { return m_baseUrl; }

private:
    HttpClient() = default;
    void fail(HttpRequest request, std::string why, bool noResponse);
    void finish(const HttpRequest& request, HttpResponse& response);

    int m_connectSeconds = 30;
    int m_totalSeconds = 30;
    std::string m_baseUrl;
    std::set<std::uint64_t> m_pending;
};

} // namespace engine
