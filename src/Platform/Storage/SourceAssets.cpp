#include "Platform/Storage/SourceAssets.h"

namespace Platform {

// Turns GAME_ASSETS_DIR into a path, built anew on each call.
std::filesystem::path SourceAssetsDir() {
    return GAME_ASSETS_DIR;
}

} // namespace Platform
