// Codec<T>: how one field type is read from content JSON, written back (for scripts and checks) and
// copied when a tree is instantiated. Covers bool, int, float, string, vectors, colours, enums by name,
// object and component references, assets, lists and records; EventHook adds its own. The codecs only pass
// JSON values on: what looks into one is in Codec.cpp, so registering fields does not compile the JSON library.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Asset.h"
#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/object/ContentContext.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/TypeInfo.h"

namespace dd {

// Plain values; Write replaces `out`.
template <>
struct Codec<bool> : PlainCopy<bool> {
    static void Read(bool& v, const json& j, ContentContext& c);
    static void Write(const bool& v, json& out);
};

template <>
struct Codec<int> : PlainCopy<int> {
    static void Read(int& v, const json& j, ContentContext& c);  // wider values are refused, not cut to 32 bits
    static void Write(const int& v, json& out);
};

template <>
struct Codec<float> : PlainCopy<float> {
    static void Read(float& v, const json& j, ContentContext& c);
    static void Write(const float& v, json& out);
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static void Read(std::string& v, const json& j, ContentContext& c);
    static void Write(const std::string& v, json& out);
};

// The JSON text of a number as its field writes it, for messages ("must be from 0 to 1.5").
std::string NumberText(int v);
std::string NumberText(float v);

// Reads N numbers from a JSON array into consecutive floats; writes them as one.
bool ReadNumbers(float* out, int count, const json& j, ContentContext& c);
void WriteNumbers(const float* numbers, int count, json& out);

template <glm::length_t N>
struct Codec<glm::vec<N, float, glm::defaultp>> : PlainCopy<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(V& v, const json& j, ContentContext& c) {
        V read;
        if (ReadNumbers(&read[0], N, j, c)) v = read;
    }
    static void Write(const V& v, json& out) { WriteNumbers(&v[0], N, out); }
};

// [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> : PlainCopy<Color> {
    static void Read(Color& v, const json& j, ContentContext& c);
    static void Write(const Color& v, json& out);
};

// An enumeration by one of its names (or its number); the index read, or -1 after an error line.
int ReadEnumName(std::span<const std::string_view> names, const json& j, ContentContext& c);
void WriteEnumName(std::span<const std::string_view> names, int value, json& out);

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void Read(E& v, const json& j, ContentContext& c) {
        if (const int index = ReadEnumName(EnumNames<E>::names, j, c); index >= 0) v = static_cast<E>(index);
    }
    static void Write(const E& v, json& out) { WriteEnumName(EnumNames<E>::names, static_cast<int>(v), out); }
};

bool IsNull(const json& j);

// An object of the tree ("Markers/ForDirection", "/SceneRoot/Child") or a template from the content
// folder ({"asset": "Players/Truck"}); null for none.
GameObject* ReadObjectReference(const json& j, ContentContext& c);
void WriteObjectReference(const GameObject* object, json& out);

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& v, const json& j, ContentContext& c) {
        if (IsNull(j)) {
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
    static void Write(const Ref<T>& v, json& out) {
        if constexpr (std::is_same_v<T, GameObject>) WriteObjectReference(v.Get(), out);
        else WriteObjectReference(v ? &v->gameObject() : nullptr, out);
    }
    static void Copy(Ref<T>& self, const Ref<T>& original, const Remap& remap) { self = remap.Map(original.Get()); }
};

// Loads an asset by resource path through the resource cache; writes its path, or null for none.
Asset* ReadAsset(const json& j, ContentContext& c, const std::type_info& type);
void WriteAssetPath(const Asset* asset, json& out);

template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> : PlainCopy<T*> {
    static void Read(T*& v, const json& j, ContentContext& c) {
        if (IsNull(j)) v = nullptr;
        else if (Asset* asset = ReadAsset(j, c, typeid(T))) v = static_cast<T*>(asset);
    }
    static void Write(T* const& v, json& out) { WriteAssetPath(v, out); }
};

// Lists: true for a JSON array (an error line otherwise), its size and items; MakeList replaces `out` with an
// empty array and AppendItem adds a null item to it to be written.
bool ExpectList(const json& j, ContentContext& c);
size_t ListSize(const json& list);
const json& ListItem(const json& list, size_t i);
void MakeList(json& out);
json& AppendItem(json& list);

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& v, const json& j, ContentContext& c) {
        if (!ExpectList(j, c)) return;
        v.clear();
        for (size_t i = 0, n = ListSize(j); i < n; ++i) {
            ContentContext::Segment at(c, i);
            const int before = c.errors;
            T item{};
            Codec<T>::Read(item, ListItem(j, i), c);
            if (c.errors == before) v.push_back(std::move(item));  // a bad item is skipped
        }
    }
    static void Write(const std::vector<T>& v, json& out) {
        MakeList(out);
        for (const auto& item : v) Codec<T>::Write(item, AppendItem(out));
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

// Records (plain structs with a static Describe) read their fields by name from a JSON object; without a
// registered type (null) a record writes null.
void ReadRecordFields(void* self, const TypeInfo& type, const json& j, ContentContext& c);
void WriteRecordFields(const void* self, const TypeInfo* type, json& out);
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
    static void Write(const T& v, json& out) { WriteRecordFields(&v, TypeSlot<T>::info, out); }
    static void Copy(T& self, const T& original, const Remap& remap) {
        if (const TypeInfo* type = TypeSlot<T>::info) CopyRecordFields(&self, &original, *type, remap);
        else self = original;
    }
};

}  // namespace dd
