// Cost of one preference write (a committed SQLite upsert) and one read (a map lookup), and the same upsert on
// a bare SQLite database of the store's table and settings (its peer). Each lives in a fresh temporary folder,
// removed afterwards.
// Target: a write under 50 us median on a desktop; run with --benchmark_repetitions=5.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sqlite3.h>

#include "platform/engine/prefs/PrefsStore.h"

namespace {

std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dd-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void BM_PrefsSetInt(benchmark::State& state) {
    const auto dir = MakeTempDir();
    {
        auto store = dd::PrefsStore::Open(dir / "prefs.db");
        int value = 0;
        for (auto _ : state) store->SetInt("Coins", ++value);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetInt);

void BM_BareSqliteUpsert(benchmark::State& state) {
    const auto dir = MakeTempDir();
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_open((dir / "bare.db").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr, nullptr,
                     nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &upsert, nullptr) !=
            SQLITE_OK) {
        state.SkipWithError("cannot set up the bare database");
    } else {
        int value = 0;
        for (auto _ : state) {
            sqlite3_bind_text(upsert, 1, "Coins", -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, ++value);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BareSqliteUpsert);

void BM_PrefsGetInt(benchmark::State& state) {
    const auto dir = MakeTempDir();
    {
        auto store = dd::PrefsStore::Open(dir / "prefs.db");
        for (int i = 0; i < 200; ++i) store->SetInt("key" + std::to_string(i), i);
        store->SetInt("Coins", 1000);
        for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Coins"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
