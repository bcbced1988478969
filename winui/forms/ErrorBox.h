// The default error box: what the program shows of an exception that no handler caught.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

// Shows the exception through the application's error box, or a plain one before there is an
// application.
void ShowExceptionBox(const std::exception& error);

// The error box itself: the exception's message as the program words it (a failed allocation
// reads "Out of memory."), the caption, the stop icon and an OK button, over owner.
void ShowErrorBox(HWND owner, const std::string& caption, const std::exception& error);
