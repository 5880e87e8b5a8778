// Defaults for the sanitizer build's test program, read by the sanitizer runtimes at start-up, so a
// test run directly behaves as under ctest. ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still win.
#if defined(__SANITIZE_ADDRESS__)

extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1";
}

// The slow unwinder follows allocations through libraries built without frame pointers, so the
// suppressions below can match the library function an allocation came from.
const char* __lsan_default_options() {
    return "fast_unwind_on_malloc=0:print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

// Only leaks inside third-party libraries themselves, each with its reason. Never one of our own
// functions: fix the leak instead.
const char* __lsan_default_suppressions() {
    return
        // fontconfig (2.14) loses parts of its configuration while it parses its XML files, once, in
        // FcInit. Only allocations made under expat's parser match, so a pattern or font set we forget
        // to destroy still fails.
        "leak:XML_ParseBuffer\n";
}

} // extern "C"

#endif
