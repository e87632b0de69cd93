// Cost of one preference write (a committed SQLite upsert) and one read (a map lookup).
// The store lives in a fresh temporary folder, removed afterwards.
// Target: a write under 50 us median on a desktop; run with --benchmark_repetitions=5.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
