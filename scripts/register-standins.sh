#!/usr/bin/env bash
# register-standins.sh BUILD_DIR: registers in the current WINEPREFIX the stand-ins that BUILD_DIR
# holds for platform pieces Wine lacks, each only where the real piece is missing, never over it.
# Idempotent; when everything is in place it reads the prefix's saved registry text and runs
# nothing. That text lags a running wineserver by its save period, so a registration changed
# within a server's session is seen once the server has saved; it never leads to registering over
# a real class, which the live registry and the stand-in's own DllRegisterServer both refuse.
set -uo pipefail
build="$(cd "$1" && pwd)"
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
# The loader of the build's architecture: Debian's "wine" would take the 32-bit one.
: "${WINELOADER:?WINELOADER must name the Wine loader of the build}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# The default value of a key of HKLM as the prefix's saved registry text holds it, unescaped.
saved_default() { # key path below HKLM, with single backslashes
    local section
    section="$(printf '%s' "$1" | sed 's/\\/\\\\\\\\/g')"
    awk -v want="[$(printf '%s' "$section" | tr 'A-Z' 'a-z')]" '
        /^\[/ { split($0, head, "] "); inside = (tolower(head[1] "]") == want) ; next }
        inside && /^@="/ { value = substr($0, 4); sub(/"$/, "", value); gsub(/\\\\/, "\\\\", value); print value; exit }
    ' "$WINEPREFIX/system.reg" 2>/dev/null
}

# The default value of a key as the running registry holds it; fails when the key is missing.
live_default() { # full key path
    local out
    out="$(timeout 60 "$WINELOADER" reg query "$1" /ve 2>/dev/null | tr -d '\r')" || return 1
    printf '%s\n' "$out" | sed -n 's/^ *(Default) *REG_[A-Z_]* *//p' | head -n 1
}

# register_class DLL CLSID MARKER: the class key's default value MARKER tells our registration.
register_class() {
    local dll="$1" clsid="$2" marker="$3"
    [ -f "$dll" ] || return 0
    local path key="Software\\Classes\\CLSID\\$clsid"
    path="$(timeout 60 "$WINELOADER" winepath -w "$dll" 2>/dev/null | tr -d '\r')"
    [ -n "$path" ] || { echo "register-standins: cannot map $dll into the prefix" >&2; return 1; }
    if [ "$(saved_default "$key")" = "$marker" ] && [ "$(saved_default "$key\\InprocServer32")" = "$path" ]; then
        return 0
    fi
    local owner
    if owner="$(live_default "HKLM\\$key")"; then
        if [ "$owner" != "$marker" ]; then
            return 0 # the system's own class: never replaced
        fi
        [ "$(live_default "HKLM\\$key\\InprocServer32")" = "$path" ] && return 0
    fi
    timeout 60 "$WINELOADER" regsvr32 /s "$path" >/dev/null 2>&1
    [ "$(live_default "HKLM\\$key\\InprocServer32")" = "$path" ] ||
        { echo "register-standins: registering $path failed" >&2; return 1; }
}

register_class "$build/standin/rootenum/rootenum.dll" '{C8B522D0-5CF3-11CE-ADE5-00AA0044773D}' \
    'PELK stand-in: OLE DB root enumerator'
