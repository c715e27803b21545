#pragma once

#include "engine/core/Status.h"

#include <string>
#include <sys/types.h>

namespace runner {

// A text file written a whole line at a time, as the event log and the recording are:
// each line goes out in one write as it comes, so a killed run keeps every line so far,
// and a write that fails or falls short (a full disk) is cut back to the last whole line,
// so the file never ends in half a line. The first failure is told once on standard error
// ("dawnmeadow: cannot write WHAT PATH: why") and later lines are dropped.
class LineFile {
public:
    explicit LineFile(std::string what) : m_what(std::move(what)) {}
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    ~LineFile();

    // Starts the file empty. Only a new file or a regular one is written: a link, folder,
    // device or named pipe at path is left alone, and so is a missing folder. False, with
    // the whole message in why, when the file cannot be written.
    bool open(const std::string& path, std::string& why);
    bool isOpen() const { return m_fd >= 0; }
    bool failed() const { return m_failed; }

    // Whether open would take path, or its refusal as the whole message: to check every
    // file of a run before any is started.
    static engine::Status check(const std::string& what, const std::string& path);

    void write(const std::string& line);
    void close();

private:
    void fail(int error);

    std::string m_what;
    std::string m_path;
    int m_fd = -1;
    off_t m_whole = 0; // bytes of whole lines written
    bool m_failed = false;
};

} // namespace runner
