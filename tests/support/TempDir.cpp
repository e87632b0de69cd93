// TempDir: mkdtemp under the system temporary folder, so parallel test runs never share a directory.
// Removal ignores errors: a test that left something unremovable must not fail the next one.
// Aborts if no directory can be made, since no test could run meaningfully without it.
#include "support/TempDir.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace dd {

TempDir::TempDir() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "dd-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("TempDir: mkdtemp");
        std::abort();
    }
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

}  // namespace dd
