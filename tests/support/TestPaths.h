// Files that the build puts beside the running test program.
#pragma once

#include <string>

// The full path of a file in the directory of the test executable.
std::wstring BesideTestProgram(const std::wstring& fileName);
