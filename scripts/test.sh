#!/usr/bin/env bash
# Builds every tree and runs every test: natively, natively under ASan/UBSan, a minute of fuzzing
# the PE reader, and the Windows trees under Wine (windows on a virtual X display): the 32-bit
# program where this host runs 32-bit programs, and the same sources built for 64-bit always.
# PELK_WINE_ARCHES (default "win32 win64") names the Wine architectures to test.
# Exits non-zero on any failure.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh

bash scripts/setup.sh || exit 1
jobs="$(nproc)"
arches="${PELK_WINE_ARCHES:-win32 win64}"
for arch in $arches; do wine_select "$arch" || exit 1; done

mkdir -p build
status=0
configure_and_build build/native || status=1
configure_and_build build/native-asan -DPELK_SANITIZE=ON || status=1
for arch in $arches; do
    wine_select "$arch"
    targets=()
    if [ "$arch" = win32 ] && ! host_runs_32bit; then
        # The shipped program and its stand-ins are built (and kept free of warnings) even where
        # they cannot run; their tests are built and run in the 64-bit tree from the same sources.
        echo "== win32: building the program only (this host cannot run its tests)"
        targets=(--target pelk --target pelk_standins)
    fi
    configure_and_build "$arch_build" -DCMAKE_TOOLCHAIN_FILE="$root/$arch_toolchain" "${targets[@]}" || status=1
done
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

# The sources' own checks: includes keep to the layers, the code is formatted as .clang-format
# says, and the README's commands run as it says.
echo "== layers and formatting"
if bash scripts/check-layers.sh; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi
if source_files |
    xargs clang-format --dry-run -Werror >build/clang-format.log 2>&1; then
    passed=$((passed + 1))
else
    grep 'error:' build/clang-format.log | head -n 20
    echo "test.sh: files not formatted as .clang-format says (clang-format -i fixes them)"
    failed=$((failed + 1)); status=1
fi

if bash scripts/check-commands.sh; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi

run_ctest "native" build/native
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest "native, sanitizers" build/native-asan

# A minute of fuzzing the reader (clang, libFuzzer, ASan, UBSan): any finding fails the run.
echo "== fuzzing the reader"
if bash scripts/fuzz.sh 60; then passed=$((passed + 1)); else failed=$((failed + 1)); status=1; fi

rm -rf build/screenshots
report_host
ran_windows=0
prepared="" # the architectures whose prefix is ready
for arch in $arches; do
    wine_select "$arch"
    if [ "$arch" = win32 ] && ! host_runs_32bit; then
        echo "== win32 under Wine"
        echo "not run: this host cannot run 32-bit programs ($host_32bit_reason)"
        continue
    fi
    wine_prepare || { echo "== $arch under Wine"; echo "the $arch Wine prefix could not be prepared"; failed=$((failed + 1)); status=1; continue; }
    # Each architecture's pictures under its own name; the shipped program's are the plain ones.
    export PELK_SCREENSHOTS="$root/build/screenshots"
    [ "$arch" = win32 ] || export PELK_SCREENSHOTS="$root/build/screenshots/$arch"
    mkdir -p "$PELK_SCREENSHOTS"
    # Wine programs that open windows race for the desktop process when started together: one at a time.
    PELK_CTEST_JOBS=1 run_ctest "$arch under Wine" "$arch_build" xvfb-run -a -s "-screen 0 1280x1024x24"
    wine_stop
    ran_windows=$((ran_windows + 1))
    prepared="$prepared $arch"
done
if [ $ran_windows -eq 0 ]; then
    echo "test.sh: no Windows test ran (PELK_WINE_ARCHES=\"$arches\")" >&2
    failed=$((failed + 1)); status=1
fi

# A PELK open from scripts/run.sh stays open while another run.sh, the test run and the
# benchmarks prepare their prefixes; on a display of the step's own.
echo "== an open PELK left alone by the other scripts"
open_arch="$(wine_select_preferred && echo "$arch")"
if [[ " $prepared " != *" $open_arch "* ]]; then
    echo "not run: scripts/run.sh runs the $open_arch build here, which this run did not test"
elif timeout --kill-after=10 420 xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/check-open-pelk.sh "$open_arch"; then
    passed=$((passed + 1))
else
    failed=$((failed + 1)); status=1
fi

# The windows' pictures that the tests saved, as PNG for people to look at.
for picture in build/screenshots/*.bmp build/screenshots/*/*.bmp; do
    [ -e "$picture" ] || continue
    convert "$picture" "${picture%.bmp}.png" && rm -f "$picture" ||
        { echo "test.sh: cannot convert $picture" >&2; status=1; }
done

echo "$passed passed, $failed failed"
exit $status
