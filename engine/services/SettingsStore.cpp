#include "engine/services/SettingsStore.h"

#include "engine/core/Director.h"
#include "engine/services/EventLog.h"
#include "engine/services/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <sys/statvfs.h>

namespace engine {

namespace {
constexpr const char* kFileName = "settings.sqlite";
// Beside the database in WAL mode.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm"};
// Compared as text with the schema of an existing file: anything else there is not ours.
constexpr const char* kCreateTable = "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
                                     "type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

// WAL with synchronous=NORMAL: a commit is written to the WAL file (in the kernel's page
// cache) before the call returns, so it survives SIGKILL of the process; only an OS crash
// or power cut can roll back the newest commits, and the WAL checksums keep the file
// whole even then. FULL would add an fsync to every write, which costs milliseconds on an
// ordinary disk against a budget of 50 microseconds.
constexpr const char* kPragmas = "PRAGMA synchronous=NORMAL;";
// Opening may wait a while for another process that holds the file (it runs once, at launch).
constexpr int kOpenBusyMs = 2000;
// A write runs inside a frame, so it waits no longer than this for another process's lock
// before it is kept for later; closing waits as long as opening.
constexpr int kWriteBusyMs = 3;

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// What SQLite itself calls damage. A full disk, a read-only folder or a lock held by
// another process give other codes, and the file in them is sound.
bool isDamage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Whether the disk that holds path has next to no room left.
bool nearlyFull(const char* path) {
    if (!path || !*path) {
        return false;
    }
    std::string folder = std::filesystem::path(path).parent_path().string();
    struct statvfs disk {};
    return ::statvfs(folder.empty() ? "." : folder.c_str(), &disk) == 0 &&
           static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < 64 * 1024;
}

// Whether SQLite's last failure on db came from a full disk. That often shows as "disk I/O
// error" (the write under it failed with ENOSPC, or SQLite no longer knows why), so the
// system's error and the room left on the disk decide it.
bool diskFull(sqlite3* db) {
    int code = sqlite3_extended_errcode(db) & 0xff;
    int error = sqlite3_system_errno(db);
    bool system = code == SQLITE_IOERR || code == SQLITE_CANTOPEN;
    return code == SQLITE_FULL ||
           (system && (error == ENOSPC || error == EDQUOT || nearlyFull(sqlite3_db_filename(db, "main"))));
}

// SQLite's reason for the last failure on db.
std::string describe(sqlite3* db) {
    return diskFull(db) ? "the disk is full" : sqlite3_errmsg(db);
}

// One column of one row, or "" with the reason in error and SQLite's code in code.
std::string queryText(sqlite3* db, const char* sql, std::string& error, int* code = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = describe(db);
        if (code) {
            *code = sqlite3_extended_errcode(db);
        }
        return out;
    }
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(stmt, 0)) {
            out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
        }
    } else if (rc != SQLITE_DONE) {
        error = describe(db);
        if (code) {
            *code = sqlite3_extended_errcode(db);
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

// A file: URI for path, so that SQLite takes URI parameters after it.
std::string fileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// Renames the store and its WAL files out of the way; the new name, or "" if it failed.
std::string moveAside(const std::string& path) {
    std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 2; exists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        return {};
    }
    for (const char* suffix : kSideSuffixes) {
        if (exists(path + suffix)) {
            std::filesystem::rename(path + suffix, aside + suffix, ec);
            std::filesystem::remove(path + suffix, ec);
        }
    }
    return aside;
}
} // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore* instance = new SettingsStore();
    return *instance;
}

