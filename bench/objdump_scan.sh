#!/usr/bin/env bash
# The client-library decision made with binutils: one objdump -p over all files, its export
# name tables searched for each needle (case-sensitive).
#   objdump_scan.sh NEEDLES_SEPARATED_BY_NEWLINES FILE...
# Prints "ACCEPT<TAB>needle<TAB>path" per accepted file.
set -euo pipefail
needles="$1"; shift
"${PELK_OBJDUMP:-i686-w64-mingw32-objdump}" -p "$@" | awk -v needles="$needles" '
BEGIN { n = split(needles, needle, "\n") }
/:[ \t]+file format / { file = $1; sub(/:$/, "", file); table = 0; next }
/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
table && /^$/ { table = 0; next }
table && /^\t\[ *[0-9]+\] / {
    name = $0; sub(/^\t\[ *[0-9]+\] /, "", name)
    for (i = 1; i <= n; i++)
        if (index(name, needle[i]) && !seen[i, file]++) print "ACCEPT\t" needle[i] "\t" file
}'
