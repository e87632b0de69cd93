// Linked into every program of the sanitized build (DD_SANITIZE) and nowhere else: the test programs,
// the game and the benchmarks. It points the leak check at sanitize/lsan.supp and keeps libraries that
// SDL loads at run time (the GL driver, the audio backend) loaded until the process ends, so that the
// leak report at exit can name the library a leak was made in and the suppressions can match it.
// No callbacks of ours: the sanitizer runtime and the dynamic loader call these.

// Unloaded, a library's globals vanish and what they held shows up as a leak in "<unknown module>".
extern "C" int dlclose(void*) { return 0; }

extern "C" const char* __lsan_default_options() { return "suppressions=" DD_LSAN_SUPPRESSIONS; }

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
