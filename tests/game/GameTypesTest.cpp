// The registration list: every component type names its true base, so type-based look-ups (GetComponent,
// ComponentAs) answer as dynamic_cast would; and the registry against the headers: every public operation of a
// registered class that content could call (no argument, or one of a kind a hook can pass) is registered, or is
// listed below with the reason it is not. The headers are read as text: each class's public top-level declarations.
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/TypeInfo.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {
namespace {

namespace fs = std::filesystem;

struct Operation {
    std::string name;
    std::string parameter;  // its parameters' types without const, & and names, comma-separated; empty for none
    bool reachable;         // takes nothing, or only arguments content can pass (ArgumentOf)
};

// Comments and literals go first, so braces and parentheses in them do not count.
std::string Code(const std::string& text) {
    static const std::regex noise(R"(//[^\n]*|/\*[\s\S]*?\*/|"(\\.|[^"\\])*"|'(\\.|[^'\\])*'|\[\[[^\]]*\]\])");
    return std::regex_replace(text, noise, " ");
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\n");
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t\n") - a + 1);
}

// Splits at commas outside <>, () and {}.
std::vector<std::string> SplitTop(const std::string& s) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char ch : s) {
        if (ch == '<' || ch == '(' || ch == '{') ++depth;
        if (ch == '>' || ch == ')' || ch == '}') --depth;
        if (ch == ',' && depth == 0) parts.emplace_back();
        else parts.back() += ch;
    }
    return parts;
}

// "const std::string& value" -> "std::string"; "CarController* vehicle" -> "CarController*".
std::string ParameterType(std::string p) {
    p = Trim(p.substr(0, p.find('=')));
    p = std::regex_replace(p, std::regex(R"(\bconst\b|&)"), " ");
    p = std::regex_replace(p, std::regex(R"(\s+(\w+)$)"), "");  // the parameter's name, when it has one
    return std::regex_replace(Trim(p), std::regex(R"(\s+)"), "");
}

bool ContentCanPass(const std::string& type, const TypeRegistry& registry) {
    static const std::set<std::string> kinds = {"bool",      "int",        "float", "std::string", "std::string_view",
                                                "glm::vec3", "GameObject*"};
    if (kinds.count(type)) return true;
    if (type.empty() || type.back() != '*') return false;
    const TypeInfo* info = registry.Find(type.substr(0, type.size() - 1));
    return info && info->kind == TypeInfo::Kind::Component;
}

// One public member declaration; nothing when it is no operation content could call on an object: a field, a type, a
// constructor, an operator, a template, a static or const function (queries).
std::optional<Operation> OperationOf(std::string d, const std::string& className, const TypeRegistry& registry) {
    d = Trim(d);
    if (std::regex_search(d, std::regex(R"(^(template|using|friend|typedef|enum|struct|class|static)\b)")) ||
        d.find("operator") != std::string::npos || d.find("= delete") != std::string::npos)
        return std::nullopt;
    // The first parenthesis outside template arguments, with nothing assigned before it.
    int angle = 0;
    size_t open = std::string::npos;
    for (size_t i = 0; i < d.size() && open == std::string::npos; ++i) {
        if (d[i] == '<') ++angle;
        if (d[i] == '>') --angle;
        if (d[i] == '=' && angle == 0) return std::nullopt;
        if (d[i] == '(' && angle == 0) open = i;
    }
    if (open == std::string::npos) return std::nullopt;
    std::smatch name;
    const std::string head = d.substr(0, open);
    if (!std::regex_search(head, name, std::regex(R"((~?\w+)\s*$)")) || name[1] == className || name[1].str()[0] == '~')
        return std::nullopt;
    int depth = 0;
    size_t close = open;
    for (; close < d.size(); ++close) {
        if (d[close] == '(') ++depth;
        if (d[close] == ')' && --depth == 0) break;
    }
    if (std::regex_search(d.substr(close), std::regex(R"(^\)\s*const\b)"))) return std::nullopt;
    const std::string inside = Trim(d.substr(open + 1, close - open - 1));
    const std::vector<std::string> params =
        inside.empty() || inside == "void" ? std::vector<std::string>{} : SplitTop(inside);
    Operation op{name[1], "", true};
    for (const std::string& p : params) {
        const std::string type = ParameterType(p);
        op.parameter += (op.parameter.empty() ? "" : ",") + type;
        op.reachable = op.reachable && ContentCanPass(type, registry);
    }
    return op;
}

// The public top-level declarations of `className` in `code` (comment-free); empty when it is not defined there.
std::vector<std::string> PublicDeclarations(const std::string& code, const std::string& className) {
    std::smatch m;
    if (!std::regex_search(code, m, std::regex("\\n\\s*(class|struct) " + className + "\\b[^;{]*\\{"))) return {};
    bool isPublic = m[1] == "struct";
    std::vector<std::string> out;
    std::string current;
    int depth = 0;
    for (size_t i = m.position(0) + m.length(0); i < code.size(); ++i) {
        const char ch = code[i];
        if (ch == '{') {
            if (depth++ == 0 && isPublic) out.push_back(current);  // a declaration with its body
            continue;
        }
        if (ch == '}') {
            if (depth-- == 0) break;  // the end of the class
            if (depth == 0) current.clear();
            continue;
        }
        if (depth > 0) continue;
        current += ch;
        std::smatch label;
        const std::string t = Trim(current);
        if (std::regex_match(t, label, std::regex(R"((public|protected|private)\s*:)"))) {
            isPublic = label[1] == "public";
            current.clear();
        } else if (ch == ';') {
            if (isPublic && !t.empty()) out.push_back(current);
            current.clear();
        }
    }
    return out;
}

// Public operations left out of content on purpose, with the reason.
struct Unregistered {
    const char* type;  // "*": every class (the engine's callbacks)
    const char* operation;
    const char* reason;
};
const Unregistered kUnregistered[] = {
    {"*", "Awake", "lifecycle callback: the engine calls it"},
    {"*", "OnEnable", "lifecycle callback: the engine calls it"},
    {"*", "OnDisable", "lifecycle callback: the engine calls it"},
    {"*", "Start", "lifecycle callback: the engine calls it"},
    {"*", "Update", "lifecycle callback: the engine calls it"},
    {"*", "LateUpdate", "lifecycle callback: the engine calls it"},
    {"*", "FixedUpdate", "lifecycle callback: the engine calls it"},
    {"*", "OnDestroy", "lifecycle callback: the engine calls it"},
    {"*", "OnApplicationPause", "lifecycle callback: the engine calls it"},
    {"AdsUI", "CountDown", "a timed routine: only StartCoroutine runs it"},
    {"ChaseCamera", "DelayToChangeCameraDistance", "a timed routine: SetCameraDistance starts it"},
    {"ChaseCamera", "SetTopCameraView", "a timed routine: the level script and CameraView start it"},
    {"CurrencyCounter", "CountUpToTarget", "a timed routine: the counter's own updates start it"},
    {"Card", "SetCardReward", "for code: the card row's draw gives each card its reward"},
    {"PopUpUI", "CountUpToTarget", "a timed routine: the popup's reward summary starts it"},
    {"LineRenderer", "SetPosition", "for code: the guide line moves its points every frame; content gives positions"},
    {"Rigidbody", "AddForceAtPosition", "for code: a force at a world point is worked out each physics step"},
    {"Rigidbody", "AddImpulseAtPosition", "for code: an impulse at a world point is worked out where it happens"},
    {"SettingsScript", "SetButtonsEffect", "for code: each switch's refresh shows its own state"},
    {"Transform", "SetParent", "for code: content builds the tree; the crane's grip and release move loads"},
    {"CheckInternet", "CheckInternetConnection", "a timed routine: only StartCoroutine runs it"},
    {"SharedUI", "DelayToSwitchScene", "a timed routine: only StartCoroutine runs it"},
    {"MeshRenderer", "material", "an accessor for code: makes the renderer's own copy of its material"},
    {"MeshRenderer", "mesh", "an accessor for code: the mesh built from the shape"},
    {"Rigidbody", "body", "an accessor for engine code: the physics library's body"},
    {"Rigidbody", "AddPushAfterStep", "for engine code: a vehicle's wheels tell their body how much they pushed it"},
    {"Transform", "root", "an accessor for code: the top of the hierarchy"},
    {"Transform", "Watch", "for engine code: a component asks to be told when the object moves"},
    {"Transform", "Unwatch", "for engine code: a component no longer asks to be told of moves"},
};

const Unregistered* Listed(const std::string& type, const std::string& operation) {
    for (const Unregistered& u : kUnregistered)
        if ((u.type == type || std::string(u.type) == "*") && u.operation == operation) return &u;
    return nullptr;
}

const TypeRegistry& Registry() {
    static const TypeRegistry registry = [] {
        TypeRegistry r;
        RegisterGameTypes(r);
        return r;
    }();
    return registry;
}

// Every header's comment-free text by the classes it defines.
std::map<std::string, std::string> HeadersByClass() {
    std::map<std::string, std::string> out;
    const fs::path src = fs::path(DD_SOURCE_CONTENT).parent_path() / "src";
    static const std::regex definition(R"(\n\s*(?:class|struct) (\w+)\b[^;{]*\{)");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = Code("\n" + text.str());
        for (std::sregex_iterator it(code.begin(), code.end(), definition), end; it != end; ++it)
            out.emplace((*it)[1], code);
    }
    return out;
}

