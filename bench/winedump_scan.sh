#!/usr/bin/env bash
# The client-library decision made with Wine's winedump, which dumps one file per run:
# "winedump -j export" for each file in turn, the export names searched for each needle.
#   winedump_scan.sh NEEDLES_SEPARATED_BY_NEWLINES FILE...
# Prints "ACCEPT<TAB>needle<TAB>path" per accepted file.
set -euo pipefail
needles="$1"; shift
printf '%s\0' "$@" | xargs -0 -n 1 winedump -j export | awk -v needles="$needles" '
BEGIN { n = split(needles, needle, "\n") }
/^Contents of / { file = $3; sub(/:$/, "", file); table = 0; next }
/^  Entry Pt  Ordn  Name/ { table = 1; next }
/^Done dumping/ { table = 0; next }
# "  ADDRESS  ORDINAL NAME [(-> FORWARD)]"; exports by ordinal only show "<by ordinal>".
table && /^  [0-9A-F]+ +[0-9]+ / && $3 != "<by" {
    for (i = 1; i <= n; i++)
        if (index($3, needle[i]) && !seen[i, file]++) print "ACCEPT\t" needle[i] "\t" file
}'
