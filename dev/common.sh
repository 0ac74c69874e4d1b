# Shared by the dev scripts: where the build lives and how Wine is called.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TVSWEEP_BUILD_DIR:-$repo/build}
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all

configure_and_build() {
  cmake -S "$repo" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; return 1; }
  cmake --build "$build" -j"$(nproc)"
}

prefix_up() { "$repo/cmake/wine-prefix" up "$WINEPREFIX"; }
prefix_down() { "$repo/cmake/wine-prefix" down "$WINEPREFIX"; }
