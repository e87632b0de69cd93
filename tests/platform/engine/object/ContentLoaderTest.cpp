// ContentLoader: object trees from content files. A bad item gives exactly one line naming the file
// and the JSON location and is skipped while the rest loads; instances of other files ("prefab")
// take overrides of fields, of children by name, and added components and children.
#include "platform/engine/object/ContentLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Each case builds a Host file around one bad part, loads it and checks three things: the host
// exists, exactly one line was logged, and the good Gauge and child survived. The start of that
// line pins down both the location and the reason.
TEST_F(ContentTest, EachBadItemGivesOneLineAndIsSkipped) {
    // Every host has a good Gauge (count 3) and a good child "Kept" beside the bad item.
    struct Case {
        const char* what;
        // Pasted as text into the components array, so it may hold several entries separated by
        // commas. One of them must be a Gauge with count 3, and it must come before any other
        // Gauge, since the check below reads the one GetComponent returns.
        const char* component;  // the bad part inside the Gauge entry, or a whole entry before it
        const char* child;      // a bad child entry, or empty
        const char* line;       // the start of the one expected line
    };
    // The three number cases fail at different stages. 3000000000 is above 2147483647, the largest
    // 32-bit int. -1e39 is a valid double but beyond a float's range of about 3.4e38. 1e400 does
    // not even fit a double, so the parser rejects the whole prefab file, and the message speaks
    // of invalid JSON instead of a field.
    const Case cases[] = {
        {"unknown type", R"({"type": "Nope"}, {"type": "Gauge", "count": 3})", "",
         R"(content: Host.json at /components/0: unknown component type "Nope")"},
        {"unknown field", R"({"type": "Gauge", "count": 3, "bogus": 1})", "",
         R"(content: Host.json at /components/0/bogus: unknown field "bogus" of Gauge)"},
        {"wrong value type", R"({"type": "Gauge", "count": 3, "label": 5})", "",
         "content: Host.json at /components/0/label: expected a string"},
        {"bad path", R"({"type": "Gauge", "count": 3, "marker": "Kept/Nowhere"})", "",
         R"(content: Host.json at /components/0/marker: no object at path "Kept/Nowhere")"},
        {"unknown hook method", R"({"type": "Gauge", "count": 3, "onDone": [{"target": ".", "method": "Explode"}]})",
         "", R"(content: Host.json at /components/0/onDone/0/method: unknown method "Explode" of GameObject)"},
        {"wrong argument kind",
         R"({"type": "Gauge", "count": 3, "onDone": [{"target": "Kept", "method": "SetActive", "arg": 1}]})", "",
         "content: Host.json at /components/0/onDone/0/arg: expected true or false"},
        {"integer wider than 32 bits", R"({"type": "Gauge", "count": 3}, {"type": "Gauge", "count": 3000000000})", "",
         "content: Host.json at /components/1/count: the integer does not fit in 32 bits"},
        {"number beyond a float", R"({"type": "Sampler", "speed": -1e39}, {"type": "Gauge", "count": 3})", "",
         "content: Host.json at /components/0/speed: the number is too large"},
        {"number beyond a double in a prefab", R"({"type": "Gauge", "count": 3})", R"({"prefab": "Props/Huge"})",
         "content: Host.json at /children/1/prefab: Props/Huge.json: not valid JSON: "},
        {"missing template", R"({"type": "Gauge", "count": 3, "marker": {"asset": "Props/Missing"}})", "",
         "content: Host.json at /components/0/marker: Props/Missing.json: file not found"},
        {"missing data asset", R"({"type": "Sampler", "prices": "Data/None"}, {"type": "Gauge", "count": 3})", "",
         "content: Host.json at /components/0/prices: Data/None.json: file not found"},
        {"unknown object key", R"({"type": "Gauge", "count": 3})", R"({"name": "Odd", "colour": "red"})",
         R"(content: Host.json at /children/1/colour: unknown key "colour")"},
        {"missing prefab file", R"({"type": "Gauge", "count": 3})", R"({"prefab": "Props/Missing"})",
         "content: Host.json at /children/1/prefab: Props/Missing.json: file not found"},
        {"invalid JSON in a prefab", R"({"type": "Gauge", "count": 3})", R"({"prefab": "Props/Broken"})",
         "content: Host.json at /children/1/prefab: Props/Broken.json: not valid JSON: "},
        {"prefab path leaving the folder", R"({"type": "Gauge", "count": 3})", R"({"prefab": "../Host"})",
         "content: Host.json at /children/1/prefab: refused resource path \"../Host\" (must be relative, without "
         "\"..\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Host.json is rewritten for each case under the same name. Without this, Load could
        // return the previous case's tree, and a missing file that was already reported would not
        // be reported in the same way again.
        Resources::Clear();
        // The text stops after a comma, so parsing fails at its end. Both prefab files are written
        // for every case, but they are read only when a case refers to them.
        Write("Props/Broken.json", R"({"name": "Broken", )");
        Write("Props/Huge.json", R"({"name": "Huge", "scale": [1e400, 1, 1]})");
        // Kept always comes first, at index 0, which is why the bad child is expected at
        // /children/1.
        std::string children = R"([{"name": "Kept"})";
        if (*c.child) children += std::string(", ") + c.child;
        Write("Host.json", std::string(R"({"name": "Host", "components": [)") + c.component + R"(], "children": )" +
                               children + "]}");
        LogCapture capture;
        GameObject* host = Resources::Load("Host");
        ASSERT_NE(host, nullptr);
        // This has to be an ASSERT: the next line indexes the list and must not run when it is
        // empty.
        ASSERT_EQ(capture.Lines().size(), 1u) << testing::PrintToString(capture.Lines());
        // Only the start is compared, because for invalid JSON the parser's own description
        // follows the fixed part.
        EXPECT_THAT(capture.Lines()[0], StartsWith(c.line));
        ASSERT_NE(host->GetComponent<Gauge>(), nullptr);
        // When the bad field is in the same Gauge entry, this shows that only that field was
        // dropped and its neighbour count was still read.
        EXPECT_EQ(host->GetComponent<Gauge>()->count, 3);
        EXPECT_NE(host->transform().Find("Kept"), nullptr);
    }
}

// A failed load is remembered. The first use of Props/Missing names the cause, the second prefab
// entry says only that it cannot be instantiated, and the direct Load returns null without a line.
// So four lines are expected from five failures, in the order in which they happen.
TEST_F(ContentTest, AFileThatCannotBeReadIsReportedWhereItIsWanted) {
    Write("Broken.json", R"({"name": "Broken", )");
    Write("Host.json", R"({"children": [{"prefab": "Props/Missing"}, {"prefab": "Props/Missing"}]})");
    LogCapture capture;
    // Both children fail and the file gives no name, yet the root object itself is returned.
    ASSERT_NE(Resources::Load("Host"), nullptr);
    EXPECT_EQ(Resources::Load("Props/Missing"), nullptr);  // already reported
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    EXPECT_EQ(Resources::Load("Other/Missing"), nullptr);
    EXPECT_THAT(capture.Lines(),
                ElementsAre("content: Host.json at /children/0/prefab: Props/Missing.json: file not found",
                            R"(content: Host.json at /children/1/prefab: cannot instantiate "Props/Missing")",
                            AllOf(StartsWith("content: Broken.json: not valid JSON: "), HasSubstr("line 1, column")),
                            "content: Other/Missing.json: file not found"));
}

// Writes one prefab and one file that uses it twice, before each test body runs. Plain overrides
// nothing but the name, while Wide overrides fields, a child and the position and adds a component
// and a child; comparing the two shows what an override touches.
class PrefabTest : public ContentTest {
protected:
    PrefabTest() {
        // The marker names Light by a path relative to the bay, so every instance has to resolve
        // it to its own child.
        Write("Props/Bay.json", R"({
            "name": "Bay", "tag": "Parking",
            "components": [{"type": "Gauge", "count": 1, "label": "bay", "marker": "Light"}],
            "children": [
                {"name": "Light", "position": [0, 2, 0], "components": [{"type": "Gauge", "count": 5}]},
                {"name": "Sign"}
            ]})");
        // In Wide, entries that match something in the prefab change it, and the others are added.
        // Gauge and Light exist in Bay and are modified; Sampler and Extra do not and are new.
        Write("Lot.json", R"({
            "name": "Lot",
            "children": [
                {"name": "Plain", "prefab": "Props/Bay"},
                {"prefab": "Props/Bay", "name": "Wide", "position": [4, 0, 0],
                 "components": [{"type": "Gauge", "count": 9}, {"type": "Sampler", "label": "added"}],
                 "children": [
                     {"name": "Light", "active": false, "components": [{"type": "Gauge", "label": "dim"}]},
                     {"name": "Extra", "components": [{"type": "Gauge", "count": 2}]}
                 ]}
            ]})");
    }
};

