// DataFile: the files of the data folder that the game keeps between runs (the preferences store, the
// outside services' JSON files). A damaged one is moved aside, named by the time it was found, so the game
// starts afresh without losing the evidence. Free functions; main thread; owns nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace dd::DataFile {

// Renames `file` to `file` + ".corrupt-<unix seconds>", and `file` + each companion suffix beside it when
// there is one. The new path of `file`, or empty when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file,
                                std::initializer_list<std::string_view> companions = {});

// Reads the JSON file for `read`, which returns "" when it took the document, else what is wrong with it
// (it may instead throw a std::exception, as nlohmann's accessors do for a value of the wrong kind). A missing file:
// false, nothing said. A damaged one (unreadable, not JSON, too large or too deep, refused by `read`): moved aside with
// one log line "<what>: <file> is damaged (<why>); moved it to <aside>; <consequence>", and false.
bool ReadJson(const std::filesystem::path& file, std::string_view what, std::string_view consequence,
              const std::function<std::string(const nlohmann::json&)>& read);

}  // namespace dd::DataFile
