// Runs the real dutydrive program as a player would start it and collects what it prints.
// End-to-end tests use it with the shipped content and a fresh data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace dd {

struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> lines;   // standard output, one entry per line
    std::vector<std::string> errors;  // standard error, one entry per line

    bool Has(const std::string& line) const;          // an exact line
    bool HasPrefix(const std::string& prefix) const;  // some line starts with it
    // The values the script's `print field TARGET FIELD` lines printed, in order (TARGET without its quotes).
    std::vector<nlohmann::json> Fields(const std::string& target, const std::string& field) const;
    std::vector<glm::vec3> Vectors(const std::string& target, const std::string& field) const;  // Fields as x, y, z
};

// Runs the program with the arguments (no shell involved).
ProgramRun RunProgram(const std::vector<std::string>& arguments);

// Services' settings for a fresh data folder with no app-open ad (it would cover the game and stop game time while
// it shows).
inline constexpr const char* kNoAppOpen = R"({"direct": {"fill": {"appOpen": 0}}})";

// kNoAppOpen and the ad experiment off: no interstitial when a level is done either.
inline constexpr const char* kNoAppOpenNoExperiment =
    R"({"direct": {"fill": {"appOpen": 0}}, "remoteConfig": {"values": {"ExperimentAdsStrategy": false}}})";

// How PlayScript starts the program, beyond headless with its data folder and script.
struct PlayOptions {
    std::filesystem::path content{};  // the content folder; the program's own default when empty
    std::optional<int> level{};       // start in this level instead of at the splash
    std::string sdkSettings{};        // written as the data folder's sdk-settings.json when not empty
    std::vector<std::string> more{};  // further options, as given
};

// Plays `script` headless with the data folder `workDir`/data; the script file is written into `workDir`.
// The run takes seed 1 unless `more` names a "--seed", so a drive that needs luck fails every time, not now and then.
ProgramRun PlayScript(const std::filesystem::path& workDir, const std::string& script, const PlayOptions& options = {});

// Plays `script` headless from the start of level `level` of the shipped content with no app-open ad.
ProgramRun PlayLevel(const std::filesystem::path& workDir, int level, const std::string& script,
                     std::vector<std::string> more = {});

// Writes `text` into `dir`/`name` and returns the path.
std::filesystem::path WriteFile(const std::filesystem::path& dir, const std::string& name, const std::string& text);

}  // namespace dd
