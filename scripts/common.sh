# Shared by run.sh and test.sh: the project's Wine prefix and its server.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# wine_prepare BUILD_DIR: creates the project's prefix inside the build tree once (unless the
# caller named one in WINEPREFIX), registers the stand-ins, starts a persistent wineserver.
wine_prepare() {
    local dir="$1"
    # A server left from an earlier run may hold a desktop bound to a display that is gone.
    if [ -z "${PELK_USER_PREFIX:-}" ]; then
        WINEPREFIX="$root/$dir/wineprefix" wineserver -k >/dev/null 2>&1
    fi
    if [ -z "${PELK_USER_PREFIX:-}" ]; then
        export WINEPREFIX="$root/$dir/wineprefix"
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "== creating Wine prefix $WINEPREFIX"
            WINEARCH=win32 timeout 300 wineboot -i >"$root/$dir/wineboot.log" 2>&1 ||
                { cat "$root/$dir/wineboot.log"; return 1; }
            timeout 60 wineserver -w
        fi
        # Wine's own fonts (MS Sans Serif, Marlett, Wingdings, ...) are not copied into a prefix
        # made before fonts-wine was installed; the windows look wrong without them.
        if [ -d /usr/share/wine/fonts ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/sserife.fon" ]; then
            mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
            cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
        fi
    fi
    if [ -z "${PELK_USER_PREFIX:-}" ] && ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg"; then
        # Xvfb has no window manager: Wine draws the frames itself and does not wait for one to
        # map or withdraw a window (each wait would cost about a second). Set once, and with the
        # server ended afterwards, so that no Wine process outlives this without a display.
        wineserver -k >/dev/null 2>&1
        timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
        timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        timeout 60 wineserver -w
    fi
    if [ -x "$root/scripts/register-standins.sh" ]; then
        bash "$root/scripts/register-standins.sh" "$root/$dir" || return 1
        # The registration may start Wine's desktop process before there is a display; end
        # the server so that the first test window starts it again on the display.
        wineserver -k >/dev/null 2>&1
        timeout 60 wineserver -w
    fi
    wineserver -p >/dev/null 2>&1
}

wine_stop() { wineserver -k >/dev/null 2>&1 || true; }