TEST_F(PrefabTest, AnInstanceTakesItsOverrides) {
    LogCapture capture;
    GameObject* lot = Resources::Load("Lot");
    ASSERT_NE(lot, nullptr);
    EXPECT_THAT(capture.Lines(), IsEmpty());
    ASSERT_NE(lot->transform().Find("Wide"), nullptr);
    GameObject& wide = lot->transform().Find("Wide")->gameObject();

    // The tag is not mentioned in Lot.json, so it must come through from the prefab unchanged.
    EXPECT_EQ(wide.tag, "Parking");
    EXPECT_EQ(wide.transform().localPosition(), glm::vec3(4, 0, 0));
    Gauge& gauge = *wide.GetComponent<Gauge>();
    EXPECT_EQ(gauge.count, 9);      // changed
    EXPECT_EQ(gauge.label, "bay");  // kept from the file
    ASSERT_NE(wide.GetComponent<Sampler>(), nullptr);
    EXPECT_EQ(wide.GetComponent<Sampler>()->label, "added");

    // Two children come from the prefab and one is added. A second Light would make four, so this
    // catches an override that was appended instead of merged by name. The added child goes after
    // the prefab's own.
    ASSERT_EQ(wide.transform().childCount(), 3);
    GameObject& light = wide.transform().GetChild(0).gameObject();
    EXPECT_EQ(light.name, "Light");
    EXPECT_FALSE(light.activeSelf());
    EXPECT_EQ(light.transform().localPosition(), glm::vec3(0, 2, 0));
    // The override of Light names only the label, so the count of 5 stays from the prefab. Its
    // position, checked above, is kept in the same way although the entry changes the active flag.
    EXPECT_EQ(light.GetComponent<Gauge>()->count, 5);
    EXPECT_EQ(light.GetComponent<Gauge>()->label, "dim");
    EXPECT_EQ(wide.transform().GetChild(1).gameObject().name, "Sign");
    GameObject& extra = wide.transform().GetChild(2).gameObject();
    EXPECT_EQ(extra.name, "Extra");
    EXPECT_EQ(extra.GetComponent<Gauge>()->count, 2);
    EXPECT_EQ(gauge.marker, &light);  // the file's own reference follows the instance
}

