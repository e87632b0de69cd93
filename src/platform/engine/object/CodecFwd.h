// CodecFwd: what a component header needs to give its own field types a codec or its enumerations their
// names, without the codecs themselves or the JSON library: the JSON value type by name only, Codec and
// EnumNames to specialise, PlainCopy. Codec.h has the codecs; a .cpp that looks into JSON includes
// <nlohmann/json.hpp>. No callbacks; owns nothing.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace dd {

using json = nlohmann::json;

class ContentContext;
struct Remap;

template <class T, class Enable = void>
struct Codec;  // a field type without a codec does not compile

// Enumerations list their names in value order: template <> struct EnumNames<TutorialType> { static constexpr
// std::array<std::string_view, 4> names{...}; };
template <class E>
struct EnumNames;

template <class T>
struct PlainCopy {
    static void Copy(T& self, const T& original, const Remap&) { self = original; }
};

}  // namespace dd