TEST(GameTypesTest, EveryComponentTypeIsOfItsRegisteredBasesExactlyWhenACastSaysSo) {
    const TypeRegistry& types = Registry();
    std::vector<const TypeInfo*> components;
    types.ForEach([&](const TypeInfo& t) {
        if (t.kind == TypeInfo::Kind::Component && t.cast) components.push_back(&t);
    });
    ASSERT_FALSE(components.empty());
    for (const TypeInfo* made : components) {
        if (!made->create) continue;  // abstract
        const std::unique_ptr<Component> instance = made->create();
        for (const TypeInfo* base : components) {
            EXPECT_EQ(made->IsA(*base), base->cast(*instance) != nullptr) << made->name << " as " << base->name;
        }
    }
}

TEST(GameTypesTest, EveryPublicOperationContentCouldCallIsRegisteredOrListed) {
    const TypeRegistry& registry = Registry();
    const auto headers = HeadersByClass();
    std::vector<std::string> missing;
    std::set<std::pair<std::string, std::string>> listedAndFound;
    registry.ForEach([&](const TypeInfo& info) {
        const auto header = headers.find(info.name);
        if (header == headers.end()) {
            missing.push_back(info.name + ": no header defines the class");
            return;
        }
        // Hooks, animation events and scripts call components and objects; records and data assets give fields.
        if (info.kind == TypeInfo::Kind::Record) return;
        for (const std::string& declaration : PublicDeclarations(header->second, info.name)) {
            const std::optional<Operation> op = OperationOf(declaration, info.name, registry);
            if (!op || !op->reachable) continue;
            const bool registered = info.FindMethod(op->name, !op->parameter.empty()) != nullptr;
            const Unregistered* listed = Listed(info.name, op->name);
            if (!listed) {
                if (!registered) missing.push_back(info.name + "::" + op->name + "(" + op->parameter + ")");
                continue;
            }
            listedAndFound.insert({listed->type, op->name});
            if (registered && std::string(listed->type) != "*")
                missing.push_back(info.name + "::" + op->name + ": listed as unregistered, but it is registered");
        }
    });
    for (const Unregistered& u : kUnregistered)
        if (!listedAndFound.count({u.type, u.operation}))
            missing.push_back(std::string(u.type) + "::" + u.operation + ": listed, but no such public operation");
    std::string all;
    for (const std::string& m : missing) all += m + "\n";
    EXPECT_TRUE(missing.empty()) << all;
}

}  // namespace
}  // namespace dd
