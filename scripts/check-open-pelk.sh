#!/usr/bin/env bash
# check-open-pelk.sh ARCH: for test.sh, on a display of the step's own (DISPLAY, a virtual one).
# Opens PELK there with scripts/run.sh, as a user with a display does, and while it is open runs
# what else prepares the project's Wine prefixes of ARCH: a second run.sh without a display, and
# the test run's and a benchmark's preparation of the tests' prefix (made ready, its server
# started anew on one CPU, then ended). Then the first PELK must still be running with its
# window, close when its window is asked to as a user does, and its run.sh end with status 0.
# Every wait has a time-out; what this started is ended however it ends.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/common.sh
: "${DISPLAY:?check-open-pelk.sh runs on a display of its own}"
# run.sh as a user runs it, in the project's prefix: not in one that the caller's WINEPREFIX names.
unset WINEPREFIX PELK_USER_PREFIX

arch="$1"
logs="$root/build/check-open-pelk"
rm -rf "$logs"
mkdir -p "$logs"
first="" pelk=""

fail() {
    echo "check-open-pelk: $*" >&2
    local log
    for log in "$logs"/*.log; do
        [ -s "$log" ] && { echo "--- ${log##*/}" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}

cleanup() {
    [ -n "$pelk" ] && kill "$pelk" 2>/dev/null
    if [ -n "$first" ]; then
        wait_for_exit "$first" 20 || kill "$first" 2>/dev/null
        wait "$first" 2>/dev/null
    fi
    # A server that this left behind (run.sh ended early) is bound to this display, which ends
    # with the step; a PELK of the user's in the same prefix keeps it (see wine_stop).
    wine_select "$arch" && export WINEPREFIX="$root/$arch_build/run-prefix" && wine_stop
}
trap cleanup EXIT

# running PID: whether the process PID runs (a child that ended but is not waited for does not).
running() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null)" && [[ "$state" != Z* ]]
}

# wait_for_exit PID SECONDS: whether the process PID ended within SECONDS.
wait_for_exit() {
    local tries=$(($2 * 5))
    while running "$1"; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.2
    done
}

# close_window WINDOW: asks the X window to close, as a window manager's close button does
# (WM_DELETE_WINDOW); Wine hands it to the program as a close command.
close_window() {
    python3 - "$1" <<'EOF'
import ctypes, sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):  # XEvent: 24 longs, whatever its kind
    _fields_ = [("client", ClientMessage), ("size", ctypes.c_long * 24)]


x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1], 0)
event = Event()
event.client.type = 33  # ClientMessage
event.client.window = window
event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.client.format = 32
event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
sent = x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x11.XCloseDisplay(display)  # flushes the request
sys.exit(0 if sent else "sending the close request failed")
EOF
}

echo "   opening PELK with scripts/run.sh on the display $DISPLAY"
bash scripts/run.sh >"$logs/first.log" 2>&1 &
first=$!
window=""
for _ in $(seq 1 1200); do # up to 4 minutes: the first run makes the prefix
    window="$(pelk_window)"
    [ -n "$window" ] && break
    running "$first" || fail "scripts/run.sh ended before PELK opened its window"
    sleep 0.2
done
[ -n "$window" ] || fail "PELK opened no window within 4 minutes"
pelk="$(ps -o pid= --ppid "$first" | tr -d ' ' | head -n 1)"
[ -n "$pelk" ] && grep -q 'pelk\.exe' "/proc/$pelk/cmdline" 2>/dev/null ||
    fail "scripts/run.sh's PELK process was not found"

echo "   a second scripts/run.sh, without a display"
env -u DISPLAY timeout --kill-after=10 180 bash scripts/run.sh >"$logs/second.log" 2>&1 ||
    fail "the second scripts/run.sh failed while PELK was open"
grep -q 'main window saved' "$logs/second.log" || fail "the second scripts/run.sh saved no picture of its PELK"
grep -Eq "already open in this prefix and left open .*(: |, )$pelk [^,]*pelk\.exe" "$logs/second.log" ||
    fail "the second scripts/run.sh did not say that the first PELK is left open"

# The test run prepares its prefix and ends its server (wine_prepare, wine_stop); a benchmark
# prepares its own and starts its server anew on one CPU (bench_prefix): both at once here.
echo "   the test run's and a benchmark's preparation of their prefix"
(wine_select "$arch" && bench_prefix 0 && wine_stop) >"$logs/prepare.log" 2>&1 ||
    fail "preparing the tests' prefix for a benchmark failed while PELK was open"

# Ending the server takes the program down within a second or two.
sleep 2
running "$pelk" || fail "the first PELK was ended"
[ "$(pelk_window)" = "$window" ] || fail "the first PELK's window is gone"

echo "   closing the first PELK"
close_window "$window" || fail "cannot ask PELK's window to close"
wait_for_exit "$first" 30 || fail "PELK did not close within 30 s of its window's close request"
wait "$first"
status=$?
first=""
pelk=""
[ $status -eq 0 ] || fail "the first scripts/run.sh ended with status $status"
echo "   the first PELK stayed open until it was closed, and its run.sh ended with status 0 ($SECONDS s)"
