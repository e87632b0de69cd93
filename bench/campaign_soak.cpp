// The campaign soak: the headless program plays all 25 levels in a row, ten times over, as a player plays them. Each
// level is driven by its route (tests/level/LevelRoutes.h: keys, axes and presses through the script runner, from
// the same moment after the level's start as the level tests); a level without a route is completed by its level
// script, and counted. Its popup is then played through: the free card, NEXT, the rate-us prompt's LATER and the
// campaign-complete panel's button when they show, and CONTINUE into the next level. Resident memory is sampled after
// each loop; the first loop fills the template caches, so growth is measured over the loops after it.
// Goal: under 1 MB growth per loop. Run: build/bench/campaign_soak (one iteration, a few minutes).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "common/PlayerPrefsHandler.h"
#include "level/GamePlayManager.h"
#include "level/LevelRoutes.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/shell/Application.h"
#include "platform/shell/ScriptRunner.h"
#include "vehicle/VehicleControl.h"

namespace {

using bench::kFrame;
using bench::Types;
constexpr int kLoops = 10;
constexpr double kMostSecondsToWait = 60.0;  // for a level to start or its popup to open
const std::string kPopup = "/GameplayUI/LevelComplete";

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The program as `dutydrive --headless` runs it from a fresh install, with a script runner to play it.
struct Player {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "dd-campaign-soak";
    std::unique_ptr<dd::Application> app;
    std::unique_ptr<dd::ScriptRunner> runner;
    std::ostringstream out;  // what the runner prints; emptied before each command
    double routeDelay = 0;   // seconds from a level's start to its route's first input

    Player() {
        app = bench::OpenProgram(data, [&](dd::AppOptions&) {
            std::ofstream(data / "sdk-settings.json") << R"({"direct": {"fill": {"appOpen": 0}}})";
        });
        if (!app) return;
        runner = std::make_unique<dd::ScriptRunner>(app->world(), Types(), out, kFrame, [this] {
            app->Step();
            return true;
        });
        app->world().LoadSceneNow(0);
        // The level tests start a route kLevelStarted after the program's start: the same delay after the level's.
        const double started = WaitFor([] { return Playing(); });
        routeDelay = std::max(0.0, std::stod(std::string(dd::kLevelStarted).substr(5)) - started);
    }
    ~Player() {
        runner.reset();
        dd::Input::Reset();
        app.reset();
        std::filesystem::remove_all(data);
    }
    static dd::GamePlayManager* Flow() { return dd::GamePlayManager::Instance.Get(); }
    static bool Playing() { return Flow() && Flow()->IsGameReadyToPlay() && Flow()->currentVehicle; }
    // Steps frames until `done` or kMostSecondsToWait; the seconds it took, or a negative number on a time-out.
    template <class F>
    double WaitFor(F done) {
        for (double t = 0; t < kMostSecondsToWait; t += kFrame) {
            if (done()) return t;
            app->Step();
        }
        return -1.0;
    }
    // Plays script lines; false when one of them failed (an "error:" line).
    bool Play(const std::string& script) {
        out.str("");
        runner->Run(script);
        return out.str().find("error: ") == std::string::npos;
    }
    bool Active(const std::string& path) {
        out.str("");
        runner->RunLine("print active " + path, 0);
        return out.str().find(" true") != std::string::npos;
    }
    // As a player leaves the popup: the free card, NEXT, then CONTINUE, closing what covers the buttons first.
    bool LeaveThePopup() {
        if (WaitFor([this] { return Active(kPopup); }) < 0) return false;
        if (Active(kPopup + "/RateUs/Panel") && !Play("press " + kPopup + "/RateUs/Panel/Box/Later\nwait 1\n"))
            return false;
        if (Active(kPopup + "/CampaignComplete") && !Play("press " + kPopup + "/CampaignComplete/Box/Ok\nwait 1\n"))
            return false;
        return Play("press " + kPopup + "/CardsGame/Cards/Card0\nwait 3\npress " + kPopup +
                    "/CardsGame/Next\nwait 1\npress " + kPopup + "/Container/Continue\n");
    }
};

struct Tally {
    int played = 0, withoutRoute = 0, notCompleted = 0, stuck = 0;
};

// One level from its start to the next level's start.
void PlayLevel(Player& player, Tally& tally) {
    const int level = dd::PlayerPrefsHandler::currentLevel();
    const dd::LevelRoute* route = dd::RouteOf(level);
    player.Play("wait " + std::to_string(player.routeDelay) + "\n");
    if (route) player.Play(route->keys);
    else {
        ++tally.withoutRoute;
        player.Play("call @LevelBasedParams LevelComplete 0\n");
    }
    ++tally.played;
    if (!Player::Flow()->IsLevelCompleted()) {
        ++tally.notCompleted;
        player.Play("print field @LevelBasedParams currentTaskNo\nprint field @GamePlayManager currentVehicle\n");
        std::cerr << "level " << level << ": its route did not complete it; at its end:\n" << player.out.str();
        player.Play("call @LevelBasedParams LevelComplete 0\n");  // so that the soak goes on
    }
    if (!player.LeaveThePopup() || player.WaitFor([] { return Player::Playing(); }) < 0) {
        ++tally.stuck;
        std::cerr << "level " << level << ": its popup or the next level's start never came\n" << player.out.str();
    }
}

void BM_CampaignSoak(benchmark::State& state) {
    for (auto _ : state) {
        Player player;
        if (!Player::Playing()) {
            state.SkipWithError("the first level does not start");
            return;
        }
        Tally tally;
        std::vector<double> resident;
        // A loop ends where the campaign starts again at level 0 (after level 24, or after the last level present).
        for (int loop = 0; loop < kLoops && tally.stuck == 0; ++loop) {
            do PlayLevel(player, tally);
            while (dd::PlayerPrefsHandler::currentLevel() != 0 && tally.stuck == 0);
            resident.push_back(ResidentMegabytes());
            std::cerr << "loop " << loop << ": " << tally.played << " levels played, resident " << resident.back()
                      << " MB\n";
        }
        if (tally.stuck > 0) state.SkipWithError("a level's popup or the next level's start never came");
        state.counters["levels_played"] = tally.played;
        state.counters["levels_without_route"] = tally.withoutRoute;
        state.counters["routes_not_completing"] = tally.notCompleted;
        state.counters["rss_first_loop_MB"] = resident.front();
        state.counters["rss_last_loop_MB"] = resident.back();
        state.counters["growth_per_loop_MB"] =
            resident.size() > 1 ? (resident.back() - resident.front()) / static_cast<double>(resident.size() - 1) : 0.0;
    }
}
BENCHMARK(BM_CampaignSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
