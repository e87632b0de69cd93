// What a program run prints once the level it played (by its stored number) is completed or failed, checked the same
// way by every test that plays a level to its end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/PlayerPrefsHandler.h"
#include "support/Program.h"

namespace dd {

inline std::string ProgressionLine(const char* outcome, int stored) {
    return R"(event: Analytics LogEvent {"name":")" + std::string(outcome) + "_" + std::to_string(stored + 1) + "\"";
}

// Completed: its completion reported, no failure, and the next level stored.
inline void ExpectCompleted(const ProgramRun& run, int stored) {
    EXPECT_FALSE(run.HasPrefix(ProgressionLine("FailLevel", stored)));
    EXPECT_TRUE(run.Has(ProgressionLine("CompleteLevel", stored) + "}"));
    EXPECT_TRUE(run.Has("pref currentLevel " + std::to_string((stored + 1) % PlayerPrefsHandler::TotalLevels)));
}

// Failed: its failure reported, no completion, the failed popup shown, and the level still stored.
inline void ExpectFailed(const ProgramRun& run, int stored) {
    EXPECT_TRUE(run.Has(ProgressionLine("FailLevel", stored) + "}"));
    EXPECT_FALSE(run.HasPrefix(ProgressionLine("CompleteLevel", stored)));
    EXPECT_TRUE(run.Has("active /GameplayUI/LevelFail true"));
    EXPECT_TRUE(run.Has("pref currentLevel " + std::to_string(stored)));
}

}  // namespace dd
