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

# The pure parts of the framework, built for Linux with clang and the sanitizers, with their tests
# and a short fuzz pass (tests/native).
native_build_and_test() {
  command -v clang++ >/dev/null ||
    { echo "the native build needs clang++ and libclang-rt-14-dev"; return 1; }
  mkdir -p "$build/native"
  cmake -S "$repo/tests/native" -B "$build/native" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build/native/configure.log" 2>&1 ||
    { cat "$build/native/configure.log"; return 1; }
  cmake --build "$build/native" -j"$(nproc)"
  (cd "$build/native" && ctest --output-on-failure --timeout 900 -j"$(nproc)")
}

prefix_up() { "$repo/cmake/wine-prefix" up "$WINEPREFIX"; }
prefix_down() { "$repo/cmake/wine-prefix" down "$WINEPREFIX"; }
