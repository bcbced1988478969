// Queries of the system the program needs.
#pragma once

#include <string>

// The Windows system directory, without a trailing backslash.
std::string SystemDirectory();