Status SettingsStore::openAt(const std::string& path, bool& damaged) {
    damaged = false;
    // The reason, and whether SQLite's code for it says the file is damaged.
    auto failed = [&damaged](std::string why, int code) {
        damaged = isDamage(code);
        return Status::failure(std::move(why));
    };
    int rc = sqlite3_open_v2(path.c_str(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        return failed(m_db ? describe(m_db) : sqlite3_errstr(rc), rc);
    }
    // Another process may hold the file for a moment; that is no damage.
    sqlite3_busy_timeout(m_db, kOpenBusyMs);
    // Checked before anything is changed, so that a file moved aside is as it was found.
    // The first statement that reads the file is where a file that is no database shows.
    std::string error;
    int code = SQLITE_OK;
    std::string check = queryText(m_db, "PRAGMA quick_check", error, &code);
    if (!error.empty()) {
        return failed(error, code);
    }
    if (check != "ok") {
        damaged = true;
        return Status::failure("failed its check: " + check);
    }
    std::string objects = queryText(m_db, "SELECT count(*) FROM sqlite_master", error, &code);
    if (!error.empty()) {
        return failed(error, code);
    }
    bool fresh = objects == "0";
    if (!fresh) {
        std::string sql = queryText(
            m_db, "SELECT sql FROM sqlite_master WHERE type='table' AND name='settings'", error, &code);
        if (!error.empty()) {
            return failed(error, code);
        }
        if (objects != "1" || sql != kCreateTable) {
            // A sound database, but not ours: as good as damaged for this store.
            damaged = true;
            return Status::failure("has another schema");
        }
    }
    if (queryText(m_db, "PRAGMA journal_mode=WAL", error, &code) != "wal") {
        return error.empty() ? Status::failure("cannot use a write-ahead log") : failed(error, code);
    }
    if (sqlite3_exec(m_db, kPragmas, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed(describe(m_db), sqlite3_extended_errcode(m_db));
    }
    if (fresh) {
        if (sqlite3_exec(m_db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return failed(describe(m_db), sqlite3_extended_errcode(m_db));
        }
    }
    Status prepared = prepareStatements();
    return prepared ? prepared : failed(prepared.message(), sqlite3_extended_errcode(m_db));
}

Status SettingsStore::prepareStatements() {
    if (sqlite3_prepare_v3(m_db, "SELECT value FROM settings WHERE key = ?1 AND type = ?2", -1,
                           SQLITE_PREPARE_PERSISTENT, &m_select, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(m_db,
                           "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr) != SQLITE_OK) {
        return Status::failure(describe(m_db));
    }
    return Status::success();
}

Status SettingsStore::openReadOnly(const std::string& path) {
    // Read-only, the store's log is read through its shared-memory file, which a writer
    // that ended without closing leaves behind. Without a log, "immutable" opens it with
    // no shared-memory file at all: nothing can change it while its folder is read-only.
    std::error_code ec;
    bool log = std::filesystem::file_size(path + "-wal", ec) > 0 && !ec;
    std::string error;
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        if (log && std::string(mode) == "?immutable=1") {
            break; // it would read the store without its newest writes
        }
        disconnect();
        std::string uri = fileUri(path) + mode;
        int rc = sqlite3_open_v2(uri.c_str(), &m_db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            error = m_db ? describe(m_db) : sqlite3_errstr(rc);
            continue;
        }
        error.clear();
        std::string check = queryText(m_db, "PRAGMA quick_check", error);
        if (check != "ok") {
            error = error.empty() ? "failed its check: " + check : error;
            continue;
        }
        if (queryText(m_db, "SELECT sql FROM sqlite_master WHERE type='table' AND name='settings'", error) !=
            kCreateTable) {
            error = error.empty() ? "has another schema" : error;
            continue;
        }
        // The upsert is prepared too, so that each write fails in the usual place, with its line.
        return prepareStatements();
    }
    return Status::failure(error);
}

std::vector<std::string> SettingsStore::filesIn(const std::string& dir) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += kFileName;
    std::vector<std::string> files{path};
    for (const char* suffix : kSideSuffixes) {
        files.push_back(path + suffix);
    }
    return files;
}

std::string SettingsStore::connect() {
    const std::string store = "settings: " + m_path;
    const std::string inMemory = "; settings are kept in memory only";
    bool existed = exists(m_path);
    bool damaged = false;
    Status opened = openAt(m_path, damaged);
    if (opened) {
        // SQLite falls back to reading a file it may not write, and says nothing.
        m_writable = sqlite3_db_readonly(m_db, "main") != 1;
        return m_writable ? std::string()
                          : store + " cannot be written; it is read, and changes are not kept";
    }
    const std::string& error = opened.message();
    disconnect();
    if (!existed) {
        return "settings: cannot create " + m_path + " (" + error + ")" + inMemory;
    }
    // A sound store that cannot be written (a read-only folder, a full disk where its log
    // files cannot be made) is read as it is; only damage is moved aside.
    if (!damaged) {
        if (openReadOnly(m_path)) {
            return store + " cannot be written (" + error + "); it is read, and changes are not kept";
        }
        disconnect();
        return store + " cannot be opened (" + error + ")" + inMemory;
    }
    std::string aside = moveAside(m_path);
    if (aside.empty()) {
        return store + " is damaged (" + error + ") and cannot be moved aside" + inMemory;
    }
    Status again = openAt(m_path, damaged);
    if (!again) {
        disconnect();
        return store + " was damaged (" + error + "), moved to " + aside +
               ", and a new store cannot be made (" + again.message() + ")" + inMemory;
    }
    m_writable = true;
    return store + " was damaged (" + error + "); moved to " + aside + " and made afresh";
}

bool SettingsStore::open(const std::string& dir) {
    close();
    m_path = filesIn(dir).front();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string connected = connect();
    if (!connected.empty()) {
        Log::print("%s", connected.c_str());
    }
    if (!m_writable) {
        // Said by the line above: writes are kept without trying the file.
        m_trouble = Trouble::Unwritable;
        firstTold(Trouble::Unwritable);
        m_toldNow = Trouble::Unwritable;
    }
    return m_db != nullptr;
}

bool SettingsStore::openInMemory() {
    close();
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK ||
        sqlite3_exec(m_db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK || !prepareStatements()) {
        Log::print("settings: no store in memory (%s)", m_db ? sqlite3_errmsg(m_db) : "out of memory");
        disconnect();
        return false;
    }
    m_writable = true;
    return true;
}

void SettingsStore::disconnect() {
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    m_select = nullptr;
    m_upsert = nullptr;
    // Closing the last connection checkpoints the WAL into the main file.
    sqlite3_close(m_db);
    m_db = nullptr;
    m_writable = false;
}

std::vector<std::string> SettingsStore::close() {
    std::vector<std::string> lost;
    if (!m_kept.empty()) {
        writeKept();
        retryKept(kOpenBusyMs);
    }
    if (!m_kept.empty()) {
        std::string keys;
        for (const auto& [key, value] : m_kept) {
            keys += (keys.empty() ? "" : ", ") + key;
            lost.push_back(key);
        }
        const char* why = m_trouble == Trouble::Busy   ? "the store stayed busy"
                          : m_trouble == Trouble::Full ? "the disk stayed full"
                                                       : "the store could not be written";
        Log::print("settings: %s; %zu kept writes are lost (%s)", why, m_kept.size(), keys.c_str());
        m_kept.clear();
    }
    disconnect();
    m_path.clear();
    m_trouble = Trouble::None;
    m_told = 0;
    m_toldNow = Trouble::None;
    return lost;
}

sqlite3_stmt* SettingsStore::findRow(const std::string& key, Type type) {
    if (!m_db) {
        return nullptr;
    }
    sqlite3_reset(m_select);
    sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_select, 2, static_cast<int>(type));
    if (sqlite3_step(m_select) != SQLITE_ROW) {
        sqlite3_reset(m_select);
        return nullptr;
    }
    return m_select;
}

const SettingsStore::Kept* SettingsStore::kept(const std::string& key) const {
    auto it = m_kept.find(key);
    return it == m_kept.end() ? nullptr : &it->second;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    if (const Kept* k = kept(key)) {
        return k->type == Type::Bool ? k->number != 0 : defaultValue;
    }
    bool value = defaultValue;
    if (sqlite3_stmt* row = findRow(key, Type::Bool)) {
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
            value = sqlite3_column_int64(row, 0) != 0;
        }
        sqlite3_reset(row);
    }
    return value;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    if (const Kept* k = kept(key)) {
        return k->type == Type::Int ? static_cast<int>(k->number) : defaultValue;
    }
    int value = defaultValue;
    if (sqlite3_stmt* row = findRow(key, Type::Int)) {
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
            value = sqlite3_column_int(row, 0);
        }
        sqlite3_reset(row);
    }
    return value;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    if (const Kept* k = kept(key)) {
        return k->type == Type::String ? k->text : defaultValue;
    }
    std::string value = defaultValue;
    if (sqlite3_stmt* row = findRow(key, Type::String)) {
        if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(row, 0);
            value.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(row, 0));
        }
        sqlite3_reset(row);
    }
    return value;
}

