/*
 * Downloads a batch of files and reports on each through the owner's callbacks.
 * createDownloadFileTasks() makes one shared Batch and a Task per unit; start() opens a temporary
 * file and hands the transfer to CurlMulti, store() writes the bytes as they come, and the
 * completion checks and renames the file before finish() reports it. Failures met in start() go
 * through CurlMulti::later(), so they too reach finish() on a later step. Batch and tasks are held
 * by the callbacks, not by the Downloader, and reach it through a weak pointer, so they can
 * outlive it.
 */
#include "engine/services/Downloader.h"

#include "engine/services/CurlMulti.h"
#include "engine/services/EventLog.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Shared by the batch's tasks; left falls with each finished task, failed or not, and at 0 the
// batch reports.
struct Batch {
    std::weak_ptr<Downloader*> owner;
    std::string id;
    std::size_t count = 0;
    std::size_t left = 0;
    std::size_t failed = 0;
};

// libcurl holds raw pointers to this object and its error buffer, so the callbacks given to
// CurlMulti own it by shared_ptr until the handle has been cleaned up.
struct Task {
    std::shared_ptr<Batch> batch;
    DownloadUnit unit;
    std::string tempPath;
    std::FILE* file = nullptr;
    CURL* easy = nullptr;
    std::int64_t written = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    curl_off_t total = 0;
    curl_off_t now = 0;
    // Starts below any real byte count, so the first report goes out even at 0 bytes.
    curl_off_t reported = -1;
    char error[CURL_ERROR_SIZE] = {};

    // Whatever ends a task early, its partial file goes with it.
    void discard() {
        if (file) {
            std::fclose(file);
            file = nullptr;
        }
        if (!tempPath.empty()) {
            ::unlink(tempPath.c_str());
            tempPath.clear();
        }
    }
    ~Task() { discard(); }
};

Downloader* alive(const std::weak_ptr<Downloader*>& owner) {
    auto self = owner.lock();
    return self ? *self : nullptr;
}

void finish(Task& task, const DownloadError* error);
void start(const std::shared_ptr<Task>& task, int connectSeconds);

} // namespace

Downloader::Downloader() : m_self(std::make_shared<Downloader*>(this)) {}

Downloader::~Downloader() {
    *m_self = nullptr;
}

void Downloader::createDownloadFileTasks(std::vector<DownloadUnit> units, std::string batchId) {
    auto batch = std::make_shared<Batch>();
    batch->owner = m_self;
    batch->id = std::move(batchId);
    batch->count = batch->left = units.size();
    if (units.empty()) {
        CurlMulti::getInstance().later([batch] {
            if (Downloader* d = alive(batch->owner); d && d->onTaskSuccess) {
                // Called through a copy, so the function stays whole if the callback replaces it
                // or destroys the downloader.
                auto report = d->onTaskSuccess;
                report("", "", batch->id);
            }
        });
        return;
    }
    for (DownloadUnit& unit : units) {
        auto task = std::make_shared<Task>();
        task->batch = batch;
        task->unit = std::move(unit);
        start(task, m_connectSeconds);
    }
}

namespace {

// Returning fewer bytes than were offered makes libcurl end the transfer with an error; the flag
// set here tells the completion why. The limit is tested before writing: with 16777000 bytes
// written, a chunk of 216 brings the file to exactly 16777216 and is kept, while one of 217 is
// refused.
std::size_t store(char* data, std::size_t size, std::size_t count, void* user) {
    auto* task = static_cast<Task*>(user);
    std::size_t n = size * count;
    if (task->written + static_cast<std::int64_t>(n) > Downloader::kMaxFileBytes) {
        task->tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, n, task->file) != n) {
        task->writeFailed = true;
        return 0;
    }
    task->written += static_cast<std::int64_t>(n);
    return n;
}

// Runs inside libcurl's own work, perhaps many times a frame, so it just notes the numbers for
// reportProgress to pass on once a step. Returning 0 lets the transfer go on.
int progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* task = static_cast<Task*>(user);
    task->total = total;
    task->now = now;
    return 0;
}

