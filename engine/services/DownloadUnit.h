#pragma once

#include <string>

namespace engine {

// One file of a batch: where it comes from, where it goes, and the identifier its report
// carries.
struct DownloadUnit {
    std::string srcUrl;
    std::string storagePath;
    std::string customId;
};

} // namespace engine
