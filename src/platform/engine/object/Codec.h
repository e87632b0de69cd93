// Codec<T>: how one field type is read from content JSON, written back (for scripts and checks) and
// copied when a tree is instantiated. Covers bool, int, float, string, vectors, colours, enums by name,
// object and component references, assets, lists and records; EventHook adds its own.
#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Asset.h"
#include "platform/engine/object/ContentContext.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/TypeInfo.h"

namespace dd {

using json = nlohmann::json;

template <class T, class Enable = void>
struct Codec;  // a field type without a codec does not compile

// Enumerations list their names in value order: template <> struct EnumNames<TutorialType> { static constexpr
// std::array names{...}; };
template <class E>
struct EnumNames;

template <class T>
struct PlainCopy {
    static void Copy(T& self, const T& original, const Remap&) { self = original; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
    static void Read(bool& v, const json& j, ContentContext& c) {
        if (j.is_boolean()) v = j.get<bool>();
        else c.Error("expected true or false");
    }
    static json Write(const bool& v) { return v; }
};

template <>
struct Codec<int> : PlainCopy<int> {
    static void Read(int& v, const json& j, ContentContext& c) {
        // Wider values are refused rather than cut to 32 bits.
        const bool fits = j.is_number_unsigned()  ? j.get<uint64_t>() <= uint64_t{INT32_MAX}
                          : j.is_number_integer() ? j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX
                                                  : false;
        if (fits) v = j.get<int>();
        else c.Error(j.is_number_integer() ? "the integer does not fit in 32 bits" : "expected an integer");
    }
    static json Write(const int& v) { return v; }
};

template <>
struct Codec<float> : PlainCopy<float> {
    static void Read(float& v, const json& j, ContentContext& c) {
        if (!j.is_number()) c.Error("expected a number");
        else if (const double d = j.get<double>(); !(std::abs(d) <= FLT_MAX)) c.Error("the number is too large");
        else v = static_cast<float>(d);
    }
    static json Write(const float& v) { return v; }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static void Read(std::string& v, const json& j, ContentContext& c) {
        if (j.is_string()) v = j.get<std::string>();
        else c.Error("expected a string");
    }
    static json Write(const std::string& v) { return v; }
};

// Reads N numbers from a JSON array into consecutive floats.
bool ReadNumbers(float* out, int count, const json& j, ContentContext& c);

template <glm::length_t N>
struct Codec<glm::vec<N, float, glm::defaultp>> : PlainCopy<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(V& v, const json& j, ContentContext& c) {
        V read;
        if (ReadNumbers(&read[0], N, j, c)) v = read;
    }
    static json Write(const V& v) {
        json out = json::array();
        for (glm::length_t i = 0; i < N; ++i) out.push_back(v[i]);
        return out;
    }
};

// [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> : PlainCopy<Color> {
    static void Read(Color& v, const json& j, ContentContext& c);
    static json Write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void Read(E& v, const json& j, ContentContext& c) {
        const auto& names = EnumNames<E>::names;
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == j.get<std::string>()) {
                    v = static_cast<E>(i);
                    return;
                }
            c.Error("unknown value \"" + j.get<std::string>() + "\"");
        } else if (j.is_number_integer() && j.get<int>() >= 0 && j.get<size_t>() < names.size()) {
            v = static_cast<E>(j.get<int>());
        } else {
            c.Error("expected one of the names of this enumeration");
        }
    }
    static json Write(const E& v) {
        const auto& names = EnumNames<E>::names;
        auto i = static_cast<size_t>(v);
        return i < names.size() ? json(std::string(names[i])) : json(static_cast<int>(v));
    }
};

// An object of the tree ("Markers/ForDirection", "/SceneRoot/Child") or a template from the content
// folder ({"asset": "Players/Truck"}); null for none.
GameObject* ReadObjectReference(const json& j, ContentContext& c);
json WriteObjectReference(const GameObject* object);

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& v, const json& j, ContentContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        GameObject* object = ReadObjectReference(j, c);
        if (!object) return;
        if constexpr (std::is_same_v<T, GameObject>) {
            v = object;
        } else if (T* component = object->GetComponent<T>()) {
            v = component;
        } else {
            c.Error("object \"" + object->name + "\" has no component of the referenced type");
        }
    }
    static json Write(const Ref<T>& v) {
        if constexpr (std::is_same_v<T, GameObject>) return WriteObjectReference(v.Get());
        else return v ? WriteObjectReference(&v->gameObject()) : json();
    }
    static void Copy(Ref<T>& self, const Ref<T>& original, const Remap& remap) { self = remap.Map(original.Get()); }
};

// Loads an asset by resource path through the resource cache.
Asset* ReadAsset(const json& j, ContentContext& c, const std::type_info& type);

template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> : PlainCopy<T*> {
    static void Read(T*& v, const json& j, ContentContext& c) {
        if (j.is_null()) v = nullptr;
        else if (Asset* asset = ReadAsset(j, c, typeid(T))) v = static_cast<T*>(asset);
    }
    static json Write(T* const& v) { return v ? json(v->path) : json(); }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& v, const json& j, ContentContext& c) {
        if (!j.is_array()) {
            c.Error("expected a list");
            return;
        }
        v.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            ContentContext::Segment at(c, i);
            const int before = c.errors;
            T item{};
            Codec<T>::Read(item, j[i], c);
            if (c.errors == before) v.push_back(std::move(item));  // a bad item is skipped
        }
    }
    static json Write(const std::vector<T>& v) {
        json out = json::array();
        for (const auto& item : v) out.push_back(Codec<T>::Write(item));
        return out;
    }
    static void Copy(std::vector<T>& self, const std::vector<T>& original, const Remap& remap) {
        if constexpr (std::is_same_v<T, bool>) {
            self = original;  // packed bits have no element references; plain values need no remapping
        } else {
            self.resize(original.size());
            for (size_t i = 0; i < original.size(); ++i) Codec<T>::Copy(self[i], original[i], remap);
        }
    }
};

// Records (plain structs with a static Describe) read their fields by name from a JSON object.
void ReadRecordFields(void* self, const TypeInfo& type, const json& j, ContentContext& c);
json WriteRecordFields(const void* self, const TypeInfo& type);
void CopyRecordFields(void* self, const void* original, const TypeInfo& type, const Remap& remap);
void MissingRecordType(ContentContext& c);

template <class T>
concept Described = requires {
    &T::Describe;
};

template <class T>
struct Codec<T, std::enable_if_t<Described<T> && !std::is_base_of_v<Component, T>>> {
    static void Read(T& v, const json& j, ContentContext& c) {
        if (const TypeInfo* type = TypeSlot<T>::info) ReadRecordFields(&v, *type, j, c);
        else MissingRecordType(c);
    }
    static json Write(const T& v) {
        const TypeInfo* type = TypeSlot<T>::info;
        return type ? WriteRecordFields(&v, *type) : json();
    }
    static void Copy(T& self, const T& original, const Remap& remap) {
        if (const TypeInfo* type = TypeSlot<T>::info) CopyRecordFields(&self, &original, *type, remap);
        else self = original;
    }
};

}  // namespace dd
