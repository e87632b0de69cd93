// What the field codecs do with JSON: numbers, strings, colours, enumerations, references, assets, lists, records.
#include "platform/engine/object/Codec.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/engine/object/Resources.h"
#include "platform/engine/object/Scene.h"

namespace dd {

void Codec<bool>::Read(bool& v, const json& j, ContentContext& c) {
    if (j.is_boolean()) v = j.get<bool>();
    else c.Error("expected true or false");
}
void Codec<bool>::Write(const bool& v, json& out) { out = v; }

void Codec<int>::Read(int& v, const json& j, ContentContext& c) {
    // Unsigned values are tested first because the library also counts them as integers:
    // 18446744073709551615 taken as int64_t would become -1 and pass the range test. A value such
    // as 3000000000 is refused and `v` keeps its old value.
    const bool fits = j.is_number_unsigned()  ? j.get<uint64_t>() <= uint64_t{INT32_MAX}
                      : j.is_number_integer() ? j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX
                                              : false;
    if (fits) v = j.get<int>();
    else c.Error(j.is_number_integer() ? "the integer does not fit in 32 bits" : "expected an integer");
}
void Codec<int>::Write(const int& v, json& out) { out = v; }

void Codec<float>::Read(float& v, const json& j, ContentContext& c) {
    if (!j.is_number()) c.Error("expected a number");
    else if (const double d = j.get<double>(); !(std::abs(d) <= FLT_MAX)) c.Error("the number is too large");
    else v = static_cast<float>(d);
}
void Codec<float>::Write(const float& v, json& out) { out = v; }

void Codec<std::string>::Read(std::string& v, const json& j, ContentContext& c) {
    if (j.is_string()) v = j.get<std::string>();
    else c.Error("expected a string");
}
void Codec<std::string>::Write(const std::string& v, json& out) { out = v; }

std::string NumberText(int v) { return json(v).dump(); }
// The float is widened to double before it is printed, so 0.1f gives 0.10000000149011612, the same
// text its field would have in written content.
std::string NumberText(float v) { return json(v).dump(); }

// Fills `out` one number at a time, so a failure at the third item leaves the first two already
// overwritten. Callers therefore pass a temporary and assign the real value only when this returns
// true.
bool ReadNumbers(float* out, int count, const json& j, ContentContext& c) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) {
        c.Error("expected a list of " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            c.Error("expected a list of " + std::to_string(count) + " numbers");
            return false;
        }
        // Codec<float>::Read returns nothing, so a refused number shows only as a higher error
        // count; it has already logged its own message.
        const int before = c.errors;
        Codec<float>::Read(out[i], j[i], c);
        if (c.errors != before) return false;
    }
    return true;
}

void WriteNumbers(const float* numbers, int count, json& out) {
    out = json::array();
    for (int i = 0; i < count; ++i) out.push_back(numbers[i]);
}

void Codec<Color>::Read(Color& v, const json& j, ContentContext& c) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int used = 0;
        // %n stores how many characters were consumed, and the check below compares that with the
        // length. "#12345g" still yields three fields, but only 6 of its 7 characters are used, so
        // it is refused. "#FF8000" gives 255, 128, 0 and the preset alpha 255, stored as about 1,
        // 0.502, 0, 1.
        const bool ok = text.size() == 7 ? std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3
                                         : text.size() == 9 &&
                                               std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4;
        if (!ok || used != static_cast<int>(text.size())) {
            c.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    float rgba[4] = {1, 1, 1, 1};
    // Only an array of exactly three numbers is read as three, leaving alpha at 1. Anything else
    // is held to four, so the error line for a wrong length asks for 4 numbers.
    const int count = j.is_array() && j.size() == 3 ? 3 : 4;
    if (ReadNumbers(rgba, count, j, c)) v = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void Codec<Color>::Write(const Color& v, json& out) { out = json::array({v.r, v.g, v.b, v.a}); }

// The position of a name in `names` is the enumeration's value, so the list must follow value
// order without gaps. With three names, the number 2 is accepted and 3 is refused; -1 tells the
// caller to leave its field alone.
int ReadEnumName(std::span<const std::string_view> names, const json& j, ContentContext& c) {
    if (j.is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get<std::string>()) return static_cast<int>(i);
        c.Error("unknown value \"" + j.get<std::string>() + "\"");
    } else if (j.is_number_integer() && j.get<int>() >= 0 && j.get<size_t>() < names.size()) {
        return j.get<int>();
    } else {
        c.Error("expected one of the names of this enumeration");
    }
    return -1;
}

void WriteEnumName(std::span<const std::string_view> names, int value, json& out) {
    // A value outside the list has no name and is written as its plain number, for example 7 when
    // there are four names.
    if (value >= 0 && static_cast<size_t>(value) < names.size()) out = std::string(names[value]);
    else out = value;
}

