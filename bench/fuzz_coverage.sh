#!/usr/bin/env bash
# Fuzzes the whole game for a while, then reports the line coverage of src/
# that the fuzzer's corpus reaches.
#   bash bench/fuzz_coverage.sh [seconds]      (default 60; needs clang)
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-60}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKOV_FUZZ=ON -DKOV_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzz_game >/dev/null
cmake -S . -B build-fuzzcov -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKOV_FUZZ=ON -DKOV_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" >/dev/null
cmake --build build-fuzzcov --target fuzz_game >/dev/null

corpus=build-fuzz/corpus
mkdir -p "$corpus"
cp fuzz/corpus/* "$corpus"/
./build-fuzz/fuzz/fuzz_game -max_total_time="$secs" -timeout=10 -max_len=4096 \
  -print_final_stats=1 "$corpus" 2>&1 | grep -E '^stat::number_of_executed_units|^Done' || true

rm -f build-fuzzcov/*.profraw
LLVM_PROFILE_FILE="build-fuzzcov/run-%p.profraw" ./build-fuzzcov/fuzz/fuzz_game -runs=0 "$corpus" \
  >/dev/null 2>&1
llvm-profdata-14 merge -sparse build-fuzzcov/run-*.profraw -o build-fuzzcov/fuzz.profdata
llvm-cov-14 report ./build-fuzzcov/fuzz/fuzz_game -instr-profile=build-fuzzcov/fuzz.profdata \
  src/ | tail -n 1 | awk '{print "fuzz corpus line coverage of src/: " $(NF-3) " (" $(NF-5) " lines, " $(NF-4) " missed)"}'
