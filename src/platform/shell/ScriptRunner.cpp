// Script commands: parsing, target look-up and the query answers.
#include "platform/shell/ScriptRunner.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/JsonText.h"
#include "platform/engine/base/Screen.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/engine/prefs/PrefsStore.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/sdk/SdkHost.h"

namespace dd {
namespace {

// Splits off up to `count` words; the remainder of the line (trimmed) goes to `rest`. A word in double quotes
// may hold spaces ("/Taxi (Clone):Transform"); the quotes are not part of it.
std::vector<std::string> Words(std::string_view line, size_t count, std::string_view& rest) {
    std::vector<std::string> words;
    size_t i = 0;
    while (words.size() < count) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i == line.size()) break;
        const size_t close = line[i] == '"' ? line.find('"', i + 1) : std::string_view::npos;
        if (close != std::string_view::npos) {
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    rest = line.substr(i);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    return words;
}

// A script value is JSON when it parses as JSON within the limits, otherwise the text itself as a string.
nlohmann::json ParseValue(std::string_view text) {
    std::string why;
    auto value = JsonText::Parse(text, why);
    return value ? std::move(*value) : nlohmann::json(std::string(text));
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A whole word that is a finite number ("inf" and "nan" are not).
bool ParseNumber(std::string_view word, double& out) {
    const std::string text(word);
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out);
}

// The most one command may play: a day of (virtual) real time, or ten million frames.
constexpr double kMaxSeconds = 86400.0;
constexpr double kMaxFrames = 1e7;

// A finite number from `low` to `high`.
bool ParseInRange(std::string_view word, double low, double high, double& out) {
    return ParseNumber(word, out) && out >= low && out <= high;
}

// The seconds of wait, hold and key: a number from 0 to kMaxSeconds.
bool ParseSeconds(std::string_view word, double& out) { return ParseInRange(word, 0.0, kMaxSeconds, out); }

// Taps address the window as 1920x1080 from its top left; axes run from -1 to 1.
constexpr double kTapWidth = 1920.0, kTapHeight = 1080.0;

// Screenshots are PNG files, and their names say so.
bool IsPngName(std::string_view file) {
    std::string extension = std::filesystem::path(std::string(file)).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

// The script presses as the mouse does.
constexpr int kScriptPointer = 0;

}  // namespace

ScriptRunner::ScriptRunner(World& world, const TypeRegistry& registry, std::ostream& out, double frameTime,
                           std::function<bool()> stepFrame)
    : _world(world), _registry(registry), _out(out), _frameTime(frameTime), _stepFrame(std::move(stepFrame)) {
    _eventSink = EventLog::AddSink([this](std::string_view sdk, std::string_view name, const EventLog::Data& data) {
        _out << "event: " << sdk << ' ' << name << ' ' << data.dump() << std::endl;
    });
}

void ScriptRunner::Run(std::string_view script) {
    int number = 0;
    while (!script.empty()) {
        const size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        if (!RunLine(line, ++number)) return;
    }
}

bool ScriptRunner::RunLine(std::string_view line, int lineNumber) {
    _line = lineNumber;
    if (!JsonText::IsUtf8(line)) {
        Fail("the line is not valid UTF-8 text");
        return true;
    }
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::string_view rest;
    std::vector<std::string> words = Words(line, 1, rest);
    if (words.empty()) return true;
    return Execute(words, rest);
}

void ScriptRunner::Fail(const std::string& message) {
    ++_errors;
    _out << "error: line " << _line << ": " << message << std::endl;
}

bool ScriptRunner::Advance(long frames) {
    for (long i = 0; i < frames; ++i) {
        if (!_stepFrame()) return false;
        ++_frames;
        for (const Watch& watch : _watches)
            if (_frames % watch.every == 0) Print(watch.query);
    }
    return true;
}

// "watch 6 field @Car speed" prints that query every sixth frame from now on; "watch off" ends every watch.
void ScriptRunner::WatchCommand(std::string_view rest) {
    std::string_view tail;
    const auto args = Words(rest, 1, tail);
    if (args.size() == 1 && args[0] == "off" && tail.empty()) {
        _watches.clear();
        return;
    }
    double every = 0.0;
    if (args.size() != 1 || tail.empty() || !ParseInRange(args[0], 1.0, kMaxFrames, every) ||
        every != std::floor(every)) {
        Fail("watch needs FRAMES (1 to 10000000) and a print query, or off");
        return;
    }
    auto query = Words(tail, 4, tail);
    if (!tail.empty()) {
        Fail("watch: too many words");
        return;
    }
    const int errorsBefore = _errors;
    Print(query);  // once now, so a query that cannot be answered is reported here and not kept
    if (_errors == errorsBefore) _watches.push_back({static_cast<long>(every), std::move(query)});
}

long ScriptRunner::FramesFor(double seconds) const {
    // Whole frames of real time; a tiny margin keeps 0.5 s at 60 fps at 30 frames.
    return static_cast<long>(std::ceil(seconds / _frameTime - 1e-6));
}

bool ScriptRunner::Touch(glm::vec2 windowPixels, long frames) {
    EventSystem::PointerDown(kScriptPointer, windowPixels);
    if (!Advance(std::max(1L, frames))) return false;
    EventSystem::PointerUp(kScriptPointer, windowPixels);
    return Advance(1);
}

bool ScriptRunner::PressCommand(bool hold, std::string_view rest) {
    // Object names may hold spaces ("Item (Clone)"): the path is the rest of the line, less the seconds.
    std::string_view path = rest;
    double seconds = 0.0;
    if (hold) {
        const size_t space = rest.find_last_of(" \t");
        const bool ok = space != std::string_view::npos && ParseSeconds(rest.substr(space + 1), seconds);
        path = ok ? TrimEnd(rest.substr(0, space)) : std::string_view{};
    }
    if (path.empty()) {
        Fail(hold ? "hold needs PATH SECONDS (0 to 86400)" : "press needs PATH");
        return true;
    }
    GameObject* object = _world.Find(path);
    const auto space = object && object->activeInHierarchy() ? UiLayout::SpaceOf(*object) : std::nullopt;
    if (!space) {
        Fail(std::string(object ? "no active UI object at " : "no object at ") + std::string(path));
        return true;
    }
    return Touch(space->TurnOnScreen(space->WindowRect().Center()), hold ? FramesFor(seconds) : 1);
}

bool ScriptRunner::TapCommand(std::string_view rest) {
    std::string_view tail;
    const auto args = Words(rest, 2, tail);
    double x = 0.0, y = 0.0;
    if (args.size() != 2 || !tail.empty() || !ParseInRange(args[0], 0.0, kTapWidth, x) ||
        !ParseInRange(args[1], 0.0, kTapHeight, y)) {
        Fail("tap needs X Y, X from 0 to 1920 and Y from 0 to 1080");
        return true;
    }
    const glm::vec2 at(static_cast<float>(x * Screen::width / kTapWidth),
                       static_cast<float>(y * Screen::height / kTapHeight));
    return Touch(at, 1);
}

void ScriptRunner::AxisCommand(std::string_view rest) {
    std::string_view tail;
    const auto args = Words(rest, 2, tail);
    double value = 0.0;
    const auto axis = args.empty() ? std::nullopt : Input::AxisNamed(args[0]);
    if (args.size() != 2 || !tail.empty() || !ParseInRange(args[1], -1.0, 1.0, value))
        Fail("axis needs NAME VALUE, VALUE from -1 to 1");
    else if (!axis) Fail("unknown axis \"" + args[0] + "\"");
    else Input::SetAxis(*axis, static_cast<float>(value));
}

// "key W+D 1.5" holds both keys together: gas while steering.
bool ScriptRunner::KeyCommand(std::string_view rest) {
    std::string_view tail;
    const auto args = Words(rest, 2, tail);
    double seconds = 0.0;
    if (args.size() != 2 || !tail.empty() || !ParseSeconds(args[1], seconds)) {
        Fail("key needs NAME[+NAME...] SECONDS (0 to 86400)");
        return true;
    }
    std::vector<Key> keys;
    std::string_view names = args[0];
    for (size_t plus = 0; plus != std::string_view::npos;) {
        plus = names.find('+');
        const std::string_view name = names.substr(0, plus);
        const auto key = Input::KeyNamed(name);
        if (!key) {
            Fail("unknown key \"" + std::string(name) + "\"");
            return true;
        }
        keys.push_back(*key);
        if (plus != std::string_view::npos) names.remove_prefix(plus + 1);
    }
    for (Key key : keys) Input::SetKey(key, true);
    if (!Advance(std::max(1L, FramesFor(seconds)))) return false;
    for (Key key : keys) Input::SetKey(key, false);
    return Advance(1);
}

bool ScriptRunner::Execute(const std::vector<std::string>& words, std::string_view rest) {
    const std::string& command = words[0];
    std::string_view tail;
    if (command == "quit") return false;
    if (command == "wait" || command == "frames") {
        auto args = Words(rest, 1, tail);
        const bool wait = command == "wait";
        double amount = 0.0;
        const bool ok = args.size() == 1 && tail.empty() &&
                        (wait ? ParseSeconds(args[0], amount) : ParseInRange(args[0], 0.0, kMaxFrames, amount));
        if (!ok) {
            Fail(wait ? "wait needs SECONDS from 0 to 86400" : "frames needs N from 0 to 10000000");
            return true;
        }
        return Advance(wait ? FramesFor(amount) : static_cast<long>(amount));
    } else if (command == "press" || command == "hold") {
        return PressCommand(command == "hold", rest);
    } else if (command == "tap") {
        return TapCommand(rest);
    } else if (command == "axis") {
        AxisCommand(rest);
    } else if (command == "key") {
        return KeyCommand(rest);
    } else if (command == "screenshot") {
        // Twice the window's resolution, as the developer screenshot aid takes them.
        if (rest.empty() || !IsPngName(rest)) Fail("screenshot needs FILE ending in .png");
        else if (!ScreenCapture::CaptureScreenshot(std::filesystem::path(std::string(rest)), 2))
            Fail("screenshot: nothing written to " + std::string(rest));
    } else if (command == "watch") {
        WatchCommand(rest);
    } else if (command == "sdk") {
        auto args = Words(rest, 1, tail);
        if (args.empty() || tail.empty()) Fail("sdk needs KEY VALUE");
        else if (!SdkHost::IsOpen()) Fail("sdk: no outside services are running");
        else if (std::string problem = SdkHost::Set(args[0], ParseValue(tail)); !problem.empty())
            Fail("sdk: " + problem);
    } else if (command == "call") {
        auto args = Words(rest, 2, tail);
        if (args.size() < 2) Fail("call needs TARGET METHOD [ARG]");
        else Call(args, tail);
    } else if (command == "set") {
        auto args = Words(rest, 2, tail);
        if (args.size() < 2 || tail.empty()) Fail("set needs TARGET FIELD VALUE");
        else Set(args, tail);
    } else if (command == "print") {
        auto args = Words(rest, 3, tail);
        if (!tail.empty()) Fail("print: too many words");
        else Print(args);
    } else {
        Fail("unknown command \"" + command + "\"");
    }
    return true;
}

bool ScriptRunner::Resolve(const std::string& text, Target& target) {
    target = {};
    if (text.starts_with('@')) {
        const TypeInfo* type = _registry.Find(text.substr(1));
        if (!type || type->kind != TypeInfo::Kind::Component) {
            Fail("unknown component type \"" + text.substr(1) + "\"");
            return false;
        }
        _world.VisitActive([&](GameObject& object) {
            target.component = object.GetComponent(*type);
            target.object = target.component ? &object : nullptr;
            return target.component != nullptr;
        });
        if (!target.component) {
            Fail("no active " + type->name);
            return false;
        }
        target.type = type;
        return true;
    }
    if (!text.starts_with('/')) {
        Fail("a target is @Type or /object/path[:Type], not \"" + text + "\"");
        return false;
    }
    const size_t colon = text.rfind(':');
    const std::string path = text.substr(0, colon);
    target.object = _world.Find(path);
    if (!target.object) {
        Fail("no object at " + path);
        return false;
    }
    if (colon == std::string::npos) {
        target.type = &_registry.GameObjectType();
        return true;
    }
    target.type = _registry.Find(text.substr(colon + 1));
    target.component = target.type ? target.object->GetComponent(*target.type) : nullptr;
    if (!target.component) {
        Fail(path + " has no component " + text.substr(colon + 1));
        return false;
    }
    return true;
}

ContentContext ScriptRunner::Context() const {
    // Values in a script are read like content: "/..." paths start at the scene root.
    ContentContext context;
    context.file = "script line " + std::to_string(_line);
    context.scene = &_world.activeScene();
    context.registry = &_registry;
    return context;
}

void ScriptRunner::Call(const std::vector<std::string>& words, std::string_view argument) {
    Target target;
    if (!Resolve(words[0], target)) return;
    const TypeInfo* owner = nullptr;
    const MethodInfo* method = target.type->FindMethod(words[1], !argument.empty(), &owner);
    if (!method) {
        Fail("unknown method \"" + words[1] + "\" of " + target.type->name);
        return;
    }
    if (method->parameters.empty() != argument.empty()) {
        Fail(words[1] + " takes " + ArgumentsNeeded(*method));
        return;
    }
    std::vector<Value> values;
    ContentContext context = Context();
    if (!argument.empty() && !ReadArguments(*method, ParseValue(argument), values, context)) {
        Fail("bad argument for " + words[1]);
        return;
    }
    void* self = target.component ? owner->cast(*target.component) : target.object;
    method->invoke(self, values);
}

void ScriptRunner::Set(const std::vector<std::string>& words, std::string_view text) {
    Target target;
    if (!Resolve(words[0], target)) return;
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = target.type->FindField(words[1], &owner);
    if (!field) {
        Fail("unknown field \"" + words[1] + "\" of " + target.type->name);
        return;
    }
    ContentContext context = Context();
    void* self = target.component ? owner->cast(*target.component) : target.object;
    field->read(self, ParseValue(text), context);
    if (context.errors > 0) Fail("bad value for " + words[1]);
}

void ScriptRunner::Print(const std::vector<std::string>& words) {
    const std::string what = words.empty() ? "" : words[0];
    if (what == "scene" && words.size() == 1) {
        _out << "scene " << _world.activeScene().buildIndex() << ' ' << _world.activeScene().name() << std::endl;
    } else if (what == "active" && words.size() == 2) {
        GameObject* object = _world.Find(words[1]);
        if (!object) Fail("no object at " + words[1]);
        else _out << "active " << words[1] << ' ' << (object->activeInHierarchy() ? "true" : "false") << std::endl;
    } else if (what == "pref" && words.size() == 2) {
        PrefsStore* store = PlayerPrefs::Store();
        auto text = store ? store->ValueText(words[1]) : std::nullopt;
        _out << "pref " << words[1] << ' ' << (text ? *text : "absent") << std::endl;
    } else if (what == "field" && words.size() == 3) {
        Target target;
        if (!Resolve(words[1], target)) return;
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = target.type->FindField(words[2], &owner);
        if (!field) {
            Fail("unknown field \"" + words[2] + "\" of " + target.type->name);
            return;
        }
        const void* self = target.component ? owner->cast(*target.component) : target.object;
        _out << "field " << words[1] << ' ' << words[2] << ' ' << field->ToJson(self).dump() << std::endl;
    } else if (what == "text" && words.size() == 2) {
        GameObject* object = _world.Find(words[1]);
        if (!object) {
            Fail("no object at " + words[1]);
            return;
        }
        for (auto& component : object->Components()) {
            const TypeInfo* owner = nullptr;
            const FieldInfo* field = component->Type() ? component->Type()->FindField("text", &owner) : nullptr;
            nlohmann::json value = field ? field->ToJson(owner->cast(*component)) : nlohmann::json();
            if (value.is_string()) {
                _out << "text " << words[1] << ' ' << value.get<std::string>() << std::endl;
                return;
            }
        }
        Fail(words[1] + " shows no text");
    } else if (what == "tree" && words.size() <= 2) {
        if (words.size() == 2) {
            GameObject* object = _world.Find(words[1]);
            if (!object) Fail("no object at " + words[1]);
            else PrintTree(*object, 0);
            return;
        }
        for (const Scene* scene : {&_world.activeScene(), &_world.persistentScene()})
            for (auto& root : scene->Roots()) PrintTree(*root, 0);
    } else {
        Fail("print needs scene, active PATH, pref KEY, field TARGET FIELD, text PATH or tree [PATH]");
    }
}

void ScriptRunner::PrintTree(const GameObject& object, int depth) {
    _out << "tree " << std::string(depth * 2, ' ') << object.name;
    if (!object.activeSelf()) _out << " (inactive)";
    std::string types;
    for (size_t i = 1; i < object.Components().size(); ++i) {
        const TypeInfo* type = object.Components()[i]->Type();
        types += (types.empty() ? "" : ", ") + (type ? type->name : std::string("?"));
    }
    if (!types.empty()) _out << " [" << types << ']';
    _out << std::endl;
    for (int i = 0; i < object.transform().childCount(); ++i)
        PrintTree(object.transform().GetChild(i).gameObject(), depth + 1);
}

}  // namespace dd