bool IsNull(const json& j) { return j.is_null(); }

GameObject* ReadObjectReference(const json& j, ContentContext& c) {
    if (j.is_string()) return c.ResolveObject(j.get<std::string>());
    // The object must have "asset" as its only key; with any further key it falls through to the
    // error below.
    if (j.is_object() && j.size() == 1 && j.contains("asset") && j["asset"].is_string()) {
        // Load receives the context and may log the cause itself. The general message is added
        // only if the count has not moved, so one failed load is not reported twice.
        const int before = c.errors;
        GameObject* loaded = Resources::Load(j["asset"].get<std::string>(), &c);
        if (!loaded && c.errors == before) c.Error("cannot load \"" + j["asset"].get<std::string>() + "\"");
        return loaded;
    }
    c.Error("expected an object path or {\"asset\": resource path}");
    return nullptr;
}

void WriteObjectReference(const GameObject* object, json& out) {
    if (!object) {
        out = nullptr;
    } else if (!object->scene()) {
        // A template of the resource cache, or a part of one.
        std::string inner;
        // Climbs to the topmost parent and collects the names below it; the root's own name is
        // left out because its resource path replaces it. "Wheel" under "Body" in the template
        // "Players/Truck" becomes {"asset": "Players/Truck/Body/Wheel"}. If the root has no
        // resource path, only the object's name is written.
        const Transform* t = &object->transform();
        for (; t->parent(); t = t->parent()) inner = "/" + t->gameObject().name + inner;
        std::string path = Resources::PathOf(t->gameObject());
        out = path.empty() ? json(object->name) : json{{"asset", path + inner}};
    } else {
        std::string path;
        // Runs until there is no parent, so the root's name is included. The result, such as
        // "/SceneRoot/Child", starts with the slash that makes ResolveObject search from the
        // scene's roots.
        for (const Transform* t = &object->transform(); t; t = t->parent()) path = "/" + t->gameObject().name + path;
        out = path;
    }
}

// Codec<T*> casts the result to T without a check of its own, so it relies on LoadAsset honouring
// `type`. On null it leaves the field unchanged.
Asset* ReadAsset(const json& j, ContentContext& c, const std::type_info& type) {
    if (!j.is_string()) {
        c.Error("expected a resource path");
        return nullptr;
    }
    const int before = c.errors;
    Asset* asset = Resources::LoadAsset(type, j.get<std::string>(), &c);
    if (!asset && c.errors == before) c.Error("cannot load asset \"" + j.get<std::string>() + "\"");
    return asset;
}

void WriteAssetPath(const Asset* asset, json& out) { out = asset ? json(asset->path) : json(); }

bool ExpectList(const json& j, ContentContext& c) {
    if (!j.is_array()) c.Error("expected a list");
    return j.is_array();
}
size_t ListSize(const json& list) { return list.size(); }
const json& ListItem(const json& list, size_t i) { return list[i]; }
void MakeList(json& out) { out = json::array(); }
// The reference points into the array's own storage, and the next append may move that storage.
// Finish writing an item before adding another.
json& AppendItem(json& list) { return list.emplace_back(); }

// Goes through the keys of the JSON rather than the fields of the type, so a field the content
// does not mention keeps its present value. An unknown key costs one error line and the remaining
// keys are still read.
void ReadRecordFields(void* self, const TypeInfo& type, const json& j, ContentContext& c) {
    if (!j.is_object()) {
        c.Error("expected an object with the fields of " + type.name);
        return;
    }
    for (auto& [key, value] : j.items()) {
        // Lives for one pass of the loop, so errors from the field's reader and the unknown-field
        // message both carry this key in their location.
        ContentContext::Segment at(c, key);
        const TypeInfo* owner = nullptr;
        if (const FieldInfo* field = type.FindField(key, &owner)) field->read(self, value, c);
        else c.Error("unknown field \"" + key + "\" of " + type.name);
    }
}

void WriteRecordFields(const void* self, const TypeInfo* type, json& out) {
    if (!type) {
        out = nullptr;
        return;
    }
    out = json::object();
    // Indexing `out` with a new name adds a null member, which the field's writer then fills in.
    for (const auto& field : type->fields) field.write(self, out[field.name]);
}

// Passes `remap` on to each field, so references held inside a record, at any depth of nesting,
// also follow the copied tree.
void CopyRecordFields(void* self, const void* original, const TypeInfo& type, const Remap& remap) {
    for (const auto& field : type.fields) field.copy(self, original, remap);
}

void MissingRecordType(ContentContext& c) { c.Error("record type is not registered"); }

}  // namespace dd
