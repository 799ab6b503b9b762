# Shared by scripts/test, scripts/run and scripts/bench: configure and build one build folder.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

configure_and_build() {   # configure_and_build <build dir> [extra cmake args...]
    local dir=$1; shift
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        # Paths relative to the checkout, so a fresh clone in another folder reuses the cache.
        export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" || return 1
    cmake --build "$root/$dir" --parallel "$jobs" || return 1
}
