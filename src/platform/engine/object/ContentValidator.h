// ContentValidator: loads every file of the content folder as the game would (scenes, object trees,
// data records) and counts the problems the loaders report, for `dutydrive --validate-content`.
// Game rules about what content must exist are added as checks of their own.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/engine/object/World.h"

namespace dd {

class TypeRegistry;

class ContentValidator {
public:
    // A rule over the whole content; reports each problem through `problem` (one line each).
    using Rule = std::function<void(const std::function<void(const std::string&)>& problem)>;

    ContentValidator(const TypeRegistry& registry, std::vector<SceneEntry> buildList)
        : _registry(registry), _buildList(std::move(buildList)) {}
    void AddRule(Rule rule) { _rules.push_back(std::move(rule)); }

    // Checks everything under Resources::Root() in the current world, which is never stepped, so scenes are
    // built but never started; prints a summary line; returns the number of problems.
    int Run(std::ostream& out);
    // One file as Run checks it: a scene of the build list, a data record (its "type" names one) or an
    // object tree; the loaders log what is wrong with it.
    static void LoadFile(const TypeRegistry& registry, const std::string& path, bool isScene);

private:
    const TypeRegistry& _registry;
    std::vector<SceneEntry> _buildList;
    std::vector<Rule> _rules;
};

}  // namespace dd
