#pragma once

#include <string>

namespace engine {

// Why a file or a batch was not downloaded.
struct DownloadError {
    enum class Code {
        InvalidUrl, // not http or https, or relative with no server address
        Network,    // no connection, time-out, cut off, too large
        HttpStatus, // the server answered with a status other than 2xx
        File,       // the file could not be written or moved into place
        Content,    // the file came whole but its check refused it
        Batch,      // the report for a batch in which a file failed
    };
    Code code = Code::Network;
    std::string message;
    std::string identifier;
    std::string url;
};

} // namespace engine
