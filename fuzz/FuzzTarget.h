// The fuzz targets: each takes one input of any bytes and must neither crash nor hang on it. Each
// fuzz/<Name>.cpp defines dd::fuzz::<Name> and ends with DD_FUZZ_TARGET(<Name>). Built with DD_LIBFUZZER
// (cmake -DDD_FUZZ=ON with clang; scripts/fuzz) that is also the libFuzzer entry point of its own program
// fuzz_<name>; in every build tests/fuzz runs the inputs kept under fuzz/corpus/<Name>/ through it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dd::fuzz {

// One content file, loaded as the game and the content check load it (object tree, scene, data record,
// texture pattern, audio clip), with the shipped content around it for the files it names.
int Content(const uint8_t* data, size_t size);
// A data-folder file, chosen by the first byte: the stand-ins' settings, notifications and maker
// preferences, read as at start; or a run of store writes, which a reopened store must give back.
int DataFiles(const uint8_t* data, size_t size);
// A script, played against a small scene of UI and plain objects for at most 300 frames.
int Script(const uint8_t* data, size_t size);

}  // namespace dd::fuzz

#ifdef DD_LIBFUZZER
#define DD_FUZZ_TARGET(name) \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return dd::fuzz::name(data, size); }
#else
#define DD_FUZZ_TARGET(name)
#endif
