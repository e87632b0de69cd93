// The dutydrive program: reads the command line, registers the game's types and runs the game,
// or checks the content folder with --validate-content.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <CLI/CLI.hpp>

#include "common/PlayerPrefsHandler.h"
#include "game/ContentRules.h"
#include "game/GameTypes.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/ContentValidator.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/shell/Application.h"
#include "platform/shell/RunServices.h"

namespace {

// The checks of the options' values, in one place. CLI11's own range checks print their limits with hundreds of
// digits and let "nan" and "inf" through.

// A time option must be a finite number.
const CLI::Validator Finite(
    [](std::string& text) {
        double value = 0.0;
        return CLI::detail::lexical_cast(text, value) && std::isfinite(value) ? std::string()
                                                                              : "not a finite number: " + text;
    },
    "FINITE");

// A finite number of seconds from `low` (excluded when `aboveLow`) to `high`; what is not a finite number is left to
// Finite, so it is refused once.
// `range` says it in words for the message.
CLI::Validator Seconds(double low, bool aboveLow, double high, const std::string& range) {
    return CLI::Validator(
        [=](std::string& text) {
            double value = 0.0;
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) return std::string();
            const bool inside = (aboveLow ? value > low : value >= low) && value <= high;
            return inside ? std::string() : "must be " + range + ", not " + text;
        },
        "SECONDS");
}

// The seed is a whole number that fits 32 bits: "-5" would wrap round, "5x" would be cut short.
std::optional<uint32_t> ParseSeed(const std::string& text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const CLI::Validator Seed(
    [](std::string& text) {
        return ParseSeed(text) ? std::string() : "must be a whole number from 0 to 4294967295, not " + text;
    },
    "SEED");

// The window size is WIDTHxHEIGHT in screen units, each a whole number within what a desktop can show.
constexpr int kMinWidth = 320, kMinHeight = 240, kMaxWidth = 7680, kMaxHeight = 4320;

std::optional<int> ParseWhole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = ParseWhole(std::string_view(text).substr(0, x));
    const auto height = ParseWhole(std::string_view(text).substr(x + 1));
    if (!width || !height || *width < kMinWidth || *width > kMaxWidth || *height < kMinHeight || *height > kMaxHeight)
        return std::nullopt;
    return std::pair{*width, *height};
}

const CLI::Validator WindowSize(
    [](std::string& text) {
        return ParseWindowSize(text)
                   ? std::string()
                   : "must be WIDTHxHEIGHT from " + std::to_string(kMinWidth) + "x" + std::to_string(kMinHeight) +
                         " to " + std::to_string(kMaxWidth) + "x" + std::to_string(kMaxHeight) + ", not " + text;
    },
    "WxH");

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Duty Drive: a driving-mission game"};
    dd::AppOptions options;
    bool validate = false;
    bool demo = false;
    int level = -1;
    std::string seedText;
    std::string windowText;
    cli.add_flag("--headless", options.headless, "run without window and audio device, with a virtual clock");
    cli.add_option("--fixed-dt", options.fixedDt, "seconds per frame (above 0, at most 1)")
        ->check(Finite & Seconds(0.0, true, 1.0, "a number of seconds above 0 and at most 1"));
    cli.add_option("--seed", seedText, "random seed (a whole number from 0 to 4294967295)")->check(Seed);
    cli.add_option("--window", windowText, "window size in screen units, WIDTHxHEIGHT (default 1280x720)")
        ->check(WindowSize);
    cli.add_option("--data-dir", options.dataDir, "folder for preferences and logs");
    cli.add_option("--content", options.contentDir, "the content folder");
    cli.add_option("--level", level, "start at this level (0-24)")->check(CLI::Range(0, 24));
    cli.add_option("--max-seconds", options.maxSeconds, "stop after this many seconds (0: no limit)")
        ->check(Finite & Seconds(0.0, false, std::numeric_limits<double>::max(), "a number of seconds, 0 or more"));
    cli.add_option("--script", options.script, "play a script of timed commands")->check(CLI::ExistingFile);
    cli.add_option("--record-audio", options.recordAudio,
                   "write the run's sound into this WAV file (on the run's clock) instead of playing it");
    cli.add_flag("--validate-content", validate, "check every content file and exit");
    cli.add_flag("--demo", demo, "play the demo scene (Scenes/Demo) instead of the game");
    CLI11_PARSE(cli, argc, argv);
    if (!seedText.empty()) options.seed = *ParseSeed(seedText);
    if (!windowText.empty()) std::tie(options.window.width, options.window.height) = *ParseWindowSize(windowText);

    dd::Log::AddSink([](std::string_view line) { std::cout << "log: " << line << std::endl; });
    dd::TypeRegistry registry;
    dd::RegisterGameTypes(registry);
    std::vector<dd::SceneEntry> scenes = {
        {std::string(dd::PlayerPrefsHandler::Splash), "Scenes/MySplash"},
        {std::string(dd::PlayerPrefsHandler::GamePlay), "Scenes/GamePlay"},
    };
    // The demo scene is optional content: build index 2 where its file is shipped.
    const dd::SceneEntry demoScene{"Demo", "Scenes/Demo"};
    if (options.contentDir.empty()) options.contentDir = dd::Application::DefaultContentDir();
    std::error_code ec;
    if (std::filesystem::exists(options.contentDir / (demoScene.resourcePath + ".json"), ec))
        scenes.push_back(demoScene);
    if (demo) options.firstScene = 2;

    if (validate) {
        dd::RunServices run(dd::RunDescription::WorldOver(&registry, options.contentDir));
        dd::ContentValidator validator(registry, scenes);
        dd::AddGameContentRules(validator);
        return validator.Run(std::cout) == 0 ? 0 : 1;
    }

    // Stops at once, before the outside services write into the data folder.
    if (std::string problem = dd::Application::PrepareFolders(options, scenes); !problem.empty()) {
        std::cerr << "dutydrive: " << problem << "\n";
        return 1;
    }
    dd::Application app(options, registry, scenes);
    if (!app.Open()) return 1;
    if (level >= 0) dd::PlayerPrefsHandler::currentLevel(level);
    return app.Run();
}
