#!/usr/bin/env bash
# Builds PELK and opens it under Wine: the 32-bit program where this host runs 32-bit programs,
# else the same sources built for 64-bit. It runs in the project's own prefix of that
# architecture for running PELK (BUILD_TREE/run-prefix, apart from the tests' and the benchmarks'
# ones), or in the one named by WINEPREFIX, which is used as it is. Without a display it runs on a
# virtual one, saves a picture of the main window to build/screenshots/main.png and closes PELK
# again. A PELK already open in the prefix stays open: this one runs beside it.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh

# Inside the virtual display: start PELK, wait for its window, take its picture, close it.
capture() {
    local exe="$1"
    "$WINELOADER" "$exe" </dev/null >build/run.log 2>&1 &
    local pid=$! window="" attempt
    for attempt in $(seq 1 300); do
        window="$(pelk_window)"
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        echo "run.sh: PELK opened no window" >&2
        cat build/run.log >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    sleep 1 # let the window paint itself
    mkdir -p build/screenshots
    xwd -silent -id "$window" | convert xwd:- build/screenshots/main.png
    local saved=$?
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ $saved -eq 0 ] && echo "run.sh: main window saved to build/screenshots/main.png"
    return $saved
}

if [ "${1:-}" = "--capture" ]; then
    wine_select "$2" || exit 1
    capture "$3"
    exit $?
fi

# Set-up first, quietly: which Wine can run is known only once Wine is installed.
mkdir -p build
bash scripts/setup.sh >build/setup.log 2>&1 || { cat build/setup.log; exit 1; }
wine_select_preferred
if [ "$arch" = win32 ]; then
    echo "run.sh: running the 32-bit PELK ($arch_build) under 32-bit Wine"
else
    echo "run.sh: this host cannot run 32-bit programs ($host_32bit_reason): running the 64-bit build ($arch_build) under 64-bit Wine"
fi

# The program and the stand-ins it uses in the project's prefix.
configure_and_build "$arch_build" -DCMAKE_TOOLCHAIN_FILE="$root/$arch_toolchain" --target pelk --target pelk_standins ||
    exit 1
exe="$arch_build/app/pelk.exe"

if [ -n "${WINEPREFIX:-}" ]; then
    export PELK_USER_PREFIX="$WINEPREFIX"
fi
wine_prepare run-prefix || exit 1
if [ -z "${PELK_USER_PREFIX:-}" ]; then
    open="$(wine_programs)"
    [ -z "$open" ] || echo "run.sh: already open in this prefix and left open (this PELK opens beside it): ${open//$'\n'/, }"
fi

if [ -n "${DISPLAY:-}" ]; then
    "$WINELOADER" "$exe"
    status=$?
else
    xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run.sh --capture "$arch" "$exe"
    status=$?
fi
# The project's own Wine server is ours to stop once no other PELK uses it; a prefix the user
# named is left running.
[ -z "${PELK_USER_PREFIX:-}" ] && wine_stop
exit $status
