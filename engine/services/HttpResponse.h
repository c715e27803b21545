#pragma once

#include <string>

namespace engine {

// What came back for a request. A transfer that failed or was cut off has no response
// code and no body, so a partial answer never passes for a whole one.
struct HttpResponse {
    std::string tag;
    std::string url; // as the request gave it
    long responseCode = 0;
    std::string body;
    std::string error; // empty when a 2xx answer came whole

    bool succeeded() const { return error.empty(); }
};

} // namespace engine
