// JsonText: the one way the game turns file and script text into JSON, within its limits: a file must be a
// regular file of at most kMaxFileBytes, and the value may nest at most kMaxDepth arrays and objects deep
// (copying a value recurses, so a deeper one would overflow the stack). Every failure (unreadable file, bad
// syntax, a number beyond double such as 1e400, too large, too deep) comes back as a reason, never thrown.
// Used by the content loader, the script runner and the data-folder readers; it owns nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dd::JsonText {

inline constexpr std::size_t kMaxFileBytes = 8u << 20;
inline constexpr int kMaxDepth = 100;

// The parsed value, or nothing with `why` set.
std::optional<nlohmann::json> Parse(std::string_view text, std::string& why);

// The whole of a regular file of at most `maxBytes`, or nothing with `why` set.
std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& why,
                                    std::size_t maxBytes = kMaxFileBytes);

// Whether `text` is well-formed UTF-8, as every JSON string must be (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool IsUtf8(std::string_view text);

// ReadText, then Parse.
std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file, std::string& why);

}  // namespace dd::JsonText