void start(const std::shared_ptr<Task>& task, int connectSeconds) {
    auto failLater = [&task](DownloadError::Code code, const std::string& why) {
        Log::print("download: %s", why.c_str());
        task->discard();
        DownloadError error{code, why, task->unit.customId, task->unit.srcUrl};
        CurlMulti::getInstance().later([task, error] { finish(*task, &error); });
    };

    std::string why;
    std::string url = CurlMulti::absoluteUrl(task->unit.srcUrl, HttpClient::getInstance().getBaseUrl(), why);
    if (url.empty()) {
        failLater(DownloadError::Code::InvalidUrl, why);
        return;
    }
    // Beside the target, so that the rename stays within one file system; mkstemp replaces the six
    // X in place with a unique ending.
    std::string pattern = task->unit.storagePath + ".partXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        failLater(DownloadError::Code::File,
                  "cannot write beside " + task->unit.storagePath + ": " + std::strerror(errno));
        return;
    }
    task->tempPath = pattern;
    ::fchmod(fd, 0644); // mkstemp's private mode would stick to the finished file
    task->file = ::fdopen(fd, "wb");
    if (!task->file) {
        ::close(fd);
        failLater(DownloadError::Code::File, "cannot write " + task->tempPath);
        return;
    }
    task->easy = CurlMulti::makeEasy(url, connectSeconds, Downloader::kTransferSeconds);
    if (!task->easy) {
        failLater(DownloadError::Code::Network, "no transfer can be made for " + url);
        return;
    }
    curl_easy_setopt(task->easy, CURLOPT_WRITEFUNCTION, store);
    curl_easy_setopt(task->easy, CURLOPT_WRITEDATA, task.get());
    curl_easy_setopt(task->easy, CURLOPT_ERRORBUFFER, task->error);
    // Refuses a file whose announced size is too large before its body is fetched; store() counts
    // the bytes for servers that announce none.
    curl_easy_setopt(task->easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(Downloader::kMaxFileBytes));
    curl_easy_setopt(task->easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(task->easy, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(task->easy, CURLOPT_XFERINFODATA, task.get());

    auto reportProgress = [task] {
        Downloader* d = alive(task->batch->owner);
        if (d && d->onTaskProgress && task->now != task->reported) {
            task->reported = task->now;
            auto report = d->onTaskProgress;
            report(task->total, task->now, task->unit.srcUrl, task->unit.customId);
        }
    };
    CurlMulti::getInstance().add(
        task->easy,
        [task, reportProgress](CURLcode result) {
            long status = 0;
            curl_easy_getinfo(task->easy, CURLINFO_RESPONSE_CODE, &status);
            DownloadError error{DownloadError::Code::Network, "", task->unit.customId, task->unit.srcUrl};
            if (result != CURLE_OK) {
                // A refusal by store() reaches here as a plain write error, so the flags are
                // looked at before curl's own text.
                if (task->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                    error.message =
                        "file larger than " + std::to_string(Downloader::kMaxFileBytes) + " bytes";
                } else if (task->writeFailed) {
                    error.code = DownloadError::Code::File;
                    error.message = "cannot write " + task->tempPath;
                } else {
                    error.message = task->error[0] ? task->error : curl_easy_strerror(result);
                }
            } else if (status < 200 || status > 299) {
                error.code = DownloadError::Code::HttpStatus;
                error.message = "status " + std::to_string(status);
            } else {
                std::FILE* f = task->file;
                // The stream is closed below, so discard() must not close it again.
                task->file = nullptr;
                // The data is forced to disk before the rename, so the final name is not given to
                // a file whose bytes are still in memory.
                bool ok = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
                ok = std::fclose(f) == 0 && ok;
                Downloader* d = alive(task->batch->owner);
                // With no downloader or no check the file counts as accepted; a failed flush skips
                // the check and falls through to the File error.
                Status checked = ok && d && d->checkFile
                                     ? d->checkFile(task->tempPath, task->unit.storagePath)
                                     : Status::success();
                if (!checked) {
                    // Refused before it replaces anything, so a good earlier copy stays.
                    error.code = DownloadError::Code::Content;
                    error.message = checked.message();
                } else if (ok && std::rename(task->tempPath.c_str(), task->unit.storagePath.c_str()) == 0) {
                    task->tempPath.clear();
                    // A finished transfer gets no more ticks, so the last byte count is passed on
                    // here, ahead of the success.
                    reportProgress();
                    finish(*task, nullptr);
                    return;
                } else {
                    error.code = DownloadError::Code::File;
                    error.message =
                        "cannot put " + task->unit.storagePath + " in place: " + std::strerror(errno);
                }
            }
            Log::print("download: %s: %s", task->unit.srcUrl.c_str(), error.message.c_str());
            task->discard();
            finish(*task, &error);
        },
        reportProgress);
}

// Logs and reports one unit, then counts it off; the last one also reports the batch. With three
// units of which one failed, left goes 3, 2, 1, 0 and the error reads "1 of 3 files failed" under
// the batch id.
void finish(Task& task, const DownloadError* error) {
    EventLog::getInstance().emit(
        "download", {{"url", task.unit.srcUrl}, {"ok", error == nullptr}, {"path", task.unit.storagePath}});
    Batch& batch = *task.batch;
    if (error) {
        ++batch.failed;
    }
    if (Downloader* d = alive(batch.owner)) {
        if (error && d->onTaskError) {
            auto report = d->onTaskError;
            report(*error);
        } else if (!error && d->onTaskSuccess) {
            auto report = d->onTaskSuccess;
            report(task.unit.srcUrl, task.unit.storagePath, task.unit.customId);
        }
    }
    if (--batch.left > 0) {
        return;
    }
    // A report above may have destroyed the downloader, so look again.
    Downloader* d = alive(batch.owner);
    if (!d) {
        return;
    }
    if (batch.failed == 0) {
        if (d->onTaskSuccess) {
            auto report = d->onTaskSuccess;
            report("", "", batch.id);
        }
    } else if (d->onTaskError) {
        auto report = d->onTaskError;
        report(DownloadError{DownloadError::Code::Batch,
                             std::to_string(batch.failed) + " of " + std::to_string(batch.count) +
                                 " files failed",
                             batch.id, ""});
    }
}

} // namespace

} // namespace engine
