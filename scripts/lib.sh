# Shared by scripts/test and scripts/run: install missing Debian packages, then configure and build.
# GAME_CMAKE_ARGS holds extra CMake options for every build (CI: -DGAME_WARNINGS_AS_ERRORS=ON).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
read -r -a CMAKE_ARGS <<< "${GAME_CMAKE_ARGS:-}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcurl4-openssl-dev libsqlite3-dev libssl-dev
  libspdlog-dev libcli11-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfontconfig-dev fontconfig fonts-dejavu-core
  clang-format git
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build [DIR [CMAKE OPTIONS...]]: configures DIR (default $BUILD_DIR) on first use, then builds it.
# Options given here or in GAME_CMAKE_ARGS are applied to an existing build folder as well.
build() {
  local dir="${1:-$BUILD_DIR}"
  local options=("${CMAKE_ARGS[@]}" "${@:2}")
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" "${options[@]}"
  elif [ ${#options[@]} -gt 0 ]; then
    cmake -S "$ROOT" -B "$dir" "${options[@]}" > /dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
