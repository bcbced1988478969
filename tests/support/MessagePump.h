// The one message pump of the window tests: messages run as the program's own loop runs them.
#pragma once

#include <functional>

// Runs every message that waits now.
void PumpMessages();

// Runs messages until the condition holds; false when it did not within a few seconds.
bool PumpUntil(const std::function<bool()>& done);
