// The default error box: what the program shows of an exception that no handler caught.
#pragma once

#include <exception>

// Shows the exception through the application's error box, or a plain one before there is an
// application.
void ShowExceptionBox(const std::exception& error);
