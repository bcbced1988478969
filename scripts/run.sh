#!/usr/bin/env bash
# Builds PELK and opens it under Wine, in the project's own prefix (or in the one named by
# WINEPREFIX, which is used as it is). Without a display it runs on a virtual one, saves a
# picture of the main window to build/screenshots/main.png and closes PELK again.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh

exe=build/win32/app/pelk.exe

# Inside the virtual display: start PELK, wait for its window, take its picture, close it.
capture() {
    wine "$exe" </dev/null >build/run.log 2>&1 &
    local pid=$! window="" attempt
    for attempt in $(seq 1 300); do
        window="$(xwininfo -root -tree 2>/dev/null | awk '/"PELK": \("pelk.exe"/ { print $1; exit }')"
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
    capture
    exit $?
fi

bash scripts/setup.sh || exit 1
mkdir -p build
if [ ! -f build/win32/CMakeCache.txt ]; then
    cmake -S . -B build/win32 -DCMAKE_BUILD_TYPE=Debug -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
        >build/win32.configure.log 2>&1 || { cat build/win32.configure.log; exit 1; }
fi
cmake --build build/win32 -j "$(nproc)" --target pelk >build/win32.run-build.log 2>&1 ||
    { tail -n 60 build/win32.run-build.log; exit 1; }

if [ -n "${WINEPREFIX:-}" ]; then
    export PELK_USER_PREFIX="$WINEPREFIX"
fi
wine_prepare build/win32 || exit 1

if [ -n "${DISPLAY:-}" ]; then
    wine "$exe"
    status=$?
else
    xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run.sh --capture
    status=$?
fi
# The project's own Wine server is ours to stop; a prefix the user named is left running.
[ -z "${PELK_USER_PREFIX:-}" ] && wine_stop
exit $status
