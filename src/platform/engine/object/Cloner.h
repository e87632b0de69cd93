// Cloner: copies an object tree with its components' registered field values, so that references
// inside the tree point into the copy. Used by Instantiate and by content instances of other files.
// Components of unregistered types cannot be copied and are left out with a log line.
#pragma once

#include <memory>
#include <string_view>

namespace dd {

class GameObject;

class Cloner {
public:
    // The copy belongs nowhere yet; its root's name gets `suffix` (" (Clone)" for Instantiate).
    static std::unique_ptr<GameObject> Copy(const GameObject& original, std::string_view suffix);
};

}  // namespace dd
