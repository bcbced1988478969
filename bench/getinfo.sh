#!/usr/bin/env bash
# Measures, under Wine, how long "Get info" on the provider page takes with 10 and with 1,000
# registered providers, side by side in one run, and the ratio per provider. A measurement, never
# a test.
#
# The providers live in scratch class keys that the program redirects HKEY_CLASSES_ROOT to; their
# DLLs are copies of the fixture DLLs, one file each (see bench/getinfo_time.cpp for the mix of
# server paths). The program runs in a Wine prefix of its own in the benchmark tree, where the
# stand-in OLE DB root enumerator built there is registered.
#
# Environment: PELK_GETINFO_ROUNDS (counted rounds per pass, default 7), PELK_GETINFO_CPU (the CPU
# that Wine runs on, default 0), PELK_GETINFO_BASELINE (a git revision: its sources are built the
# same way with this benchmark program, and the two builds take turns, pass by pass, so that the
# figures of both come from one run), PELK_GETINFO_PASSES (passes of each build, default 1, or 2
# with a baseline), PELK_BUILD_JOBS (see bench_build), PELK_WINE_ARCHES (the architecture, see
# bench_start; default the 32-bit program where this host runs it, else 64-bit).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh

rounds="${PELK_GETINFO_ROUNDS:-7}"
baseline="${PELK_GETINFO_BASELINE:-}"
passes="${PELK_GETINFO_PASSES:-$([ -n "$baseline" ] && echo 2 || echo 1)}"
counts=(10 1000)

bench_start
out="$bench_out"
bench_programs getinfo_time "$baseline" pelk_fixtures pelk_standins

scratch="$out/getinfo"
rm -rf "$scratch"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"

# The benchmark's own prefix, with the stand-ins of the benchmark tree registered, its server on
# one CPU.
arch_build="${out#"$root/"}"
cpu="${PELK_GETINFO_CPU:-0}"
trap 'wine_stop; rm -rf "$scratch"' EXIT
bench_prefix "$cpu"
fixtures="$(to_windows "$out/tests/fixtures/dll")"
echo "== $passes pass(es) of $rounds rounds per build, the provider counts taking turns" \
    "(and one uncounted round first)"
: >"$out/getinfo.txt"
for pass in $(seq 1 "$passes"); do
    for i in "${!programs[@]}"; do
        echo "   pass $pass: ${labels[$i]}"
        taskset -c "$cpu" xvfb-run -a -s "-screen 0 1280x1024x24" "$WINELOADER" "${programs[$i]}" "$rounds" \
            "$fixtures" "$(to_windows "$scratch")" "${counts[@]}" >"$out/getinfo.run" 2>"$out/getinfo.err" ||
            { cat "$out/getinfo.err"; exit 1; }
        tr -d '\r' <"$out/getinfo.run" | sed "s/^/$i\t/" >>"$out/getinfo.txt"
    done
done

python3 - "$out/getinfo.txt" "${labels[@]}" <<'EOF'
import statistics, sys
path, labels = sys.argv[1], sys.argv[2:]
samples, digests = {}, {}
for line in open(path):
    fields = line.rstrip("\n").split("\t")
    if len(fields) == 5 and fields[1] == "sample":
        build, count, figure, ms = int(fields[0]), int(fields[2]), fields[3], float(fields[4])
        samples.setdefault((build, figure), {}).setdefault(count, []).append(ms)
    elif len(fields) == 4 and fields[1] == "results":
        digests.setdefault(int(fields[2]), set()).add(fields[3])
figures = []
for _, figure in samples:
    if figure not in figures:
        figures.append(figure)
counts = sorted({c for per in samples.values() for c in per})
few, many = counts[0], counts[-1]
median = lambda key, count: statistics.median(samples[key][count])
# The version reads are timed per read; the other figures are whole and shown per provider too.
per_read = [f for f in figures if f.startswith("version read")]
for build, label in enumerate(labels):
    print("%s (medians of %d rounds, ms; version reads per read):" % (label, len(samples[(build, figures[0])][few])))
    print("  %-36s %10s %10s %13s %13s %7s" % ("figure", "%d" % few, "%d" % many, "each of %d" % few,
                                                "each of %d" % many, "ratio"))
    for figure in figures:
        a, b = median((build, figure), few), median((build, figure), many)
        if figure in per_read:
            print("  %-36s %10.3f %10.3f %13s %13s %6.2fx" % (figure, a, b, "", "", b / a))
        else:
            print("  %-36s %10.1f %10.1f %13.3f %13.3f %6.2fx" % (figure, a, b, a / few, b / many,
                                                                 (b / many) / (a / few)))
    get_info = (median((build, "Get info"), many) / many) / (median((build, "Get info"), few) / few)
    fill = median((build, "tree fill"), many)
    print("  Get info per provider, %d against %d: %.2fx (goal <= 3x: %s); the fill of %d: %.0f ms "
          "(goal < 2000 ms: %s)" % (many, few, get_info, "met" if get_info <= 3 else "MISSED", many, fill,
                                    "met" if fill < 2000 else "MISSED"))
if len(labels) == 2:
    print("%s against %s (medians, ms; version reads per read):" % (labels[1], labels[0]))
    print("  %-36s %6s %11s %11s %8s" % ("figure", "count", "before", "after", "speed-up"))
    for figure in figures:
        for count in counts:
            before, after = median((0, figure), count), median((1, figure), count)
            print("  %-36s %6d %11.3f %11.3f %7.1fx" % (figure, count, before, after, before / after))
    same = all(len(found) == 1 for found in digests.values())
    print("  what the fill shows (every node and record, per count): %s" %
          ("the same in both builds" if same else "DIFFERENT between the builds"))
    sys.exit(0 if same else 1)
EOF
