// Error lines and path resolution for content being read.
#include "platform/engine/object/ContentContext.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"

namespace dd {

// Raises two counts: `errors` belongs to this context, and readers compare it before and after a
// call to detect failure; `_problemCount` is shared by the whole process.
void ContentContext::Error(std::string_view message) {
    ++errors;
    ++_problemCount;
    Log::Write("content: " + file + " at " + (_pointer.empty() ? std::string("/") : _pointer) + ": " +
               std::string(message));
}

void ContentContext::Report(ContentContext* from, std::string_view message) {
    if (from) {
        // Error already adds to `_problemCount`, so returning here keeps the problem from being
        // counted twice.
        from->Error(message);
        return;
    }
    ++_problemCount;
    Log::Write("content: " + std::string(message));
}

GameObject* ContentContext::ResolveObject(std::string_view path) {
    GameObject* found = nullptr;
    if (path.starts_with('/')) {
        // Without a scene, `found` stays null and the path ends in the same error line as one that
        // matches nothing.
        if (scene) found = scene->Find(path.substr(1));
    } else if (root) {
        if (path.empty() || path == ".") return root;
        Transform* t = root->transform().Find(path);
        found = t ? &t->gameObject() : nullptr;
    }
    if (!found) Error("no object at path \"" + std::string(path) + "\"");
    return found;
}

ContentContext::Segment::Segment(ContentContext& context, std::string_view key)
    : _context(context), _length(context._pointer.size()) {
    _context._pointer += '/';
    // JSON pointer escaping, so the location can be pasted into a tool.
    for (char ch : key) {
        // "~" needs an escape as well as "/", or a key containing "~1" would read like an escaped
        // slash: "a/b" becomes "a~1b" and "a~1b" becomes "a~01b".
        if (ch == '~') _context._pointer += "~0";
        else if (ch == '/') _context._pointer += "~1";
        else _context._pointer += ch;
    }
}

ContentContext::Segment::Segment(ContentContext& context, size_t index)
    : _context(context), _length(context._pointer.size()) {
    _context._pointer += '/' + std::to_string(index);
}

// Cuts the pointer back to its length before this segment. This relies on segments ending in
// reverse order of creation, as nested local variables do.
ContentContext::Segment::~Segment() { _context._pointer.resize(_length); }

}  // namespace dd
