#!/usr/bin/env bash
# Measures, under Wine, how long the main window takes to appear over a client-library folder
# holding 1,000 db*.dll candidates against an empty one. A measurement, never a test.
#
# Two folders of candidates, named db0000.dll onwards: "mixed" holds 250 client libraries (the
# fixture libraries, with and without a version resource), 500 other DLLs (Wine's own 32-bit
# DLLs, of every size) and 250 files that are not PE images (text and zero-filled files of a few
# sizes); "few-libraries" holds 10 client libraries, the same 500 DLLs and 490 other files.
#
# Environment: PELK_STARTUP_ROUNDS (counted rounds per pass, default 21), PELK_STARTUP_CPU (the CPU
# that Wine runs on, default 0), PELK_BENCH_DLL_DIR (default Wine's i386-windows folder),
# PELK_STARTUP_BASELINE (a git revision: its sources are built the same way with this benchmark
# program, and the two builds take turns, pass by pass, so that the figures of both come from one
# run), PELK_STARTUP_PASSES (passes of each build, default 1, or 2 with a baseline; each figure is
# the median of its passes' figures), PELK_BUILD_JOBS (see bench_build), PELK_WINE_ARCHES (the
# architecture, see bench_start; default the 32-bit program where this host runs it, else 64-bit).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh

rounds="${PELK_STARTUP_ROUNDS:-21}"
dll_dir="${PELK_BENCH_DLL_DIR:-/usr/lib/i386-linux-gnu/wine/i386-windows}"
baseline="${PELK_STARTUP_BASELINE:-}"
passes="${PELK_STARTUP_PASSES:-$([ -n "$baseline" ] && echo 2 || echo 1)}"

bench_start
out="$bench_out"
bench_programs startup_time "$baseline" pelk_fixtures

folders="$out/startup"
rm -rf "$folders"
# Half a gigabyte of copies: removed however the script ends.
trap 'rm -rf "$folders"' EXIT
mkdir -p "$folders/empty" "$folders/dlls"
fixtures="$out/tests/fixtures/dll"
libraries=("$fixtures/fx_netlib.dll" "$fixtures/fx_netlib_fixedver.dll" "$fixtures/fx_netlib_longer.dll"
    "$fixtures/fx_netlib_nover.dll")
