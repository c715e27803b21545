#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/types.h>
#include <unistd.h>

// The settings writer helper (DAWN_SETTINGS_WRITER) on a pipe: it writes settings in a loop
// and acknowledges each finished round with its number, for tests that kill it.
class KilledWriter {
public:
    // Starts the writer on dir; its pid (-1 on failure) and the pipe's read end in out.
    static pid_t start(const std::string& dir, int& out) {
        int fds[2];
        if (::pipe(fds) != 0) {
            return -1;
        }
        pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(DAWN_SETTINGS_WRITER, DAWN_SETTINGS_WRITER, dir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out = fds[0];
        return pid;
    }

    // Reads acknowledgements until the pipe closes, killing the writer once one reaches
    // killAt (unless killed is already set); the last round acknowledged, 0 for none.
    static std::int32_t readUntilKilled(int out, pid_t pid, int killAt, bool& killed) {
        std::int32_t last = 0, value = 0;
        std::size_t have = 0;
        for (;;) {
            ssize_t n = ::read(out, reinterpret_cast<char*>(&value) + have, sizeof value - have);
            if (n <= 0) {
                return last;
            }
            have += static_cast<std::size_t>(n);
            if (have == sizeof value) {
                last = value;
                have = 0;
                if (!killed && last >= killAt) {
                    ::kill(pid, SIGKILL);
                    killed = true;
                }
            }
        }
    }
};
