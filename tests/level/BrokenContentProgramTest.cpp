// Content that breaks what the level flow and the garage take for granted: the content check reports each
// fault, and the game, given the same content, plays on with the faulty item skipped and one log line.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

using json = nlohmann::json;

// The first component entry of `type` on the root of an object file.
json& ComponentOf(json& file, const std::string& type) {
    for (json& component : file["components"])
        if (component["type"] == type) return component;
    throw std::runtime_error("no " + type);
}

// A copy of the program's content in `dir`/content, for one case to break.
std::filesystem::path CopyShippedContent(const TempDir& dir) {
    const auto content = dir.Path() / "content";
    std::filesystem::copy(std::filesystem::path(DD_PROGRAM).parent_path() / "content", content,
                          std::filesystem::copy_options::recursive);
    return content;
}

// Reads a content file, lets `edit` change it and writes it back.
void EditJson(const std::filesystem::path& file, const std::function<void(json&)>& edit) {
    json document = json::parse(std::ifstream(file));
    edit(document);
    std::ofstream(file) << document.dump(1);
}

struct Case {
    const char* what;
    const char* file;                 // under the content folder
    std::function<void(json&)> edit;  // null: the file is cut short instead
    const char* checkLine;            // what --validate-content reports
    const char* gameLine;             // what the game logs when it meets the fault
};

const Case kCases[] = {
    {"a task number past the tasks", "Levels/Level0.json",
     [](json& f) { ComponentOf(f, "LevelBasedParams")["currentTaskNo"] = 99; },
     "log: content: Levels/Level0: currentTaskNo 99 is not one of its tasks",
     "log: LevelBasedParams: task 99 is not one of the level's "},
    {"a negative task number", "Levels/Level0.json",
     [](json& f) { ComponentOf(f, "LevelBasedParams")["currentTaskNo"] = -1; },
     "log: content: Levels/Level0: currentTaskNo -1 is not one of its tasks",
     "log: LevelBasedParams: task -1 is not one of the level's "},
    {"a vehicle id past the stores", "Players/PoliceCar.json",
     [](json& f) { ComponentOf(f, "VehicleCustomization")["defaultId"] = 99; },
     "log: content: Players/PoliceCar: defaultId 99 is not a vehicle id (0 to 8)",
     "log: VehicleCustomization on \"PoliceCar (Clone)\": vehicle 99 is not a store of the garage catalogue"},
    {"a negative vehicle id", "Players/PoliceCar.json",
     [](json& f) { ComponentOf(f, "VehicleCustomization")["defaultId"] = -1; },
     "log: content: Players/PoliceCar: defaultId -1 is not a vehicle id (0 to 8)",
     "log: VehicleCustomization on \"PoliceCar (Clone)\": vehicle -1 is not a store of the garage catalogue"},
    {"no wheel mount points", "Players/PoliceCar.json",
     [](json& f) { ComponentOf(f, "VehicleCustomization")["wheelsPoints"] = json::array(); },
     "log: content: Players/PoliceCar: no wheel mount points (wheelsPoints)",
     "log: VehicleCustomization on \"PoliceCar (Clone)\": vehicle 1 has no wheel mount points"},
    {"fewer wheel rotations than mount points", "Players/PoliceCar.json",
     [](json& f) {
         ComponentOf(f, "VehicleCustomization")["wheelsRotation"] = json::array({{0, 0, 0}});
     },
     "log: content: Players/PoliceCar: fewer wheelsRotation entries than wheelsPoints",
     "log: VehicleCustomization on \"PoliceCar (Clone)\": vehicle 1 has fewer wheel rotations than mount points"},
    {"a wheel model that is null", "Garage/Inventory.json",
     [](json& f) { f["vehicleStores"][1]["tirePrefabs"][0] = nullptr; },
     "log: content: Garage/Inventory store 1: wheel model 0 is missing",
     "log: VehicleCustomization on \"PoliceCar (Clone)\": vehicle 1 has no wheel model for this set"},
    {"fewer paints than colour items", "Garage/Inventory.json",
     [](json& f) { f["vehicleStores"][1]["textures"] = json::array(); },
     "log: content: Garage/Inventory store 1 shop 0: fewer textures than items",
     "log: VehicleCustomization on \"PoliceCar (Clone)\": vehicle 1 has no paint 0"},
    {"fewer wheel models than wheel items", "Garage/Inventory.json",
     [](json& f) { f["vehicleStores"][1]["tirePrefabs"] = json::array(); },
     "log: content: Garage/Inventory store 1 shop 2: fewer wheel models than items",
     "log: VehicleCustomization on \"PoliceCar (Clone)\": vehicle 1 has no wheel set 0"},
    {"a font cut short", "Fonts/DejaVuSans.ttf", nullptr, "log: content: Fonts/DejaVuSans: not a usable font",
     "log: content: font "},
};

TEST(BrokenContentProgramTest, TheCheckReportsEachFaultAndTheGamePlaysOnWithoutTheItem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto content = CopyShippedContent(dir);
        const auto file = content / c.file;
        if (c.edit) EditJson(file, c.edit);
        else std::filesystem::resize_file(file, std::filesystem::file_size(file) / 3);
        const ProgramRun check = RunProgram({"--validate-content", "--content", content.string()});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_TRUE(check.Has(c.checkLine));

        const ProgramRun game = PlayScript(
            dir.Path(), "wait 5\nprint scene\nprint field @GamePlayManager gameStartFlag\n", {.content = content});
        EXPECT_EQ(game.exitCode, 0);
        EXPECT_TRUE(game.HasPrefix(c.gameLine));
        EXPECT_TRUE(game.Has("scene 1 GamePlay"));
        EXPECT_TRUE(game.Has("field @GamePlayManager gameStartFlag true"));
    }
}

