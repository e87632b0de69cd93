// A fresh, empty temporary directory for one test, removed with everything in it on destruction.
// Use it for store files, screenshots and other output a test writes.
// Owned by the test (a local or a fixture member).
#pragma once

#include <filesystem>

namespace dd {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace dd
