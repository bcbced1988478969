#!/usr/bin/env bash
# Fails on an include that goes against the layers: each folder may include only the folders that
# the table below lets it use (its own included). Includes name their folder from the repository
# root, so the check reads them as they stand. Prints each offending line.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh

# The layers, lowest first: folder, then the folders it may include ("*": any).
layers='
base
pe              base
dataids
winui/system    base
winui/com       base dataids winui/system
winui/forms     base winui/system
winui/controls  base winui/system winui/forms
standin         base dataids
app             base pe dataids winui/system winui/com winui/forms winui/controls
tests           *
bench           *
'

source_files |
    python3 -c '
import re, sys
table = {}
for row in sys.argv[1].strip().splitlines():
    folder, *uses = row.split()
    table[folder] = uses
def layer(path):
    found = [f for f in table if path.startswith(f + "/")]
    return max(found, key=len) if found else None
include = re.compile(r"^\s*#\s*include\s*\"([^\"]+)\"")
bad = 0
for name in sys.stdin.read().split():
    source = layer(name)
    if source is None:
        print("check-layers: %s lies in no layer of the table" % name); bad = 1; continue
    for number, line in enumerate(open(name, encoding="utf-8", errors="replace"), 1):
        match = include.match(line)
        if not match:
            continue
        target = layer(match.group(1))
        if target is None:
            print("check-layers: %s:%d: \"%s\" names no folder of the layers" % (name, number, match.group(1))); bad = 1
        elif target != source and "*" not in table[source] and target not in table[source]:
            print("check-layers: %s:%d: %s includes \"%s\" of %s" % (name, number, source, match.group(1), target)); bad = 1
print("check-layers: every include keeps to the layers" if not bad else "check-layers: includes against the layers")
sys.exit(bad)
' "$layers"