// Looks for leaks in two directions: from Wide's overrides into the shared template, and from the
// template into the sibling instance Plain.
TEST_F(PrefabTest, InstancesLeaveTheTemplateAlone) {
    GameObject* lot = Resources::Load("Lot");
    // Lot is loaded first, so the prefab has already been instantiated with overrides by the time
    // it is inspected here.
    GameObject* bay = Resources::Load("Props/Bay");
    ASSERT_NE(lot, nullptr);
    ASSERT_NE(bay, nullptr);
    GameObject& plain = lot->transform().Find("Plain")->gameObject();
    EXPECT_EQ(plain.GetComponent<Gauge>()->count, 1);
    // The reference must point at Plain's own Light. If it still pointed into the template,
    // changing the marker through one instance would affect them all.
    EXPECT_EQ(plain.GetComponent<Gauge>()->marker, &plain.transform().Find("Light")->gameObject());
    EXPECT_EQ(bay->name, "Bay");
    // Had Wide been applied to the template itself, the count would be 9, Light would be inactive,
    // there would be three children, and a Sampler would be present.
    EXPECT_EQ(bay->GetComponent<Gauge>()->count, 1);
    EXPECT_TRUE(bay->transform().Find("Light")->gameObject().activeSelf());
    EXPECT_EQ(bay->transform().childCount(), 2);
    EXPECT_EQ(bay->GetComponent<Sampler>(), nullptr);
}

}  // namespace
}  // namespace dd