int SettingsStore::upsert(const std::string& key, Type type, const void* text, int size, long long number,
                          int waitMs) {
    sqlite3_busy_timeout(m_db, waitMs);
    sqlite3_reset(m_upsert);
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_upsert, 2, static_cast<int>(type));
    if (text) {
        sqlite3_bind_text(m_upsert, 3, static_cast<const char*>(text), size, SQLITE_STATIC);
    } else {
        sqlite3_bind_int64(m_upsert, 3, number);
    }
    int rc = sqlite3_step(m_upsert);
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
    return rc;
}

void SettingsStore::retryKept(int waitMs) {
    if (!m_writable) {
        return;
    }
    while (!m_kept.empty()) {
        auto it = m_kept.begin();
        const Kept& k = it->second;
        bool isText = k.type == Type::String;
        int rc = upsert(it->first, k.type, isText ? k.text.data() : nullptr, static_cast<int>(k.text.size()),
                        k.number, waitMs);
        if (rc != SQLITE_DONE) {
            tell(it->first, rc);
            return;
        }
        m_kept.erase(it);
    }
    m_trouble = Trouble::None;
    if (m_toldNow != Trouble::None) {
        Log::print(m_toldNow == Trouble::Busy
                       ? "settings: the store is free again; the kept writes are written"
                       : "settings: the kept writes are written");
        m_toldNow = Trouble::None;
    }
}

