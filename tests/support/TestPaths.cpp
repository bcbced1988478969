/*
 * Builds the path of a file in the running executable's directory from the module's own file name.
 */
#include "tests/support/TestPaths.h"

#include <windows.h>

std::wstring BesideTestProgram(const std::wstring& fileName) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring directory(path, length);
    return directory.substr(0, directory.find_last_of(L"\\/") + 1) + fileName;
}
