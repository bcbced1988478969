#!/usr/bin/env bash
# Builds both trees and runs every test: natively, natively under ASan/UBSan, a minute of
# fuzzing the PE reader, and the Windows tree under Wine (windows on a virtual X display).
# Exits non-zero on any failure.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh

bash scripts/setup.sh || exit 1
jobs="$(nproc)"

configure_and_build() { # dir, extra cmake arguments...
    local dir="$1"; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug "$@" >"$dir.configure.log" 2>&1 ||
        { cat "$dir.configure.log"; return 1; }
    cmake --build "$dir" -j "$jobs" >"$dir.build.log" 2>&1 || { tail -n 80 "$dir.build.log"; return 1; }
    if grep -q 'warning:' "$dir.build.log"; then
        grep -B2 -A4 'warning:' "$dir.build.log" | head -n 80
        echo "test.sh: $dir built with warnings" >&2
        return 1
    fi
}

mkdir -p build
status=0
configure_and_build build/native || status=1
configure_and_build build/native-asan -DPELK_SANITIZE=ON || status=1
configure_and_build build/win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" || status=1
[ $status -eq 0 ] || { echo "0 passed, 1 failed"; exit 1; }

passed=0
failed=0
run_ctest() { # label, build dir, [wrapper...]
    local label="$1" dir="$2"; shift 2
    echo "== $label"
    local log="$dir/ctest.log"
    "$@" ctest --test-dir "$dir" --output-on-failure -j "${PELK_CTEST_JOBS:-$jobs}" --timeout 600 >"$log" 2>&1
    local rc=$?
    grep -vE '^\s*(Start|Test project)' "$log" | grep -vE 'Passed +[0-9.]+ sec$' | sed -e '/^$/d' | tail -n 200
    local line total bad
    line="$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)"
    if [ -n "$line" ]; then
        bad="${line%% *}"; total="${line##* }"
        passed=$((passed + total - bad)); failed=$((failed + bad))
    fi
    [ -n "$line" ] || failed=$((failed + 1))
    [ $rc -eq 0 ] && [ -n "$line" ] || status=1
}

run_ctest "native" build/native
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest "native, sanitizers" build/native-asan

# A minute of fuzzing the reader (clang, libFuzzer, ASan, UBSan): any finding fails the run.
echo "== fuzzing the reader"
if bash scripts/fuzz.sh 60; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi

wine_prepare build/win32 || { echo "0 passed, 1 failed"; exit 1; }
mkdir -p build/screenshots
rm -f build/screenshots/*.bmp build/screenshots/*.png
export PELK_SCREENSHOTS="$root/build/screenshots"
# Wine programs that open windows race for the desktop process when started together: one at a time.
PELK_CTEST_JOBS=1 run_ctest "win32 under Wine" build/win32 xvfb-run -a -s "-screen 0 1280x1024x24"
wine_stop

# The windows' pictures that the tests saved, as PNG for people to look at.
for picture in build/screenshots/*.bmp; do
    [ -e "$picture" ] || continue
    convert "$picture" "${picture%.bmp}.png" && rm -f "$picture" ||
        { echo "test.sh: cannot convert $picture" >&2; status=1; }
done

echo "$passed passed, $failed failed"
exit $status
