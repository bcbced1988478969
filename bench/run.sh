#!/usr/bin/env bash
# Benchmarks the reader's one job in the program, the client-library decision (a decimal-mode
# reader per DLL, its export lines searched for "ConnectionWriteOOB"), against binutils'
# objdump, Wine's winedump and Python's pefile, each in its fastest form, over the 32-bit DLLs
# of Wine and the project's fixture DLLs. Checks that the four tools accept the same files, and
# prints each tool's median time, its ratio to ours, and the share of the corpus our reader
# read from disk. A measurement, never a test: it fails only when the tools disagree.
#
# Environment: PELK_BENCH_DLL_DIR (default Wine's i386-windows folder), PELK_BENCH_RUNS (runs
# per peer, default 10; ours gets five times as many), PELK_BENCH_PYTHON (a python3 that has
# Debian's pefile, default /usr/bin/python3), PELK_BENCH_CPU (the CPU that every tool runs on,
# default 0), PELK_BUILD_JOBS (see bench_build).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh

dll_dir="${PELK_BENCH_DLL_DIR:-/usr/lib/i386-linux-gnu/wine/i386-windows}"
runs="${PELK_BENCH_RUNS:-10}"
python="${PELK_BENCH_PYTHON:-/usr/bin/python3}"
out="$root/build/bench"
needle="ConnectionWriteOOB"
# A second decision with more hits, so that agreement means something on Wine's DLLs.
second_needle="Connection"

# The peers and the timer, from Debian, installed here rather than by the project's setup.
install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "bench: installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
bash scripts/setup.sh
install_missing hyperfine wine64-tools python3-pefile binutils-mingw-w64-i686

echo "== building (Release) in $out"
bench_build "$root" "$out" netlib_scan pelk_fixtures
scan="$out/bench/netlib_scan"
# Every tool from here on runs on one CPU, as the Windows benchmarks' programs do: on an idle
# virtual machine a process that moves to another CPU may wake a halted one, and is timed with
# the wake-up.
cpu="${PELK_BENCH_CPU:-0}"
taskset -cp "$cpu" $$ >/dev/null
echo "== the tools run on CPU $cpu"

files=("$dll_dir"/*.dll "$out"/tests/fixtures/dll/*.dll)
corpus_bytes="$(stat -c %s "${files[@]}" | awk '{ s += $1 } END { print s }')"
echo "== corpus: ${#files[@]} files ($(ls "$dll_dir"/*.dll | wc -l) from $dll_dir, the rest fixtures), $corpus_bytes bytes"

echo "== agreement on the accepted files"
both=$'ConnectionWriteOOB\nConnection'
"$scan" --list --needle "$needle" --needle "$second_needle" "${files[@]}" | grep -E '^(ACCEPT|ERROR)' |
    sort >"$out/accepted.pelk.txt" || true
bench/objdump_scan.sh "$both" "${files[@]}" | sort >"$out/accepted.objdump.txt"
bench/winedump_scan.sh "$both" "${files[@]}" | sort >"$out/accepted.winedump.txt"
"$python" bench/pefile_scan.py --needle "$needle" --needle "$second_needle" "${files[@]}" |
    sort >"$out/accepted.pefile.txt"
agree=1
for tool in objdump winedump pefile; do
    if ! diff -q "$out/accepted.pelk.txt" "$out/accepted.$tool.txt" >/dev/null; then
        echo "DISAGREE: ours and $tool:"
        diff "$out/accepted.pelk.txt" "$out/accepted.$tool.txt" | head -n 20
        agree=0
    fi
done
for n in "$needle" "$second_needle"; do
    echo "  \"$n\": $(grep -c -P "^ACCEPT\t$n\t" "$out/accepted.pelk.txt" || true) files accepted by ours," \
        "objdump $(grep -c -P "^ACCEPT\t$n\t" "$out/accepted.objdump.txt" || true)," \
        "winedump $(grep -c -P "^ACCEPT\t$n\t" "$out/accepted.winedump.txt" || true)," \
        "pefile $(grep -c -P "^ACCEPT\t$n\t" "$out/accepted.pefile.txt" || true)"
done
[ $agree -eq 1 ] && echo "  the four tools accept the same files"

echo "== timing the decision for \"$needle\" (hyperfine, medians)"
"$scan" --needle "$needle" "${files[@]}" >"$out/figures.txt"
hyperfine -N --style basic --warmup 5 --runs $((runs * 5)) --export-json "$out/time.pelk.json" \
    -n pelk "$scan --needle $needle ${files[*]}" >/dev/null
hyperfine -N --style basic --warmup 1 --runs "$runs" --export-json "$out/time.peers.json" \
    -n "objdump -p" "bench/objdump_scan.sh $needle ${files[*]}" \
    -n "winedump -j export" "bench/winedump_scan.sh $needle ${files[*]}" \
    -n "pefile" "$python bench/pefile_scan.py --needle $needle ${files[*]}" >/dev/null

python3 - "$out" "$corpus_bytes" "${#files[@]}" <<'EOF'
import json, sys

out, corpus, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
ours = json.load(open(out + "/time.pelk.json"))["results"][0]
peers = json.load(open(out + "/time.peers.json"))["results"]
figures = dict(line.rstrip("\n").split("\t")[:2] for line in open(out + "/figures.txt") if "\t" in line)
goals = {"objdump -p": 20, "winedump -j export": 5, "pefile": 10}
ms = lambda seconds: seconds * 1000.0
print("%-22s %10s %10s %10s %8s  %s" % ("tool", "median ms", "min ms", "max ms", "ratio", "goal"))
print("%-22s %10.1f %10.1f %10.1f %8s" % ("pelk (netlib_scan)", ms(ours["median"]), ms(ours["min"]),
                                         ms(ours["max"]), "1.0x"))
for peer in peers:
    ratio = peer["median"] / ours["median"]
    goal = goals[peer["command"]]
    print("%-22s %10.1f %10.1f %10.1f %7.1fx  >= %dx: %s" % (
        peer["command"], ms(peer["median"]), ms(peer["min"]), ms(peer["max"]), ratio, goal,
        "met" if ratio >= goal else "MISSED"))
read = int(figures["bytes_read"])
share = 100.0 * read / corpus
print("reader's own time for the %d files (inside the process): %s ms" % (count, figures["wall_ms"]))
print("bytes read from the files by the stream's system reads: %d of %d = %.2f %% (goal <= 2 %%: %s)" % (
    read, corpus, share, "met" if share <= 2.0 else "MISSED"))
print("system reads: %s, %.1f per file; bytes handed to the reader: %s" % (
    figures["read_calls"], int(figures["read_calls"]) / count, figures["bytes_delivered"]))
EOF
[ $agree -eq 1 ]