void SettingsStore::writeKept() {
    if (m_kept.empty()) {
        return;
    }
    if (!m_writable && !m_path.empty()) {
        // The store could not be written when it was opened: it may be now (room again).
        // Only success is news: a try that fails again says nothing.
        disconnect();
        std::string connected = connect();
        if (m_writable && !connected.empty()) {
            Log::print("%s", connected.c_str());
        }
    }
    retryKept(0);
}

bool SettingsStore::firstTold(Trouble trouble) {
    unsigned bit = 1u << unsigned(trouble);
    bool first = (m_told & bit) == 0;
    m_told |= bit;
    return first;
}

void SettingsStore::tell(const std::string& key, int rc) {
    int code = rc & 0xff;
    m_trouble = code == SQLITE_BUSY || code == SQLITE_LOCKED ? Trouble::Busy
                : diskFull(m_db)                             ? Trouble::Full
                                                             : Trouble::Failing;
    if (!firstTold(m_trouble)) {
        return;
    }
    m_toldNow = m_trouble;
    if (m_trouble == Trouble::Busy) {
        Log::print(
            "settings: the store is busy (another process holds its lock); writes are kept and tried again");
    } else {
        Log::print("settings: cannot write %s (%s); values are kept in memory and written when the store can "
                   "take them",
                   key.c_str(), describe(m_db).c_str());
    }
}

void SettingsStore::keep(const std::string& key, Type type, const void* text, int size, long long number) {
    if (m_kept.empty()) {
        // The next scene change from here on writes them through.
        m_scenes = Director::getInstance().getSceneChanges();
    }
    Kept& k = m_kept[key];
    k.type = type;
    k.text = text ? std::string(static_cast<const char*>(text), static_cast<std::size_t>(size)) : "";
    k.number = number;
    if (!m_pumped && this == &getInstance()) {
        m_pumped = true;
        Director::getInstance().addServicePump([this] { pumpSharedStore(); });
    }
}

void SettingsStore::pumpSharedStore() {
    if (m_kept.empty()) {
        return;
    }
    // A lock is retried each frame, as it costs nothing to find it still held; anything
    // else waits for the next scene.
    std::uint64_t scenes = Director::getInstance().getSceneChanges();
    if (m_trouble == Trouble::Busy || scenes != m_scenes) {
        m_scenes = scenes;
        writeKept();
    }
}

void SettingsStore::write(const std::string& key, Type type, const void* text, int size, long long number) {
    // Kept writes go first, so that an older value never lands over this one.
    if (!m_kept.empty()) {
        retryKept(kWriteBusyMs);
    }
    if (m_kept.empty() && m_writable) {
        int rc = upsert(key, type, text, size, number, kWriteBusyMs);
        if (rc == SQLITE_DONE) {
            return;
        }
        tell(key, rc);
    } else if (m_path.empty() && !m_writable && firstTold(Trouble::Unwritable)) {
        m_trouble = Trouble::Unwritable;
        Log::print("settings: no store is open; values are kept in memory only");
    }
    keep(key, type, text, size, number);
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    write(key, Type::Bool, nullptr, 0, value ? 1 : 0);
    EventLog::getInstance().emit("setting", {{"key", key}, {"value", value}});
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    write(key, Type::Int, nullptr, 0, value);
    EventLog::getInstance().emit("setting", {{"key", key}, {"value", value}});
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    write(key, Type::String, value.data(), static_cast<int>(value.size()), 0);
    EventLog::getInstance().emit("setting", {{"key", key}, {"value", value}});
}

} // namespace engine
