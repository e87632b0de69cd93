// Every file is loaded the way the game loads it; the loaders' own error lines are the findings.
#include "platform/engine/object/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/engine/object/ContentContext.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {
namespace {

namespace fs = std::filesystem;

// Walks the content folder, loads each JSON file found and counts what gets reported on the way.
// Run checks the build list first, then the files in sorted order, then the added rules. The
// loaders, the folder walk and the rules all report through ContentContext, so the difference
// between its count at the start and at the end is the total. Relative shortens paths for the
// messages.
std::string Relative(const fs::path& path) { return path.lexically_relative(Resources::Root()).generic_string(); }

// Every .json file under the content folder, in order. Links to folders are not followed (a folder cannot
// contain itself); an entry that cannot be read or followed is a problem of its own.
std::vector<fs::path> JsonFiles(const std::function<void(const std::string&)>& problem) {
    std::vector<fs::path> found;
    // Folders still to visit form a stack, so the walk needs no recursion. An error in one folder
    // ends only that folder's loop.
    std::vector<fs::path> folders{Resources::Root()};
    while (!folders.empty()) {
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code entryError;
            // This status follows links, so a link to nothing shows up as not found. The symlink
            // test further down looks at the link itself.
            const fs::file_status status = it->status(entryError);
            if (status.type() == fs::file_type::not_found || entryError) {
                problem(Relative(it->path()) + ": cannot be read (" +
                        (entryError ? entryError.message() : std::string("a link to nothing")) + ")");
            } else if (fs::is_directory(status)) {
                if (!it->is_symlink(entryError)) folders.push_back(it->path());
            } else if (it->path().extension() == ".json") {
                if (fs::is_regular_file(status)) found.push_back(it->path());
                else problem(Relative(it->path()) + ": not a regular file");
            }
        }
        if (ec) problem(Relative(folder) + ": cannot be read (" + ec.message() + ")");
    }
    // Directory iteration has no defined order; sorting makes the files load, and their errors
    // appear, in the same order each time.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

void ContentValidator::LoadFile(const TypeRegistry& registry, const std::string& path, bool isScene) {
    nlohmann::json document = ContentLoader::ReadFile(path);
    if (document.is_null()) return;
    if (isScene) {
        // The scene is local, so the objects built into it go away when this call returns.
        Scene scene(path, -1);
        ContentLoader(registry).BuildScene(document, path + ".json", scene);
        return;
    }
    const TypeInfo* record = nullptr;
    // Only a type that can create an asset makes the file a data record. Any other "type", or
    // none, sends the file down the object tree path.
    if (document.is_object() && document.contains("type") && document["type"].is_string())
        record = registry.Find(document["type"].get<std::string>());
    if (record && record->createAsset) Resources::ReadDataAsset(*record, path);
    else Resources::Load(path);
}

int ContentValidator::Run(std::ostream& out) {
    // The counter is a running one, so earlier problems have to be subtracted at the end.
    const int before = ContentContext::ProblemCount();
    int files = 0;
    auto problem = [](const std::string& line) { ContentContext::Report(nullptr, line); };

    std::vector<std::string> scenePaths;
    for (const SceneEntry& entry : _buildList) {
        scenePaths.push_back(entry.resourcePath);
        if (!Resources::Exists(entry.resourcePath))
            problem("scene \"" + entry.name + "\" has no file " + entry.resourcePath + ".json");
    }

    std::vector<fs::path> found = JsonFiles(problem);

    for (const fs::path& file : found) {
        ++files;
        // Gives the form that the build list uses: "levels/one.json" becomes "levels/one", with
        // forward slashes on every platform. Without this the scene lookup below would not match.
        std::string path = file.lexically_relative(Resources::Root()).replace_extension().generic_string();
        LoadFile(_registry, path, std::find(scenePaths.begin(), scenePaths.end(), path) != scenePaths.end());
    }
    for (const Rule& rule : _rules) rule(problem);

    const int total = ContentContext::ProblemCount() - before;
    out << "validate: " << files << " files, " << total << " problems" << std::endl;
    return total;
}

}  // namespace dd
