// One settings write, as the game makes it, and the same statement on a bare connection
// with synchronous=NORMAL and FULL, which is what decided the store's setting.
#include "engine/services/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// mkdtemp fills in the X's in place, so the template has to be a writable array. An empty result
// means no directory was made, which both benchmarks test for.
std::string makeTempDir() {
    char tmpl[] = "/tmp/settings-bench-XXXXXX";
    return mkdtemp(tmpl) ? tmpl : "";
}

void BM_SetIntegerForKey(benchmark::State& state) {
    std::string dir = makeTempDir();
    engine::SettingsStore store;
    if (dir.empty() || !store.open(dir)) {
        state.SkipWithError("cannot open a store");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // The value grows with each pass, so no pass writes the number already stored.
        store.setIntegerForKey("adData", ++i);
    }
    // Closed before its directory is deleted, and outside the timed loop.
    store.close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetIntegerForKey)->Repetitions(5)->ReportAggregatesOnly(true);

// Arg 1 is synchronous=NORMAL, 2 is FULL.
void BM_RawUpsert(benchmark::State& state) {
    std::string dir = makeTempDir();
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::string pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=" + std::to_string(state.range(0)) +
                          "; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                          "value NOT NULL) WITHOUT ROWID;";
    // The chain stops at the first failure, so db can still be null at the cleanup; sqlite3_close
    // accepts null. The plain CREATE TABLE works because each run gets a new directory.
    if (dir.empty() || sqlite3_open((dir + "/settings.sqlite").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO settings (key, type, value) VALUES ('adData', 1, ?1) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot set up the database");
        sqlite3_close(db);
        return;
    }
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int(stmt, 1, ++i);
        // No transaction is open, so each step commits by itself and the commit is part of the
        // measured time. The first pass inserts; later ones take the conflict branch and update
        // that one row.
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            state.SkipWithError("write failed");
            break;
        }
        sqlite3_reset(stmt);
    }
    // The statement goes first, because sqlite3_close refuses with SQLITE_BUSY while one is still
    // open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RawUpsert)->Arg(1)->Arg(2)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
