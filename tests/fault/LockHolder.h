/*
 * Forks a child that opens the SQLite file and takes its write lock, then uses two pipes to keep
 * both processes in step. The constructor waits for the child's one-byte verdict, so holding() is
 * settled when it returns and needs checking before the lock is relied on.
 */
#pragma once

#include <sqlite3.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

// A second process that holds the write lock of the store at path until release().
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) {
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            sqlite3* db = nullptr;
            char ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                              sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                          ? 1
                          : 0;
            (void)!::write(ready[1], &ok, 1);
            // Nothing is ever written to this pipe: the read ends at end of file, when the parent
            // closes its end. The child closed its own copy above, or it would wait for ever.
            char byte = 0;
            (void)!::read(go[0], &byte, 1);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        m_go = go[1];
        char ok = 0;
        // A child that dies before reporting gives a read of 0, so this yields false instead of
        // hanging.
        m_holding = m_pid > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holding() const { return m_holding; }
    void release() {
        if (m_go >= 0) {
            ::close(m_go); // the end of the pipe lets the holder go
            m_go = -1;
        }
        if (m_pid > 0) {
            ::waitpid(m_pid, nullptr, 0);
            // Cleared so that the destructor does nothing after an explicit release().
            m_pid = -1;
        }
        m_holding = false;
    }

private:
    pid_t m_pid = -1;
    int m_go = -1;
    bool m_holding = false;
};
