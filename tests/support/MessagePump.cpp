/*
 * Runs queued messages through TApplication::ProcessMessage; PumpUntil drains, checks and sleeps
 * 10 ms, for up to 400 rounds.
 */
#include "tests/support/MessagePump.h"

#include "winui/forms/Application.h"

#include <windows.h>

namespace {

constexpr int PollRounds = 400;
constexpr DWORD PollMilliseconds = 10;

} // namespace

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        TApplication::ProcessMessage(message);
}

bool PumpUntil(const std::function<bool()>& done) {
    for (int round = 0; round < PollRounds; ++round) {
        PumpMessages();
        if (done())
            return true;
        Sleep(PollMilliseconds);
    }
    // One last check after the final sleep, so a condition met during it still counts.
    return done();
}
