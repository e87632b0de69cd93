// ContentContext: where a value being read from content comes from (file, JSON location) and what
// its object paths are relative to. Every content problem is one log line naming both, and counts once.
// Readers push a segment while they descend, so a nested error points at the exact item.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace dd {

class GameObject;
class Object;
class Scene;
class TypeRegistry;

class ContentContext {
public:
    std::string file;                        // resource file, for error lines ("Levels/Level3.json")
    GameObject* root = nullptr;              // the file's root object: relative paths start here
    const Scene* scene = nullptr;            // paths with a leading "/" start from this scene's roots (may be null)
    const TypeRegistry* registry = nullptr;  // the types content may name
    int errors = 0;

    void Error(std::string_view message);
    // Every content problem reported in this process, each once, whichever way it was reported.
    static int ProblemCount() { return _problemCount; }
    const std::string& Location() const { return _pointer; }
    void SetLocation(std::string pointer) { _pointer = std::move(pointer); }

    // A path relative to `root`, or from the scene root with a leading "/". Logs and returns null when absent.
    GameObject* ResolveObject(std::string_view path);

    // A problem with a file that other content asked for: an error of `from` at its location, so the
    // line says where the file was wanted; a line of its own when nothing asked (from is null).
    static void Report(ContentContext* from, std::string_view message);

    class Segment {
    public:
        Segment(ContentContext& context, std::string_view key);
        Segment(ContentContext& context, size_t index);
        ~Segment();
        Segment(const Segment&) = delete;
        Segment& operator=(const Segment&) = delete;

    private:
        ContentContext& _context;
        size_t _length;
    };

private:
    std::string _pointer;  // JSON pointer of the current value ("/components/0/fieldName")
    static inline int _problemCount = 0;
};

// Maps each object of a copied tree to its copy, so references inside the tree follow the copy.
struct Remap {
    std::unordered_map<const Object*, Object*> objects;
    template <class T>
    T* Map(T* original) const {
        auto it = objects.find(original);
        return it == objects.end() ? original : static_cast<T*>(it->second);
    }
};

}  // namespace dd
