#!/usr/bin/env bash
# Builds caveworld with warnings as errors and runs every test, the X server ones included.
# Usage: scripts/test.sh [--sanitize]   (--sanitize: AddressSanitizer + UBSan, in build-sanitize/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

usage() { echo "usage: scripts/test.sh [--sanitize]" >&2; }

build_dir=build
cmake_args=(-DCAVEWORLD_WERROR=ON -DCAVEWORLD_TESTS=ON -DCAVEWORLD_BENCH=ON)
# Before anything is installed or built: a misspelt option must not run the wrong suite.
case $# in
  0) ;;
  1)
    case $1 in
      --sanitize)
        build_dir=build-sanitize
        cmake_args+=(-DCAVEWORLD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
        ;;
      -h | --help) usage; exit 0 ;;
      *) echo "test.sh: unknown option '$1'" >&2; usage; exit 2 ;;
    esac
    ;;
  *) usage; exit 2 ;;
esac

bash scripts/install-deps.sh
cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Tests labelled xserver need a real X server; the rest run anywhere.
scripts/with-xorg.sh ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
