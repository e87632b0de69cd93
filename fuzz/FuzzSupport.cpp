// The registry and the scratch folder of the fuzz targets.
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "game/GameTypes.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd::fuzz {
namespace {

// Holds what outlives a single input: a scratch folder and a type registry, each a function-local
// static built on first use, plus a helper that replaces a file's contents. The folder is removed
// by a static's destructor, so only a normal exit cleans it up and an abort leaves it behind.
struct ScratchFolder {
    ScratchFolder() {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        // mkdtemp writes over the six X's in place, so it needs this writable copy.
        std::string pattern = (base / "dutydrive-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        else std::abort();
    }
    ~ScratchFolder() {
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace

const TypeRegistry& GameTypes() {
    static const TypeRegistry registry = [] {
        // A fuzzer runs millions of inputs: the log lines they cause go nowhere.
        Log::AddSink([](std::string_view) {});
        TypeRegistry types;
        RegisterGameTypes(types);
        return types;
    }();
    return registry;
}

const std::filesystem::path& Scratch() {
    static const ScratchFolder folder;
    return folder.path;
}

void WriteBytes(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace dd::fuzz
