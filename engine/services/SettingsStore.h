#pragma once

#include "engine/core/Status.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The app's named values (bool, int, string by key) in "settings.sqlite" in the writable
// folder. Each write is its own transaction and is on disk when the call returns, so a
// killed process keeps every write it finished. A missing key, or one stored with another
// type, reads as the default. Every value set reads back as set until close, whatever the
// disk says: a write that cannot reach the file (a full disk, another process's lock, a
// store that cannot be written or made) is kept in memory, said once in the log, and
// written through when it can: on the next write, and for the shared store at a scene
// change and when the app goes to the background (each frame while the lock is held).
class SettingsStore {
public:
    static SettingsStore& getInstance();

    // Opens or creates the store in dir, making the folder if need be. A damaged store is
    // moved aside and made afresh; one that cannot be written is opened for reading, and
    // its writes are kept in memory. False, with a log line, when no store can be had: the
    // values then live in memory only, and the store is tried again when writes are due.
    bool open(const std::string& dir);
    // The files of the store in dir: the database, then SQLite's log and index beside it.
    static std::vector<std::string> filesIn(const std::string& dir);
    // A store in memory only, gone at close: for runs that write thousands of values a
    // second and keep none, as fuzzing does. False, with a log line, when none can be had.
    bool openInMemory();
    // Writes what it kept, waiting a while for another process's lock; the keys it still
    // could not write are lost, said in the log and given back.
    std::vector<std::string> close();
    bool isOpen() const { return m_db != nullptr; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Tries the kept writes, waiting for no lock, and a store that could not be written
    // again; the frame loop calls it for the shared store when writes are due.
    void writeKept();
    std::size_t keptCount() const { return m_kept.size(); }

    SettingsStore() = default;
    ~SettingsStore() { close(); }
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    enum class Type { Bool, Int, String };
    // Why writes are kept; each is told once while the store is open.
    enum class Trouble { None, Busy, Full, Failing, Unwritable };
    struct Kept {
        Type type;
        std::string text;
        long long number = 0;
    };

    // Ok when the store at path is usable, else why it is not; damaged tells whether the
    // file itself is at fault.
    Status openAt(const std::string& path, bool& damaged);
    // Opens m_path as well as it can: writable, read-only or not at all; the line that
    // tells how, or "" when all is well.
    std::string connect();
    void disconnect();
    // The store at path for reading only, when its folder or file cannot be written.
    Status openReadOnly(const std::string& path);
    Status prepareStatements();
    sqlite3_stmt* findRow(const std::string& key, Type type);
    void write(const std::string& key, Type type, const void* text, int size, long long number);
    // SQLite's result of one upsert, waiting at most waitMs for the write lock.
    int upsert(const std::string& key, Type type, const void* text, int size, long long number, int waitMs);
    void retryKept(int waitMs);
    void keep(const std::string& key, Type type, const void* text, int size, long long number);
    // Marks trouble as told; true the first time since open.
    bool firstTold(Trouble trouble);
    // Says once why key could not be written (SQLite's rc).
    void tell(const std::string& key, int rc);
    void pumpSharedStore();
    const Kept* kept(const std::string& key) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    std::string m_path;
    bool m_writable = false;
    std::map<std::string, Kept> m_kept;
    Trouble m_trouble = Trouble::None;
    // Troubles told since open (a bit each), and the one whose end is still to be told.
    unsigned m_told = 0;
    Trouble m_toldNow = Trouble::None;
    bool m_pumped = false;
    std::uint64_t m_scenes = 0;
};

} // namespace engine