mapfile -t others < <(ls "$dll_dir"/*.dll)
# Every other of Wine's DLLs in name order, so that small and large ones alike are among them;
# copied once, then linked into each folder (a hard link is a directory entry like any other).
for i in $(seq 0 499); do
    cp "${others[(i * 2 + i / ${#others[@]}) % ${#others[@]}]}" "$(printf '%s/dlls/%03d.dll' "$folders" "$i")"
done

# fill_folder NAME LIBRARIES: LIBRARIES client libraries, the 500 other DLLs, and files that are
# not PE images up to 1,000 candidates.
fill_folder() {
    local dir="$folders/$1" count="$2" n=0 i
    local sizes=(0 100 4096 65536)
    mkdir -p "$dir"
    for i in $(seq 1 "$count"); do
        cp "${libraries[i % ${#libraries[@]}]}" "$(printf '%s/db%04d.dll' "$dir" $n)"
        n=$((n + 1))
    done
    for i in $(seq 0 499); do
        ln "$(printf '%s/dlls/%03d.dll' "$folders" "$i")" "$(printf '%s/db%04d.dll' "$dir" $n)"
        n=$((n + 1))
    done
    for i in $(seq 1 $((1000 - n))); do
        if [ $((i % 2)) -eq 0 ]; then
            head -c "${sizes[i / 2 % 4]}" /dev/zero >"$(printf '%s/db%04d.dll' "$dir" $n)"
        else
            head -c "${sizes[i / 2 % 4]}" "$root/README.md" >"$(printf '%s/db%04d.dll' "$dir" $n)"
        fi
        n=$((n + 1))
    done
    echo "== $1: $n candidates ($count client libraries, 500 other DLLs, $((n - 500 - count)) other files," \
        "$(du -sb "$dir" | cut -f1) bytes)"
}
fill_folder mixed 250
fill_folder few-libraries 10

# The test runs' prefix of the architecture (made here when missing), its server on one CPU.
cpu="${PELK_STARTUP_CPU:-0}"
trap 'wine_stop; rm -rf "$folders"' EXIT
bench_prefix "$cpu"
names=(empty mixed few-libraries)
windows_folders=()
for name in "${names[@]}"; do windows_folders+=("$(to_windows "$folders/$name")"); done
echo "== $passes pass(es) of $rounds rounds per build, the folders taking turns (and one uncounted round first)"
: >"$out/startup.txt"
for pass in $(seq 1 "$passes"); do
    for i in "${!programs[@]}"; do
        echo "   pass $pass: ${labels[$i]}"
        taskset -c "$cpu" xvfb-run -a -s "-screen 0 1280x1024x24" "$WINELOADER" "${programs[$i]}" "$rounds" \
            "${windows_folders[@]}" >"$out/startup.run" 2>"$out/startup.err" || { cat "$out/startup.err"; exit 1; }
        tr -d '\r' <"$out/startup.run" | sed "s/^/$i\t$pass\t/" >>"$out/startup.txt"
    done
done

python3 - "$out/startup.txt" "${#names[@]}" "${names[@]}" "${labels[@]}" <<'EOF'
import statistics, sys
path, count = sys.argv[1], int(sys.argv[2])
names, labels = sys.argv[3:3 + count], sys.argv[3 + count:]
keys = ("candidates", "libraries", "median", "min", "max", "open", "decision", "version")
# samples[build][folder index] = the figures of each pass; a run prints its folders in order.
samples = {}
for line in open(path):
    fields = line.rstrip("\n").split("\t")
    if len(fields) != 11:
        continue
    build, pass_ = int(fields[0]), int(fields[1])
    per_pass = samples.setdefault(build, {}).setdefault(pass_, [])
    per_pass.append(dict(zip(keys, [float(x) for x in fields[3:]])))

def figures(build):
    runs = list(samples[build].values())
    return [{key: statistics.median(run[i][key] for run in runs) for key in keys} for i in range(len(names))]

def floor_of(empty, run):
    return empty + run["open"] + run["version"]

for build, label in enumerate(labels):
    runs = figures(build)
    empty = runs[0]["median"]
    print("%s: main window created, shown and painted (ms, medians of %d pass(es)):" % (label, len(samples[build])))
    print("  %-14s %10s %9s %8s %8s %8s %8s" % ("folder", "candidates", "libraries", "median", "min", "max", "ratio"))
    for name, run in zip(names, runs):
        print("  %-14s %10d %9d %8.1f %8.1f %8.1f %7.2fx" % (name, run["candidates"], run["libraries"],
              run["median"], run["min"], run["max"], run["median"] / empty))
    for name, run in list(zip(names, runs))[1:]:
        ratio = run["median"] / empty
        floor = floor_of(empty, run)
        print("%s: %.2fx the empty window; parts of its scan, each timed alone (medians, ms):" % (name, ratio))
        print("  open, size, read 2 KiB, close each candidate (the platform, no parsing): %8.1f" % run["open"])
        print("  the reader decision for each candidate (open, parse, search, close):    %8.1f" % run["decision"])
        print("    of which the reader itself (decision less the plain look):            %8.1f" %
              (run["decision"] - run["open"]))
        print("  version reads of the %3d libraries (the platform version API):          %8.1f" %
              (run["libraries"], run["version"]))
        print("  the platform alone (empty window + looking into each file + version reads): %.1f ms = %.2fx" %
              (floor, floor / empty))
        print("  the window against the platform alone: %.2fx (goal <= 1.25x: %s)" %
              (run["median"] / floor, "met" if run["median"] <= 1.25 * floor else "MISSED"))

if len(labels) == 2:
    before, after = figures(0), figures(1)
    print("%s against %s (medians, ms; ratios to the empty window of the same build):" % (labels[1], labels[0]))
    print("  %-14s %8s %8s %8s %8s %8s %8s %9s %9s" % ("folder", "before", "after", "ratio b", "ratio a",
          "floor b", "floor a", "window/floor b", "a"))
    print("  %-14s %8.1f %8.1f" % (names[0], before[0]["median"], after[0]["median"]))
    for i in range(1, len(names)):
        b, a = before[i], after[i]
        eb, ea = before[0]["median"], after[0]["median"]
        fb, fa = floor_of(eb, b), floor_of(ea, a)
        print("  %-14s %8.1f %8.1f %7.2fx %7.2fx %7.2fx %7.2fx %13.2fx %8.2fx" % (names[i], b["median"], a["median"],
              b["median"] / eb, a["median"] / ea, fb / eb, fa / ea, b["median"] / fb, a["median"] / fa))
EOF
