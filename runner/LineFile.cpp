/*
 * Writes text through a file descriptor and counts the bytes of complete lines, so that a failed
 * write can be cut back to that length. A path is tested by check first, and open then tests the
 * descriptor it really got before emptying the file. Once fail has set m_failed, write drops its
 * lines until another open succeeds.
 */
#include "runner/LineFile.h"

#include "engine/services/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace runner {

namespace fs = std::filesystem;

LineFile::~LineFile() {
    close();
}

engine::Status LineFile::check(const std::string& what, const std::string& path) {
    std::string reason = engine::FileUtils::checkWritable(path).message();
    if (reason.empty()) {
        fs::path folder = fs::path(path).parent_path();
        std::error_code ec;
        // A bare name such as "run.log" has an empty parent path, so the current folder is tested
        // instead.
        auto status = fs::status(folder.empty() ? fs::path(".") : folder, ec);
        reason = ec ? ec.message() : !fs::is_directory(status) ? std::strerror(ENOTDIR) : "";
    }
    return reason.empty() ? engine::Status::success()
                          : engine::Status::failure("cannot write " + what + " " + path + ": " + reason);
}

bool LineFile::open(const std::string& path, std::string& why) {
    m_path = path;
    auto refuse = [&](const std::string& reason) {
        why = "cannot write " + m_what + " " + path + ": " + reason;
        return false;
    };
    if (engine::Status checked = check(m_what, path); !checked) {
        why = checked.message();
        return false;
    }
    // Checked again on what was opened, in case the path changed since: no link is
    // followed and a pipe without a reader never blocks the open.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // O_NOFOLLOW reports a link at the end of the path as ELOOP, whose system text would speak
        // of too many links.
        return refuse(errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("it is not a regular file");
    }
    // Emptied here and not with O_TRUNC in the open, so a file refused above keeps its contents.
    if (::ftruncate(fd, 0) != 0) {
        // Saved first, because closing the descriptor may change errno.
        int error = errno;
        ::close(fd);
        return refuse(std::strerror(error));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_whole = 0;
    m_failed = false;
    return true;
}

void LineFile::write(const std::string& line) {
    if (m_fd < 0 || m_failed) {
        return;
    }
    std::string whole = line + "\n";
    std::size_t done = 0;
    while (done < whole.size()) {
        ssize_t n = ::write(m_fd, whole.data() + done, whole.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns 0 sets no errno, so a full disk is given as the reason.
            fail(n < 0 ? errno : ENOSPC);
            return;
        }
        done += std::size_t(n);
    }
    // Advances only after the entire line is out. With m_whole at 100 and 30 bytes of a 50-byte
    // line written, a failure cuts the file back to 100.
    m_whole += off_t(whole.size());
}

void LineFile::close() {
    if (m_fd < 0) {
        return;
    }
    int fd = m_fd;
    // Cleared before closing, so that fail does not try to cut a closed descriptor and a second
    // close returns at once.
    m_fd = -1;
    if (::close(fd) != 0 && !m_failed) {
        fail(errno);
    }
}

void LineFile::fail(int error) {
    m_failed = true;
    // What part of the line got out is taken back.
    bool cut = m_fd >= 0 && ::ftruncate(m_fd, m_whole) != 0;
    std::fprintf(stderr, "dawnmeadow: cannot write %s %s: %s%s\n", m_what.c_str(), m_path.c_str(),
                 std::strerror(error), cut ? " (its last line is cut)" : "");
}

} // namespace runner
