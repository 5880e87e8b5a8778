#pragma once
#include <filesystem>

namespace Platform {

// The assets folder of the source tree the program was built from. Only one source file carries the
// path, so every other object file is the same whichever checkout built it.
std::filesystem::path SourceAssetsDir();

} // namespace Platform
