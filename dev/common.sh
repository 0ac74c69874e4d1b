# Shared by the dev scripts: where the build lives and how Wine is called.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TVSWEEP_BUILD_DIR:-$repo/build}
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all

# Parallel jobs of the builds and of ctest: TVSWEEP_JOBS, or the processor count up to 8 (the
# machines are shared, and more jobs than that gain little here).
build_jobs=${TVSWEEP_JOBS:-$(n=$(nproc) && echo $((n < 8 ? n : 8)))}
if ! [[ $build_jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "TVSWEEP_JOBS must be a number above 0, not \"$build_jobs\"" >&2
  exit 2
fi

# The toolchain and build type come from the mingw-cross preset; -B puts the build where
# TVSWEEP_BUILD_DIR says, in place of the preset's own folder.
configure_and_build() {
  cmake -S "$repo" --preset mingw-cross -B "$build" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; return 1; }
  cmake --build "$build" -j"$build_jobs"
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
  cmake --build "$build/native" -j"$build_jobs"
  (cd "$build/native" && ctest --output-on-failure --timeout 900 -j"$build_jobs")
}

prefix_up() { "$repo/cmake/wine-prefix" up "$WINEPREFIX"; }
prefix_down() { "$repo/cmake/wine-prefix" down "$WINEPREFIX"; }

# dev/run and dev/demo run in a prefix of their own, never in the tests' one: stopping its Wine
# server at the end would kill whatever a test runs there. Several of them may share it: each holds
# a shared lock on the prefix while it runs, and the last one to end (the one that then gets the
# lock alone) stops the server. One that starts while the server is being stopped waits for that
# and starts it afresh. The server and Wine's services outlive the command that starts them, so
# they must not inherit the lock: they would hold it for as long as they run.
use_script_prefix() {
  export WINEPREFIX=$build/wineprefix-run
  mkdir -p "$build"
  exec {script_prefix_lock}>"$WINEPREFIX.lock"
  flock -s "$script_prefix_lock"
  trap release_script_prefix EXIT
  prefix_up {script_prefix_lock}>&-
}
release_script_prefix() {
  if flock -n -x "$script_prefix_lock"; then prefix_down {script_prefix_lock}>&-; fi
}
