#!/usr/bin/env bash
# Measures, under Wine, how long each box takes to open for texts of 10,000, 100,000, 1,000,000
# and 10,000,000 characters, one long word and lines of paths: the confirmation form, the system's
# message box, the default error box and the set-default confirmation with a "DSQUERY" value of
# that size (HKEY_LOCAL_MACHINE redirected to a volatile scratch key under HKEY_CURRENT_USER). Each time runs from the call
# until the box is shown; the box is then closed at once. A measurement, never a test.
#
# Environment: PELK_BOXES_LIMIT (seconds, default 1: once a size took longer, the larger sizes
# of that box and text are skipped, as the time grew too fast to wait for them), PELK_BOXES_ROUNDS
# (runs per size, default 5; each figure is their median), PELK_BOXES_CPU (the CPU that Wine runs
# on, default 0), PELK_BOXES_BASELINE (a git revision: its sources are built the same way with
# this benchmark program and run in the same run, for figures before and after),
# PELK_BUILD_JOBS (see bench_build), PELK_WINE_ARCHES (the architecture, see bench_start; default
# the 32-bit program where this host runs it, else 64-bit).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh

limit="${PELK_BOXES_LIMIT:-1}"
rounds="${PELK_BOXES_ROUNDS:-5}"
baseline="${PELK_BOXES_BASELINE:-}"
sizes=(10000 100000 1000000 10000000)

bench_start
out="$bench_out"
bench_programs boxes_time "$baseline"

# The test runs' prefix of the architecture (made here when missing), its server on one CPU:
# every Wine process, the server and the display run there (see wine_pin_server).
cpu="${PELK_BOXES_CPU:-0}"
trap 'wine_stop' EXIT
bench_prefix "$cpu"
echo "== $rounds rounds per size; a size that took longer than $limit s skips the larger ones of its box and text"
: >"$out/boxes.txt"
for i in "${!programs[@]}"; do
    echo "   ${labels[$i]}"
    taskset -c "$cpu" xvfb-run -a -s "-screen 0 1280x1024x24" "$WINELOADER" "${programs[$i]}" "$limit" "$rounds" \
        "${sizes[@]}" >"$out/boxes.run" 2>"$out/boxes.err" || { cat "$out/boxes.err"; exit 1; }
    cat "$out/boxes.err" >&2
    tr -d '\r' <"$out/boxes.run" | sed "s/^/$i\t/" >>"$out/boxes.txt"
done

python3 - "$out/boxes.txt" "$limit" "${labels[@]}" <<'PY'
import sys
path, limit, labels = sys.argv[1], sys.argv[2], sys.argv[3:]
figures, order = {}, []
for line in open(path):
    fields = line.rstrip("\n").split("\t")
    if len(fields) != 5:
        continue
    build, box, kind, size, ms = int(fields[0]), fields[1], fields[2], int(fields[3]), fields[4]
    if (box, kind, size) not in order:
        order.append((box, kind, size))
    figures[(build, box, kind, size)] = ms
def shown(value):
    if value is None:
        return "-"
    if value == "skipped":
        return "skipped"
    return "%.1f" % float(value)
print("from the call until the box is shown (ms, medians; skipped: a smaller size took longer than %s s):" % limit)
print("  %-13s %-11s %11s" % ("box", "text", "characters") + "".join(" %16s" % label for label in labels))
for box, kind, size in order:
    print("  %-13s %-11s %11d" % (box, kind, size) +
          "".join(" %16s" % shown(figures.get((build, box, kind, size))) for build in range(len(labels))))
PY
