# Shared by run.sh, test.sh and the benchmarks: the Wine architectures this host can run, the
# project's Wine prefix of each architecture and its server.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

wine32_loader=/usr/lib/wine/wine
wine64_loader=/usr/lib/wine/wine64

# host_runs_32bit: whether this host can run 32-bit programs, found out once by starting one (the
# 32-bit Wine loader): some kernels have no 32-bit support although the packages install.
# Sets host_32bit_reason to why not.
host_runs_32bit() {
    if [ -z "${host_32bit:-}" ]; then
        local out
        if [ ! -e "$wine32_loader" ]; then
            host_32bit=no
            host_32bit_reason="the 32-bit Wine loader $wine32_loader is not installed"
        elif out="$("$wine32_loader" --version 2>&1)"; then
            host_32bit=yes
        else
            host_32bit=no
            out="$(printf '%s' "$out" | tail -n 1)"
            host_32bit_reason="starting the 32-bit Wine loader failed: ${out##*: }"
        fi
    fi
    [ "$host_32bit" = yes ]
}

# report_host: one line saying whether 32-bit Wine can run here.
report_host() {
    if host_runs_32bit; then
        echo "== this host runs 32-bit programs: testing under 32-bit and 64-bit Wine"
    else
        echo "== this host cannot run 32-bit programs ($host_32bit_reason): testing under 64-bit Wine"
    fi
}

# wine_select ARCH: win32 or win64. Sets the build tree (arch_build), the loader (WINELOADER),
# the prefix architecture (arch_prefix) and the CMake toolchain file (arch_toolchain).
wine_select() {
    case "$1" in
        win32) arch_build=build/win32 WINELOADER="$wine32_loader" arch_prefix=win32 arch_toolchain=cmake/mingw-i686.cmake ;;
        win64) arch_build=build/win64 WINELOADER="$wine64_loader" arch_prefix=win64 arch_toolchain=cmake/mingw-x86_64.cmake ;;
        *) echo "unknown Wine architecture '$1' (known: win32 win64)" >&2; return 1 ;;
    esac
    export WINELOADER
}

# wine_select_preferred: selects the architecture a program is run under here (the shipped 32-bit
# one where the host can run it, else 64-bit) and sets arch to its name.
wine_select_preferred() {
    if host_runs_32bit; then arch=win32; else arch=win64; fi
    wine_select "$arch"
}

# wine_prepare [NAME]: makes the selected architecture's prefix NAME (default wineprefix, the test
# runs' one) inside its build tree once, registers the stand-ins there and starts a persistent
# wineserver. A prefix the caller named in PELK_USER_PREFIX is used as it is: nothing is
# registered, set or started in it.
wine_prepare() {
    if [ -n "${PELK_USER_PREFIX:-}" ]; then
        export WINEPREFIX="$PELK_USER_PREFIX"
        # A 64-bit program cannot run in a 32-bit prefix (a 32-bit one runs in either kind).
        if [ "$arch_prefix" = win64 ] && grep -qx '#arch=win32' "$WINEPREFIX/system.reg" 2>/dev/null; then
            echo "the Wine prefix $WINEPREFIX is a 32-bit one; the 64-bit build needs a 64-bit prefix" >&2
            return 1
        fi
        return 0
    fi
    export WINEPREFIX="$root/$arch_build/${1:-wineprefix}"
    # A server left from an earlier run may hold a desktop bound to a display that is gone. One
    # that a program still uses has a live desktop, and is kept (see wine_stop).
    wine_stop
    wine_make_prefix || return 1
    bash "$root/scripts/register-standins.sh" "$root/$arch_build" || return 1
    # The registration may start Wine's desktop process before there is a display; end the
    # server so that the first test window starts it again on the display.
    wine_stop
    # Fails where the server that a program uses still runs: it serves as well.
    wineserver -p >/dev/null 2>&1
    return 0
}