// Templates found again by name at run time (worn wheel models, the garage's preview copies): a name that contains
// another's would find the wrong copy, so the check names it.
TEST(BrokenContentProgramTest, TheCheckNamesTemplatesWhoseNameContainsAnothers) {
    struct NameCase {
        const char* what;
        const char* file;
        const char* name;  // the template's new name
        const char* checkLine;
    };
    const NameCase cases[] = {
        {"a wheel model", "Garage/Wheels/PoliceCar/PoliceWheelSport.json", "PoliceWheelSteelSport",
         "log: content: Garage/Inventory store 1: wheel model \"PoliceWheelSteelSport\" contains the name "
         "\"PoliceWheelSteel\""},
        {"a garage preview", "Garage/Previews/TaxiPreview.json", "TruckPreviewTaxi",
         "log: content: Garage/Inventory: garage preview \"TruckPreviewTaxi\" contains the name \"TruckPreview\""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto content = CopyShippedContent(dir);
        EditJson(content / c.file, [&](json& document) { document["name"] = c.name; });
        const ProgramRun check = RunProgram({"--validate-content", "--content", content.string()});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_TRUE(check.Has(c.checkLine));
    }
}

// A card row draws a reward no other card holds; with every item owned only the six cash amounts and the blank are
// left, so eight cards could never finish their draw. Seven still do.
TEST(BrokenContentProgramTest, TheCheckNamesACardRowWhoseDrawCannotEnd) {
    for (const int cards : {8, 7}) {
        SCOPED_TRACE(cards);
        TempDir dir;
        const auto content = CopyShippedContent(dir);
        EditJson(content / "UI/LevelComplete.json", [&](json& document) {
            ASSERT_EQ(document["children"][1]["name"], "CardsGame");
            json paths = json::array();
            for (int k = 0; k < cards; ++k) paths.push_back("CardsGame/Cards/Card" + std::to_string(k % 4));
            ComponentOf(document["children"][1], "CardReward")["cards"] = paths;
        });
        const ProgramRun check = RunProgram({"--validate-content", "--content", content.string()});
        const std::string line =
            "log: content: UI/LevelComplete: the card row \"CardsGame\" has 8 cards, more than the "
            "7 rewards that are always left to draw";
        EXPECT_EQ(check.exitCode, cards == 8 ? 1 : 0);
        EXPECT_EQ(check.Has(line), cards == 8);
    }
}

// Every vehicle is there and knows its id: by its object's name (the stored vehicle number) and its look's store.
TEST(BrokenContentProgramTest, TheCheckNamesVehiclesThatAreMissingOrDoNotKnowTheirId) {
    TempDir dir;
    const auto content = CopyShippedContent(dir);
    std::filesystem::remove(content / "Players/Loader.json");
    EditJson(content / "Players/Hilux.json", [](json& f) { f["name"] = "Pickup"; });
    EditJson(content / "Players/Bus.json", [](json& f) { ComponentOf(f, "VehicleCustomization")["defaultId"] = 1; });
    const ProgramRun check = RunProgram({"--validate-content", "--content", content.string()});
    EXPECT_EQ(check.exitCode, 1);
    for (const char* line : {"log: content: Players: no vehicle file with a VehicleControl for Loader",
                             R"(log: content: Players/Hilux: its object's name "Pickup" gives vehicle id -1, not 2)",
                             "log: content: Players/Bus: its look's defaultId 1 is not its vehicle id 4"})
        EXPECT_TRUE(check.Has(line)) << line;
    EXPECT_FALSE(check.HasPrefix("log: content: Players/PoliceCar"));
}

// A card keeps its own reward when its draw comes up blank, and pays it as it is set: a reward it cannot pay is named.
TEST(BrokenContentProgramTest, TheCheckNamesCardsWhoseOwnRewardCannotBePaid) {
    TempDir dir;
    const auto content = CopyShippedContent(dir);
    const json rewards[] = {{{"rewardType", "Colors"}, {"vehicleIndex", 12}},
                            {{"rewardType", "Cash"}, {"index", 6}},
                            {{"rewardType", "Tires"}, {"vehicleIndex", 1}, {"index", 99}},
                            {{"rewardType", "Gold"}}};
    EditJson(content / "UI/LevelComplete.json", [&](json& document) {
        json& cards = document["children"][1]["children"][1]["children"];
        for (int k = 0; k < 4; ++k) ComponentOf(cards[k], "Card").update(rewards[k]);
    });
    const ProgramRun check = RunProgram({"--validate-content", "--content", content.string()});
    EXPECT_EQ(check.exitCode, 1);
    const std::string row = "log: content: UI/LevelComplete: the card row \"CardsGame\" card ";
    for (const std::string& line : {row + "\"Card0\": vehicle 12 has no store in the garage",
                                    row + "\"Card1\": cash reward 6 is not one of the cash amounts",
                                    row + "\"Card2\": Tires item 99 is not in vehicle 1's shop",
                                    row + "\"Card3\": reward type \"Gold\" is not Colors, Tires, Cash or empty"})
        EXPECT_TRUE(check.Has(line)) << line;
}

}  // namespace
}  // namespace dd
