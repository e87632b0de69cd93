// Moving damaged data files aside, and the checked reading of the JSON ones.
#include "platform/engine/base/DataFile.h"

#include <chrono>
#include <exception>
#include <system_error>

#include "platform/engine/base/JsonText.h"
#include "platform/engine/base/Log.h"

namespace dd::DataFile {
namespace {

namespace fs = std::filesystem;

// Renames a damaged file so that its old name is free again, and reads JSON files with that
// treatment built in. ReadJson gathers every kind of failure into one reason text, and a reason
// that is still empty after `read` means success; otherwise the file goes through MoveAside and
// the outcome is logged.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

}  // namespace

fs::path MoveAside(const fs::path& file, std::initializer_list<std::string_view> companions) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    const fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(seconds.count()));
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) return {};
    // Companions follow only once the main file has moved, so a failed move leaves the set
    // together. With the suffix "-x", "a.db" and "a.db-x" found at second 1000 become
    // "a.db.corrupt-1000" and "a.db.corrupt-1000-x".
    for (std::string_view suffix : companions) {
        std::error_code ignored;
        fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), ignored);
    }
    return aside;
}

bool ReadJson(const fs::path& file, std::string_view what, std::string_view consequence,
              const std::function<std::string(const nlohmann::json&)>& read) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link to nowhere counts as present and is
    // handled as damaged, not as missing.
    if (file.empty() || !fs::exists(fs::symlink_status(file, error))) return false;
    std::string why;
    if (auto document = JsonText::ReadFile(file, why)) {
        try {
            why = read(*document);
        } catch (const std::exception& e) {  // a value of the wrong kind
            why = e.what();
        }
        if (why.empty()) return true;
    }
    const fs::path aside = MoveAside(file);
    Log::Write(std::string(what) + ": " + file.string() + " is damaged (" + why + "); " +
               (aside.empty() ? std::string("it could not be moved aside") : "moved it to " + aside.string()) + "; " +
               std::string(consequence));
    return false;
}

}  // namespace dd::DataFile