# The prefix counts as made only once its marker, written last, is there: a creation that stopped
# part-way leaves files that would pass for a prefix, so it is removed and made again.
wine_make_prefix() {
    local marker="$WINEPREFIX/.pelk-prefix-complete" log="$WINEPREFIX.wineboot.log"
    [ -f "$marker" ] && return 0
    echo "== creating the $arch_prefix Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    mkdir -p "$root/$arch_build"
    WINEARCH="$arch_prefix" timeout 300 "$WINELOADER" wineboot -i >"$log" 2>&1 &&
        timeout 60 wineserver -w || { cat "$log"; echo "creating the Wine prefix failed" >&2; return 1; }
    # Wine's own fonts (MS Sans Serif, Marlett, Wingdings, ...) are not always copied into a new
    # prefix; the windows look wrong without them.
    if [ -d /usr/share/wine/fonts ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/sserife.fon" ]; then
        mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
    # Xvfb has no window manager: Wine draws the frames itself and does not wait for one to map
    # or withdraw a window (each wait would cost about a second). Set with the server ended
    # afterwards, so that no Wine process outlives this without a display.
    local value
    for value in Decorated Managed; do
        wine_setting 'HKCU\Software\Wine\X11 Driver' "$value" REG_SZ N || return 1
    done
    # A program that crashes ends at once with its backtrace on standard error, instead of
    # waiting behind Wine's crash dialog on a display nobody sees until a time-out ends it.
    wine_setting 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0 || return 1
    wine_stop
    touch "$marker"
}

# wine_setting KEY VALUE TYPE DATA: one registry value of the prefix being made.
wine_setting() {
    timeout 60 "$WINELOADER" reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1 ||
        { echo "setting up the Wine prefix failed" >&2; return 1; }
}

# wine_programs: "PID NAME" for each Wine program running in WINEPREFIX, leaving out the
# background processes Wine starts for itself. Wine processes are told by their loader, their
# prefix by the WINEPREFIX they were started with.
wine_programs() {
    local exe pid variable name words
    local background='^c:\\windows\\system32\\((services|winedevice|plugplay|svchost|rpcss|conhost)\.exe|explorer\.exe /desktop)( |$)'
    for exe in $(find /proc -mindepth 2 -maxdepth 2 -name exe \( -lname '*/wine' -o -lname '*/wine64' \
        -o -lname '*/wine-preloader' -o -lname '*/wine64-preloader' \) 2>/dev/null); do
        pid="${exe#/proc/}" pid="${pid%/exe}"
        mapfile -d '' -t words <"/proc/$pid/environ" 2>/dev/null || continue
        for variable in "${words[@]}"; do [[ "$variable" = WINEPREFIX=* ]] && break; done
        [[ "$variable" = WINEPREFIX=* ]] || continue
        variable="${variable#WINEPREFIX=}"
        [[ "$variable" = /* ]] || variable="/proc/$pid/cwd/$variable"
        [ "$variable" -ef "$WINEPREFIX" ] || continue
        # Wine writes the Windows command line over the process's own; the rest is padding.
        mapfile -d '' -t words <"/proc/$pid/cmdline" 2>/dev/null || continue
        name="${words[*]}"
        name="${name%"${name##*[! ]}"}"
        [[ "${name,,}" =~ $background ]] && continue
        printf '%s %s\n' "$pid" "$name"
    done
}

# wine_stop: ends the prefix's server and waits for it to be gone, unless a program still uses
# it (a PELK open from another run.sh: ending the server would close it, unsaved work and all).
wine_stop() {
    [ -z "$(wine_programs)" ] || return 0
    wineserver -k >/dev/null 2>&1
    timeout 60 wineserver -w
    return 0
}

# wine_pin_server CPU: for the benchmarks, starts the prefix's server anew on that one CPU; the
# Wine programs started with "taskset -c CPU" join it there. On an idle virtual machine each of
# Wine's server round trips otherwise wakes a halted virtual CPU, which made every time 6 to 8
# times longer in our runs and measured the wake-ups instead of the program. A server that a
# program uses is not ours to end: then this fails, saying which programs.
wine_pin_server() {
    local programs
    programs="$(wine_programs)"
    if [ -n "$programs" ]; then
        echo "the Wine prefix $WINEPREFIX is in use; close these programs first:" >&2
        printf '  %s\n' "$programs" >&2
        return 1
    fi
    wine_stop
    taskset -c "$1" wineserver -p
}

# pelk_window: the X window of a PELK main window on DISPLAY, if there is one.
pelk_window() { xwininfo -root -tree 2>/dev/null | awk '/"PELK": \("pelk.exe"/ { print $1; exit }'; }

# bench_prefix CPU: the selected prefix made ready (see wine_prepare) and its server started anew
# on that CPU (see wine_pin_server), where a benchmark runs every Wine process and the display.
bench_prefix() {
    wine_prepare || { echo "the Wine prefix $WINEPREFIX could not be prepared" >&2; return 1; }
    wine_pin_server "$1"
}

# to_windows PATH: the host path as Wine names it (its drive Z: is the Unix root). No winepath
# here: a Wine program started before the virtual display exists would bind Wine's desktop to no
# display.
to_windows() { printf 'Z:%s' "${1//\//\\}"; }

# bench_start: how the Windows benchmarks begin: what is missing is installed, the architecture
# is selected and said (see bench_select), and bench_out names its Release benchmark tree.
bench_start() {
    bash "$root/scripts/setup.sh"
    bench_select
    bench_out="$root/build/bench-$arch"
}

# bench_select: selects the first architecture of PELK_WINE_ARCHES (default "win32 win64": the
# shipped 32-bit program where the host runs it) that this host can run, sets arch to its name
# and says which and why; exits when the host can run none of them.
bench_select() {
    local asked="${PELK_WINE_ARCHES:-win32 win64}" candidate skipped=""
    arch=""
    for candidate in $asked; do
        wine_select "$candidate" || exit 1
        if [ "$candidate" = win32 ] && ! host_runs_32bit; then
            skipped="this host cannot run 32-bit programs: $host_32bit_reason"
            continue
        fi
        arch="$candidate"
        break
    done
    if [ -z "$arch" ]; then
        echo "bench: PELK_WINE_ARCHES=\"$asked\" names no architecture this host can run (${skipped:-none named})" >&2
        exit 1
    fi
    wine_select "$arch"
    if [ "$arch" = win32 ]; then
        echo "== architecture: win32 (the shipped 32-bit program under 32-bit Wine)"
    elif [ -n "$skipped" ]; then
        echo "== architecture: win64 ($skipped)"
    else
        echo "== architecture: win64 (the 64-bit build under 64-bit Wine, as PELK_WINE_ARCHES=\"$asked\" asks)"
    fi
}

# bench_build SOURCE_DIR BUILD_DIR TARGET...: a Release tree of the selected architecture (of the
# host where none is selected), built with PELK_BUILD_JOBS jobs (default the CPUs up to 4: the
# machine may be shared). Exits on failure.
bench_build() {
    local source="$1" dir="$2" jobs target targets=()
    shift 2
    jobs="${PELK_BUILD_JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}"
    for target in "$@"; do targets+=(--target "$target"); done
    mkdir -p "$dir"
    cmake -S "$source" -B "$dir" -DCMAKE_BUILD_TYPE=Release ${arch_toolchain:+-DCMAKE_TOOLCHAIN_FILE="$root/$arch_toolchain"} \
        >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
    cmake --build "$dir" -j "$jobs" "${targets[@]}" >"$dir.build.log" 2>&1 || { tail -n 40 "$dir.build.log"; exit 1; }
}

# bench_baseline REVISION DIR TARGET...: builds the sources of REVISION, with this tree's bench/
# in place of theirs (both builds then run the same benchmark program), in DIR/build as
# bench_build does, and sets baseline_revision to the revision's short name.
bench_baseline() {
    local dir="$2"
    baseline_revision="$(git -C "$root" rev-parse --short "$1^{commit}")"
    shift 2
    echo "== building the baseline $baseline_revision (Release, $arch) in $dir, with this benchmark program"
    rm -rf "$dir/src"
    mkdir -p "$dir/src"
    git -C "$root" archive "$baseline_revision" | tar -x -C "$dir/src"
    rm -rf "$dir/src/bench"
    cp -r "$root/bench" "$dir/src/bench"
    # git archive gives the files their commit's time, older than the objects of a revision
    # built here before: the tree of another revision is built afresh, not mixed with its own.
    if [ "$(cat "$dir/build/.revision" 2>/dev/null)" != "$baseline_revision" ]; then
        rm -rf "$dir/build"
        mkdir -p "$dir/build"
        echo "$baseline_revision" >"$dir/build/.revision"
    fi
    bench_build "$dir/src" "$dir/build" "$@"
}

# bench_programs PROGRAM BASELINE TARGET...: builds this tree's bench/PROGRAM (and TARGET...) in
# bench_out and, when BASELINE names a revision, that revision with the same benchmark program in
# bench_out-PROGRAM-baseline; sets programs and labels, the baseline's first.
bench_programs() {
    local program="$1" revision="$2"
    shift 2
    echo "== building (Release, $arch) in $bench_out"
    bench_build "$root" "$bench_out" "$program" "$@"
    programs=("$bench_out/bench/$program.exe")
    labels=("this build")
    [ -n "$revision" ] || return 0
    local base_out="$bench_out-$program-baseline"
    bench_baseline "$revision" "$base_out" "$program"
    programs=("$base_out/build/bench/$program.exe" "${programs[@]}")
    labels=("baseline $baseline_revision" "${labels[@]}")
}

# configure_and_build DIR [CMAKE ARGS...] [--target T ...]: one tree, failing on any warning.
configure_and_build() {
    local dir="$1"; shift
    local configure=() build=()
    while [ $# -gt 0 ]; do
        if [ "$1" = --target ]; then build+=("$1" "$2"); shift 2; else configure+=("$1"); shift; fi
    done
    mkdir -p "$(dirname "$dir")"
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="${PELK_BUILD_TYPE:-Debug}" "${configure[@]}" >"$dir.configure.log" 2>&1 ||
        { cat "$dir.configure.log"; return 1; }
    cmake --build "$dir" -j "$(nproc)" "${build[@]}" >"$dir.build.log" 2>&1 || { tail -n 80 "$dir.build.log"; return 1; }
    if grep -q 'warning:' "$dir.build.log"; then
        grep -B2 -A4 'warning:' "$dir.build.log" | head -n 80
        echo "$dir built with warnings" >&2
        return 1
    fi
}

# source_files: the C and C++ sources of the working copy, tracked or new, outside build/; a
# tracked file deleted but not yet staged is left out, as it is no longer there to read.
source_files() {
    git -C "$root" ls-files -co --exclude-standard -- '*.h' '*.cpp' '*.c' | grep -v '^build/' |
        while IFS= read -r file; do [ -e "$root/$file" ] && printf '%s\n' "$file"; done
}
