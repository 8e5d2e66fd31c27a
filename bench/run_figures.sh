#!/usr/bin/env bash
# Builds the Release tree build-bench and prints the start-up and memory figures beside the
# floor window, then the speed of "出题" in every mode, of checking, the snapshot, the preview and a PDF print job,
# a class set of 400 pages, and the same as 竖式, beside a plain drawText floor, one sheet of each question form, and
# the pupil's record: "检查" recording beside not, and the 错题本 over a year beside one query.
# usage: bench/run_figures.sh [RUNS] [ROUNDS]   (default 25 start-ups each, 100 rounds)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build-bench
runs=${1:-25}
rounds=${2:-100}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEVUZOV_TESTS=OFF \
    -DVEVUZOV_BENCH=ON >/dev/null
cmake --build "$build" --target vevuzov vevuzov_print vevuzov_sound vevuzov_probe floor_window bench_startup \
    bench_handlers bench_generate bench_class_set bench_forms bench_record

echo "== start-up and memory (Xvfb, xcb) =="
# The program writes "1.jpg" beside itself on every preview; in the build tree that is harmless.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bench/bench_startup" "$build/bin/vevuzov" "$build/bench/floor_window" \
    "$build/bench/plugins" "$runs" "$rounds"

echo
echo "== handlers (offscreen) =="
QT_QPA_PLATFORM=offscreen "$build/bench/bench_handlers" --benchmark_min_time=0.5

echo
echo "== \"出题\" beside writing 150 label texts (offscreen) =="
QT_QPA_PLATFORM=offscreen "$build/bench/bench_generate"

echo
echo "== a class set of 200 sheets and 200 keys, and as 竖式, beside drawText (offscreen) =="
"$build/bench/bench_class_set"

echo
echo "== one sheet of each question form beside today's option-free sheet (core only) =="
"$build/bench/bench_forms"

echo
echo "== the pupil's record: \"检查\" recording, and the 错题本 over a year (offscreen) =="
QT_QPA_PLATFORM=offscreen "$build/bench/bench_record" --benchmark_min_time=0.5
