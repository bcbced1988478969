#!/usr/bin/env bash
# Checks that the commands the README lists run as it says: each is a file that git tracks as
# executable (a fresh clone runs it as written), and the benchmarks under Wine choose the
# architecture that PELK_WINE_ARCHES asks for, as far as this host can run it, and say why.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh
ok=1

# The first word of each line of the Commands block that names a command (not a comment going
# on), past any variables set before it.
commands="$(awk '/^## / { inside = ($0 == "## Commands"); next }
    inside && /^    [^ #(]/ { for (i = 1; i <= NF && $i ~ /^[A-Z_]+=/; i++); print $i }' README.md)"
[ -n "$commands" ] || { echo "check-commands: no command found in the README's Commands block"; ok=0; }
for command in $commands; do
    mode="$(git ls-files -s -- "$command" | cut -d ' ' -f 1)"
    if [ -z "$mode" ]; then
        echo "check-commands: the README lists $command, which is not a file that git tracks"
        ok=0
    elif [ "$mode" != 100755 ]; then
        echo "check-commands: the README lists $command, which git stores as not executable" \
            "(mode $mode; git update-index --chmod=+x $command fixes it)"
        ok=0
    fi
done

# PELK_WINE_ARCHES, the status and the line the benchmarks' choice of architecture gives here.
if host_runs_32bit; then
    cases=("win64|0|== architecture: win64 (the 64-bit build under 64-bit Wine, as PELK_WINE_ARCHES=\"win64\" asks)"
        "win32 win64|0|== architecture: win32 (the shipped 32-bit program under 32-bit Wine)"
        "|0|== architecture: win32 (the shipped 32-bit program under 32-bit Wine)")
else
    cannot="this host cannot run 32-bit programs: $host_32bit_reason"
    cases=("win64|0|== architecture: win64 (the 64-bit build under 64-bit Wine, as PELK_WINE_ARCHES=\"win64\" asks)"
        "win32 win64|0|== architecture: win64 ($cannot)"
        "|0|== architecture: win64 ($cannot)"
        "win32|1|bench: PELK_WINE_ARCHES=\"win32\" names no architecture this host can run ($cannot)")
fi
for case in "${cases[@]}"; do
    IFS='|' read -r asked want_status want_line <<<"$case"
    line="$(PELK_WINE_ARCHES="$asked" bench_select 2>&1)"
    got_status=$?
    if [ "$got_status" != "$want_status" ] || [ "$line" != "$want_line" ]; then
        echo "check-commands: with PELK_WINE_ARCHES=\"$asked\" the benchmarks said (status $got_status):"
        echo "  $line"
        echo "  instead of (status $want_status):"
        echo "  $want_line"
        ok=0
    fi
done
[ $ok -eq 1 ]
