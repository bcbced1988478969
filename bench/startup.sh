#!/usr/bin/env bash
# Measures, under Wine, how long the main window takes to appear over a client-library folder
# holding 1,000 db*.dll candidates against an empty one. A measurement, never a test.
#
# The candidates: 250 client libraries (the fixture libraries, with and without a version
# resource), 500 other DLLs (Wine's own 32-bit DLLs, of every size), 250 files that are not PE
# images (text and zero-filled files of a few sizes). Each is a copy, named db0000.dll onwards,
# so that the folder sorts them together as a system directory would.
#
# Environment: PELK_STARTUP_ROUNDS (counted rounds, default 21), PELK_BENCH_DLL_DIR (default
# Wine's i386-windows folder).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh

rounds="${PELK_STARTUP_ROUNDS:-21}"
dll_dir="${PELK_BENCH_DLL_DIR:-/usr/lib/i386-linux-gnu/wine/i386-windows}"
out="$root/build/bench-win32"

bash scripts/setup.sh
echo "== building (Release, i686) in $out"
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
    >"$out.configure.log" 2>&1 || { cat "$out.configure.log"; exit 1; }
cmake --build "$out" -j "$(nproc)" --target startup_time pelk_fixtures >"$out.build.log" 2>&1 ||
    { tail -n 40 "$out.build.log"; exit 1; }

folders="$out/startup"
rm -rf "$folders"
mkdir -p "$folders/empty" "$folders/candidates"
fixtures="$out/tests/fixtures/dll"
libraries=("$fixtures/fx_netlib.dll" "$fixtures/fx_netlib_fixedver.dll" "$fixtures/fx_netlib_longer.dll"
    "$fixtures/fx_netlib_nover.dll")
mapfile -t others < <(ls "$dll_dir"/*.dll)
n=0
name() { printf '%s/candidates/db%04d.dll' "$folders" "$1"; }
for i in $(seq 0 249); do
    cp "${libraries[i % ${#libraries[@]}]}" "$(name $n)"
    n=$((n + 1))
done
# Every other of Wine's DLLs in name order, so that small and large ones alike are among them.
for i in $(seq 0 499); do
    cp "${others[(i * 2 + i / ${#others[@]}) % ${#others[@]}]}" "$(name $n)"
    n=$((n + 1))
done
sizes=(0 100 4096 65536)
for i in $(seq 0 249); do
    if [ $((i % 2)) -eq 0 ]; then
        head -c "${sizes[i / 2 % 4]}" /dev/zero >"$(name $n)"
    else
        head -c "${sizes[i / 2 % 4]}" "$root/README.md" >"$(name $n)"
    fi
    n=$((n + 1))
done
candidate_bytes="$(du -sb "$folders/candidates" | cut -f1)"
echo "== $n candidates ($candidate_bytes bytes) in $folders/candidates"

# The test runs' prefix (made by scripts/test.sh or scripts/run.sh when missing).
mkdir -p build/win32
wine_prepare build/win32 || { echo "startup.sh: the Wine prefix could not be prepared" >&2; exit 1; }
trap wine_stop EXIT
# Wine's Z: drive is the Unix root. (No winepath here: a Wine program started before the
# virtual display exists would bind Wine's desktop to no display.)
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
empty_win="$(to_windows "$folders/empty")"
candidates_win="$(to_windows "$folders/candidates")"
echo "== $rounds rounds, the two folders taking turns (and one uncounted round first)"
xvfb-run -a -s "-screen 0 1280x1024x24" wine "$out/bench/startup_time.exe" "$rounds" "$empty_win" \
    "$candidates_win" >"$out/startup.txt" 2>"$out/startup.err" || { cat "$out/startup.err"; exit 1; }
tr -d '\r' <"$out/startup.txt" | python3 -c '
import sys
rows = [line.rstrip("\n").split("\t") for line in sys.stdin if line.count("\t") == 8]
empty, full = ({"candidates": int(r[1]), "libraries": int(r[2]), "median": float(r[3]), "min": float(r[4]),
                "max": float(r[5]), "open": float(r[6]), "decision": float(r[7]), "version": float(r[8])}
               for r in rows)
print("main window created, shown and painted (ms):")
print("  %-11s %10s %9s %8s %8s %8s" % ("folder", "candidates", "libraries", "median", "min", "max"))
for label, row in (("empty", empty), ("candidates", full)):
    print("  %-11s %10d %9d %8.1f %8.1f %8.1f" % (label, row["candidates"], row["libraries"], row["median"],
                                                 row["min"], row["max"]))
ratio = full["median"] / empty["median"]
print("  ratio: %.2fx (goal <= 2x: %s)" % (ratio, "met" if ratio <= 2 else "MISSED"))
print("parts of the scan over the candidates, each timed alone (medians, ms):")
print("  open, size, read 2 KiB, close each candidate (the platform, no parsing): %8.1f" % full["open"])
print("  the reader decision for each candidate (open, parse, search, close):    %8.1f" % full["decision"])
print("    of which the reader itself (decision less the plain look):            %8.1f" %
      (full["decision"] - full["open"]))
print("  version reads of the %d libraries (the platform version API):          %8.1f" %
      (full["libraries"], full["version"]))
floor = empty["median"] + full["open"] + full["version"]
print("  the platform alone (empty window + looking into each file + version reads): %.1f ms = %.2fx" %
      (floor, floor / empty["median"]))
'
rm -rf "$folders"
