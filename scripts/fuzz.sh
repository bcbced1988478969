#!/usr/bin/env bash
# Fuzzes the PE reader: builds its libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz and runs it for SECONDS (default 60) on the corpus
# kept in build/fuzz/corpus, seeded with the fixture DLLs and a few small Wine DLLs (copied
# here, never checked in). Further arguments go to libFuzzer (for instance -fork=8).
# Exits non-zero on any finding; findings are kept in build/fuzz/findings. PELK_FUZZ_BUILD
# names another build folder (for a long run beside the test runs).
#
# -max_len=16384: every structure the reader follows fits in 16 KiB (the fixture DLLs, real
# linker output, are 13 KiB whole), and the reader's work is linear in the file (no more
# import items than size/4, no more export lines than size/2): an input needs at most a few
# MiB, even with the sanitizers' red zones, next to the ~40 MiB that libFuzzer and ASan take
# for themselves under -rss_limit_mb=64. At 1 MiB a sound file with 262144 imports of
# 255-letter names would need about 90 MiB and trip the limit without any fault.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-60}"
[ $# -gt 0 ] && shift

bash scripts/setup.sh
dir="$root/${PELK_FUZZ_BUILD:-build/fuzz}"
mkdir -p "$dir"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DPELK_FUZZ=ON >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)" --target reader_fuzzer pelk_fixtures >"$dir.build.log" 2>&1 ||
    { tail -n 60 "$dir.build.log"; exit 1; }
if grep -q 'warning:' "$dir.build.log"; then
    grep -B2 -A4 'warning:' "$dir.build.log" | head -n 60
    echo "fuzz.sh: built with warnings" >&2
    exit 1
fi

seeds="$dir/seeds"
rm -rf "$seeds" "$dir/findings"
mkdir -p "$seeds" "$dir/corpus" "$dir/findings" "$dir/logs"
cp "$dir"/tests/fixtures/dll/*.dll "$seeds"/
wine_dlls="${PELK_FUZZ_DLL_DIR:-/usr/lib/i386-linux-gnu/wine/i386-windows}"
if [ -d "$wine_dlls" ]; then
    # The smallest ones, which fit in -max_len whole.
    find "$wine_dlls" -maxdepth 1 -name '*.dll' -size -16k -printf '%s %p\n' | sort -n | head -n 12 |
        cut -d' ' -f2- | xargs -r cp -t "$seeds"
fi

echo "== fuzzing the reader for $seconds s ($(ls "$seeds" | wc -l) seeds)"
cd "$dir/logs"
# ASan's quarantine and free lists would alone fill the RSS limit: a small quarantine (it still
# catches a use after free), freed pages given back every second, two frames recorded per
# allocation (recording deep stacks on every malloc halves the speed).
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=1:allocator_release_to_os_interval_ms=1000:malloc_context_size=2:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
"$dir/tests/fuzz/reader_fuzzer" "$dir/corpus" "$seeds" -max_total_time="$seconds" -rss_limit_mb=64 -timeout=1 \
    -max_len=16384 -artifact_prefix="$dir/findings/" -print_final_stats=1 "$@" >"$dir/fuzz.log" 2>&1 || status=$?
grep -E '^(stat::|#[0-9]+ +DONE)|ERROR|SUMMARY|==[0-9]+==' "$dir/fuzz.log" | tail -n 30 || true
findings="$(find "$dir/findings" -type f | wc -l)"
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
    echo "fuzz.sh: $findings finding(s), exit status $status; see $dir/fuzz.log and $dir/findings" >&2
    exit 1
fi
echo "fuzz.sh: no findings"
