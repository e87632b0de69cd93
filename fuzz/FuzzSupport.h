// What the fuzz targets share: the game's type registry, registered once, and a scratch folder of this
// process (on /dev/shm where there is one, so store writes do not wait for a disk), removed at exit.
#pragma once

#include <filesystem>

namespace dd {
class TypeRegistry;
}

namespace dd::fuzz {

const TypeRegistry& GameTypes();
const std::filesystem::path& Scratch();
// Writes `size` bytes to `file`, creating its folder.
void WriteBytes(const std::filesystem::path& file, const uint8_t* data, size_t size);

}  // namespace dd::fuzz
