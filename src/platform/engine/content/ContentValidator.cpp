// Every file is loaded the way the game loads it; the loaders' own error lines are the findings.
#include "platform/engine/content/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "platform/engine/app/Log.h"
#include "platform/engine/content/ContentLoader.h"
#include "platform/engine/content/Resources.h"
#include "platform/engine/reflect/TypeRegistry.h"

namespace dd {

// Checks the content folder by loading each JSON file under the resource root and counting the
// "content: " lines that this logs. Build-list scenes go through BuildScene, records whose type
// can create an asset through ReadDataAsset, and other readable files through Resources::Load.
// Rules run last and report through the same problem callback as the missing-scene check. The
// result is the number of problems, 0 when nothing was reported.
int ContentValidator::Run(std::ostream& out) {
    namespace fs = std::filesystem;
    // Must be installed before any loading, since lines logged earlier would be missing from the
    // count.
    LogCapture capture;
    int files = 0;
    int problems = 0;
    auto problem = [&problems](const std::string& line) {
        ++problems;
        Log::Write("content: " + line);
    };

    World world(&_registry);  // scenes are built but never started
    std::vector<std::string> scenePaths;
    for (const SceneEntry& entry : _buildList) {
        scenePaths.push_back(entry.resourcePath);
        if (!fs::exists(Resources::Root() / (entry.resourcePath + ".json")))
            problem("scene \"" + entry.name + "\" has no file " + entry.resourcePath + ".json");
    }

    std::vector<fs::path> found;
    std::error_code ec;
    // With the error_code overloads a missing root or a failed step ends the walk instead of
    // throwing; files found so far are still checked.
    for (auto it = fs::recursive_directory_iterator(Resources::Root(), ec); !ec && it != fs::end(it); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") found.push_back(it->path());
    // Directory order is unspecified; sorting makes the findings come out in the same order on
    // each run.
    std::sort(found.begin(), found.end());

    for (const fs::path& file : found) {
        ++files;
        // Root/Garage/Inventory.json becomes "Garage/Inventory", the form build-list paths have,
        // so the scene look-up can compare strings directly.
        std::string path = file.lexically_relative(Resources::Root()).replace_extension().generic_string();
        const bool isScene = std::find(scenePaths.begin(), scenePaths.end(), path) != scenePaths.end();
        if (isScene) {
            Scene scene(path, -1);
            nlohmann::json document = ContentLoader::ReadFile(path);
            if (!document.is_null()) ContentLoader(_registry).BuildScene(document, path + ".json", scene);
            continue;
        }
        nlohmann::json document = ContentLoader::ReadFile(path);
        const TypeInfo* record = nullptr;
        if (document.is_object() && document.contains("type") && document["type"].is_string())
            record = _registry.Find(document["type"].get<std::string>());
        if (record && record->createAsset) Resources::ReadDataAsset(*record, path);
        else if (!document.is_null()) Resources::Load(path);
    }
    for (const Rule& rule : _rules) rule(problem);

    // The capture also holds the lines written by problem, so they are subtracted to leave the
    // loaders' own: with 5 captured and 2 from problem, 3 are reported and the total is 5.
    const int reported = capture.Count("content: ") - problems;
    const int total = problems + reported;
    out << "validate: " << files << " files, " << total << " problems" << std::endl;
    return total;
}

}  // namespace dd
