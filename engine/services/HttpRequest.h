#pragma once

#include <functional>
#include <string>

namespace engine {

class HttpClient;
struct HttpResponse;

// One GET. A url starting with "/" is taken relative to the client's base address.
struct HttpRequest {
    using Completion = std::function<void(HttpClient* client, const HttpResponse* response)>;

    std::string url;
    std::string tag;
    // Runs on the main thread; response is null only when no request could be made at all.
    Completion completion;
};

} // namespace engine
