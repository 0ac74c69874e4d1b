# Shared by the dev scripts: where the build lives and how Wine is called.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TVSWEEP_BUILD_DIR:-$repo/build}
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all

# The toolchain and build type come from the mingw-cross preset; -B puts the build where
# TVSWEEP_BUILD_DIR says, in place of the preset's own folder.
configure_and_build() {
  cmake -S "$repo" --preset mingw-cross -B "$build" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; return 1; }
  cmake --build "$build" -j"$(nproc)"
}

prefix_up() { "$repo/cmake/wine-prefix" up "$WINEPREFIX"; }
prefix_down() { "$repo/cmake/wine-prefix" down "$WINEPREFIX"; }
