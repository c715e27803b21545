#pragma once

#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The app's named values (bool, int, string by key) in "settings.sqlite" in the writable
// folder. Each write is its own transaction and is on disk when the call returns, so a
// killed process keeps every write it finished. A missing key, or one stored with another
// type, reads as the default. While closed, reads give defaults and writes are dropped.
// A write that finds the store locked by another process waits a few milliseconds at most;
// then it is kept (reads see it) and tried again each frame, on the next write and at close.
class SettingsStore {
public:
    static SettingsStore& getInstance();

    // Opens or creates the store in dir, making the folder if need be. A damaged store is
    // moved aside and made afresh; one that cannot be written is opened for reading, and
    // each write then fails with a log line. False, with a log line, only when no store
    // can be had.
    bool open(const std::string& dir);
    // The files of the store in dir: the database, then SQLite's log and index beside it.
    static std::vector<std::string> filesIn(const std::string& dir);
    // A store in memory only, gone at close: for runs that write thousands of values a
    // second and keep none, as fuzzing does. False, with a log line, when none can be had.
    bool openInMemory();
    void close();
    bool isOpen() const { return m_db != nullptr; }

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Tries the writes kept while the store was busy, waiting for no lock; the frame loop
    // calls it for the shared store.
    void writeKept() { retryKept(0); }
    std::size_t keptCount() const { return m_kept.size(); }

    SettingsStore() = default;
    ~SettingsStore() { close(); }
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    enum class Type { Bool, Int, String };
    struct Kept {
        Type type;
        std::string text;
        long long number = 0;
    };

    // The empty string when the store at path is usable, else why it is not; damaged tells
    // whether the file itself is at fault.
    std::string openAt(const std::string& path, bool& damaged);
    // The store at path for reading only, when its folder or file cannot be written.
    std::string openReadOnly(const std::string& path);
    std::string prepareStatements();
    sqlite3_stmt* findRow(const std::string& key, Type type);
    bool write(const std::string& key, Type type, const void* text, int size, long long number);
    // SQLite's result of one upsert, waiting at most waitMs for the write lock.
    int upsert(const std::string& key, Type type, const void* text, int size, long long number, int waitMs);
    void retryKept(int waitMs);
    const Kept* kept(const std::string& key) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    std::map<std::string, Kept> m_kept;
    bool m_toldBusy = false;
    bool m_pumped = false;
};

} // namespace engine
