// The out-of-line parts of the field codecs: numbers, colours, references, assets, records.
#include "platform/engine/object/Codec.h"

#include <cstdio>

#include "platform/engine/object/Resources.h"
#include "platform/engine/object/Scene.h"

namespace dd {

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
        const int before = c.errors;
        Codec<float>::Read(out[i], j[i], c);
        if (c.errors != before) return false;
    }
    return true;
}

void Codec<Color>::Read(Color& v, const json& j, ContentContext& c) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int used = 0;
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
    const int count = j.is_array() && j.size() == 3 ? 3 : 4;
    if (ReadNumbers(rgba, count, j, c)) v = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

GameObject* ReadObjectReference(const json& j, ContentContext& c) {
    if (j.is_string()) return c.ResolveObject(j.get<std::string>());
    if (j.is_object() && j.size() == 1 && j.contains("asset") && j["asset"].is_string()) {
        const int before = c.errors;
        GameObject* loaded = Resources::Load(j["asset"].get<std::string>(), &c);
        if (!loaded && c.errors == before) c.Error("cannot load \"" + j["asset"].get<std::string>() + "\"");
        return loaded;
    }
    c.Error("expected an object path or {\"asset\": resource path}");
    return nullptr;
}

json WriteObjectReference(const GameObject* object) {
    if (!object) return nullptr;
    if (!object->scene()) {
        // A template of the resource cache, or a part of one.
        std::string inner;
        const Transform* t = &object->transform();
        for (; t->parent(); t = t->parent()) inner = "/" + t->gameObject().name + inner;
        std::string path = Resources::PathOf(t->gameObject());
        return path.empty() ? json(object->name) : json{{"asset", path + inner}};
    }
    std::string path;
    for (const Transform* t = &object->transform(); t; t = t->parent()) path = "/" + t->gameObject().name + path;
    return path;
}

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

void ReadRecordFields(void* self, const TypeInfo& type, const json& j, ContentContext& c) {
    if (!j.is_object()) {
        c.Error("expected an object with the fields of " + type.name);
        return;
    }
    for (auto& [key, value] : j.items()) {
        ContentContext::Segment at(c, key);
        const TypeInfo* owner = nullptr;
        if (const FieldInfo* field = type.FindField(key, &owner)) field->read(self, value, c);
        else c.Error("unknown field \"" + key + "\" of " + type.name);
    }
}

json WriteRecordFields(const void* self, const TypeInfo& type) {
    json out = json::object();
    for (const auto& field : type.fields) out[field.name] = field.write(self);
    return out;
}

void CopyRecordFields(void* self, const void* original, const TypeInfo& type, const Remap& remap) {
    for (const auto& field : type.fields) field.copy(self, original, remap);
}

void MissingRecordType(ContentContext& c) { c.Error("record type is not registered"); }

}  // namespace dd
