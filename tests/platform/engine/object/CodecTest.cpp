// Field codecs: every kind of field a component can describe is read from a content file
// (numbers, text, vectors, colours, enums, object and component references, templates, data assets,
// lists, records, hooks), and single values that do not fit give one error line and keep the field.
#include "platform/engine/object/Codec.h"

#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/base/Log.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Follows a slash-separated path of child names below `root`. The result of Find is dereferenced
// unchecked, so the path must exist in the tree.
GameObject& Child(const GameObject& root, const char* path) { return root.transform().Find(path)->gameObject(); }

// The Sampler sits on the root and names objects that are its descendants, so its references can
// be resolved only once the children exist. The file sets every field to a value that can be
// checked against the loaded tree or against Resources.
TEST_F(ContentTest, EveryKindOfFieldIsReadFromContent) {
    Write("Props/Cone.json", R"({"name": "Cone"})");
    Write("Data/Prices.json", R"({"type": "PriceList", "price": 40, "discounts": [5, 10]})");
    Write("Fields.json", R"({
        "name": "Root",
        "components": [{
            "type": "Sampler",
            "flag": true, "count": -7, "speed": 2.5, "label": "Depot",
            "size": [1, 2], "offset": [1, 2, 3], "box": [1, 2, 3, 4],
            "tint": [0.5, 0.25, 1], "accent": "#FF8000", "mood": "Angry",
            "marker": "Markers/Start", "gauge": "Panel", "prefab": {"asset": "Props/Cone"},
            "prices": "Data/Prices",
            "numbers": [3, 1, 2], "stops": ["Markers/End", "Markers/Start"],
            "rewards": [{"label": "first", "coins": 10}, {"label": "second", "coins": 20}],
            "bonus": {"label": "extra", "coins": 5},
            "onDone": [{"target": "Panel", "type": "Gauge", "method": "SetCount", "arg": 9}]
        }],
        "children": [
            {"name": "Markers", "children": [{"name": "Start"}, {"name": "End"}]},
            {"name": "Panel", "components": [{"type": "Gauge"}]}
        ]})");
    // Capturing starts before the load, so a field that was refused shows up as a line here even
    // if its value happened to match later.
    LogCapture capture;
    GameObject* root = Resources::Load("Fields");
    ASSERT_NE(root, nullptr);
    EXPECT_THAT(capture.Lines(), IsEmpty());
    ASSERT_NE(root->GetComponent<Sampler>(), nullptr);
    const Sampler& s = *root->GetComponent<Sampler>();
    GameObject& start = Child(*root, "Markers/Start");
    GameObject& end = Child(*root, "Markers/End");
    Gauge* panelGauge = Child(*root, "Panel").GetComponent<Gauge>();

    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.count, -7);
    EXPECT_FLOAT_EQ(s.speed, 2.5f);
    EXPECT_EQ(s.label, "Depot");
    EXPECT_EQ(s.size, glm::vec2(1, 2));
    EXPECT_EQ(s.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(s.box, glm::vec4(1, 2, 3, 4));
    // The file gives three numbers for the tint; the missing alpha becomes 1.
    EXPECT_EQ(s.tint, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    // Each pair of hex digits is divided by 255: FF gives 1, 80 is 128 and gives about 0.502, and
    // 00 gives 0. Without a fourth pair alpha is 1.
    EXPECT_EQ(s.accent, (Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(s.mood, Mood::Angry);
    EXPECT_EQ(s.marker, &start);
    EXPECT_EQ(s.gauge, panelGauge);
    // Pointer equality shows that the field refers to the shared template which Resources hands
    // out, not to a copy of it. The price list below is checked the same way.
    EXPECT_EQ(s.prefab, Resources::Load("Props/Cone"));
    EXPECT_EQ(s.prefab->name, "Cone");
    ASSERT_NE(s.prices, nullptr);
    EXPECT_EQ(s.prices, Resources::LoadAsset<PriceList>("Data/Prices"));
    EXPECT_EQ(s.prices->price, 40);
    EXPECT_THAT(s.prices->discounts, ElementsAre(5, 10));
    EXPECT_THAT(s.numbers, ElementsAre(3, 1, 2));
    ASSERT_EQ(s.stops.size(), 2u);
    // The file lists End before Start, the reverse of their order in the tree, so this also checks
    // that the list keeps the order of the file.
    EXPECT_EQ(s.stops[0], &end);
    EXPECT_EQ(s.stops[1], &start);
    ASSERT_EQ(s.rewards.size(), 2u);
    EXPECT_EQ(s.rewards[1].label, "second");
    EXPECT_EQ(s.rewards[1].coins, 20);
    EXPECT_EQ(s.bonus.label, "extra");
    EXPECT_EQ(s.bonus.coins, 5);
    // The hook was bound to the Gauge on this tree's own Panel, with 9 as its stored argument;
    // invoking it must change that very component.
    s.onDone.Invoke();
    EXPECT_EQ(panelGauge->count, 9);
}

// Reads one JSON value into a field that starts at `initial`; returns the field and the log lines.
template <class T>
std::pair<T, std::vector<std::string>> ReadOne(const char* text, T initial) {
    // The location is set by hand because no loader walks the file here; it is the prefix of the
    // messages expected below.
    ContentContext context;
    context.file = "Values.json";
    context.SetLocation("/components/0/value");
    LogCapture capture;
    Codec<T>::Read(initial, nlohmann::json::parse(text), context);
    // The context's error count and the log must agree, so no codec can refuse a value silently or
    // report it twice.
    EXPECT_EQ(context.errors, static_cast<int>(capture.Lines().size()));
    return {initial, capture.Lines()};
}

TEST(CodecTest, ColoursFromListsAndHexText) {
    struct Case {
        const char* json;
        std::optional<Color> read;  // none: refused
    };
    // The accepted forms here are lists of three or four numbers and hex text of six or eight
    // digits. The refused ones cover a digit that is not hex, too few digits, too few numbers and
    // a bare number.
    const Case cases[] = {
        {"[0.5, 0.25, 1]", Color{0.5f, 0.25f, 1.0f, 1.0f}},
        {"[0, 0, 0, 0.5]", Color{0.0f, 0.0f, 0.0f, 0.5f}},
        {R"("#FF8000")", Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {R"("#00FF0080")", Color{0.0f, 1.0f, 0.0f, 128 / 255.0f}},
        {R"("#GG0000")", std::nullopt},
        {R"("#FF80")", std::nullopt},
        {"[1, 2]", std::nullopt},
        {"7", std::nullopt},
    };
    // No component equals 0 or 1, so a field that was reset or half written by a refused value
    // cannot pass for one that was kept.
    const Color before{0.1f, 0.2f, 0.3f, 0.4f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto [value, lines] = ReadOne<Color>(c.json, before);
        EXPECT_EQ(value, c.read.value_or(before));
        EXPECT_EQ(lines.size(), c.read ? 0u : 1u);
    }
}

TEST(CodecTest, ValuesOfTheWrongKindAreRefusedWithOneLine) {
    // A fraction is refused, not cut down to 2, and the field keeps its 4.
    EXPECT_EQ(ReadOne<int>("2.5", 4), (std::pair<int, std::vector<std::string>>{
                                          4, {"content: Values.json at /components/0/value: expected an integer"}}));
    // A number is not taken as a bool. The field was true already, so the value would prove
    // nothing and the message is checked instead.
    EXPECT_EQ(ReadOne<bool>("1", true).second,
              std::vector<std::string>{"content: Values.json at /components/0/value: expected true or false"});
    EXPECT_EQ(ReadOne<std::string>("[]", "kept").first, "kept");
    // Two numbers are too few for a vec3, and the whole vector stays as it was: the first two
    // components must not be written before the length is known to fit.
    EXPECT_EQ(ReadOne<glm::vec3>("[1, 2]", glm::vec3(5)).first, glm::vec3(5));
    EXPECT_EQ(ReadOne<Mood>(R"("Sleepy")", Mood::Busy),
              (std::pair<Mood, std::vector<std::string>>{
                  Mood::Busy, {"content: Values.json at /components/0/value: unknown value \"Sleepy\""}}));
    EXPECT_EQ(ReadOne<Mood>(R"("Calm")", Mood::Busy).first, Mood::Calm);
}

TEST(CodecTest, ABadListItemIsSkippedAndTheRestKept) {
    // The 1 at the end of the location is the item's index in the file's list, counted from 0. It
    // can differ from the index in the result, where 3 moves up to position 1.
    auto [numbers, lines] = ReadOne<std::vector<int>>(R"([1, "two", 3])", {});
    EXPECT_THAT(numbers, ElementsAre(1, 3));
    EXPECT_THAT(lines, ElementsAre("content: Values.json at /components/0/value/1: expected an integer"));
}

TEST(CodecTest, BoolListsAreReadWrittenAndCopiedDespiteTheirPackedBits) {
    // The field starts with one item and ends with three, so the list read replaces the old
    // content and does not add to it. The number 1 is skipped, as it is for a single bool.
    auto [flags, lines] = ReadOne<std::vector<bool>>(R"([true, false, 1, true])", {false});
    EXPECT_THAT(flags, ElementsAre(true, false, true));
    EXPECT_THAT(lines, ElementsAre("content: Values.json at /components/0/value/2: expected true or false"));
    nlohmann::json written;
    Codec<std::vector<bool>>::Write(flags, written);
    EXPECT_EQ(written, nlohmann::json::parse("[true, false, true]"));

    // When the value is not a list at all, the old items stay; only a bad item inside a list is
    // dropped on its own.
    EXPECT_THAT(ReadOne<std::vector<bool>>("true", {false, true}).first, ElementsAre(false, true));

    std::vector<bool> copy{true};
    // The target starts with a different length, so Copy has to replace its content. Bools hold no
    // references, so an empty Remap is enough.
    Codec<std::vector<bool>>::Copy(copy, flags, Remap{});
    EXPECT_EQ(copy, flags);
}

}  // namespace
}  // namespace dd
