#pragma once

#include <sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The dawnmeadow command run as its own process, as a player's launch is, for faults that only
// a whole process shows: a full disk, a file size limit, a store another process holds.
namespace runner_process {

struct Outcome {
    int status = -1; // the exit status; -1 when the process did not exit by itself
    std::string err; // what it wrote on standard error
};

inline std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The runner with args in the folder work; files it writes may grow to limit bytes when given.
inline Outcome run(const std::filesystem::path& work, std::vector<std::string> args,
                   rlim_t limit = RLIM_INFINITY) {
    args.insert(args.begin(), DAWN_RUNNER);
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const std::filesystem::path err = work / "stderr.txt";
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        rlimit size{limit, limit};
        // Ignored, so that a write past the limit fails rather than ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        if (fd < 0 || ::dup2(fd, 2) < 0 || ::chdir(work.c_str()) != 0 ||
            ::setrlimit(RLIMIT_FSIZE, &size) != 0) {
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Outcome r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        r.status = WEXITSTATUS(status);
    }
    r.err = read(err);
    return r;
}

// SQLite's own check of a store file: "ok" when it is sound. Read-write, as a restart opens
// it: a store's log is read through its shared memory.
inline std::string integrity(const std::string& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

} // namespace runner_process
