#pragma once

#include "engine/core/Status.h"
#include "engine/services/DownloadError.h"
#include "engine/services/DownloadUnit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Fetches files over http or https into place. Each file is written beside its target
// under a temporary name and renamed only when whole, so a failed transfer leaves nothing.
// Reports run on the main thread on a later frame; those for a downloader that has been
// destroyed are dropped, while its transfers still finish.
class Downloader {
public:
    static constexpr std::int64_t kMaxFileBytes = 16 * 1024 * 1024;
    static constexpr int kTransferSeconds = 60;

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    std::function<void(const DownloadError& error)> onTaskError;
    std::function<void(std::int64_t total, std::int64_t downloaded, const std::string& url,
                       const std::string& identifier)>
        onTaskProgress;
    std::function<void(const std::string& sourceUrl, const std::string& storagePath,
                       const std::string& identifier)>
        onTaskSuccess;

    // Every unit reports success or an error with its customId; once all have, the batch
    // reports under batchId: success when every unit succeeded, else an error.
    void createDownloadFileTasks(std::vector<DownloadUnit> units, std::string batchId);
    // For the transfers started afterwards.
    void setConnectionTimeout(int seconds) { m_connectSeconds = seconds; }
    // Looks at each whole file (at path, before it is put in place at storagePath): a failure
    // refuses it, and its unit fails with its message as a bad status would. Without one
    // every file is taken.
    std::function<Status(const std::string& path, const std::string& storagePath)> checkFile;

private:
    std::shared_ptr<Downloader*> m_self;
    int m_connectSeconds = 30;
};

} // namespace engine
