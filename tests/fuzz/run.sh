#!/usr/bin/env bash
# Builds the fuzz target with clang in build-fuzz and fuzzes for the given number of seconds
# (default 600). Inputs that find something land in build-fuzz/ as crash-*, timeout-* or slow-*.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
seconds=${1:-600}
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEVUZOV_FUZZ=ON -DVEVUZOV_TESTS=OFF
cmake --build "$build" --target fuzz_worksheet

# New inputs go to the working corpus; the checked-in seeds are only read.
mkdir -p "$build/fuzz-corpus"
exec "$build/tests/fuzz/fuzz_worksheet" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/" "$build/fuzz-corpus" tests/fuzz/corpus
