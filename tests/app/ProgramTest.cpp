// pelk.exe as a process: it opens its main window and ends with exit code 0 when it is closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct TSearch {
    DWORD Process;
    HWND Found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char caption[64] = "";
    GetWindowTextA(window, caption, sizeof(caption));
    if (process == search->Process && IsWindowVisible(window) && std::string(caption) == "PELK") {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

TEST(Program, OpensItsWindowAndEndsWithExitCodeZeroWhenClosed) {
    std::string command = "\"" PELK_EXE "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process))
        << "cannot start " << PELK_EXE;
    TSearch search{process.dwProcessId, nullptr};
    WaitForInputIdle(process.hProcess, 30000);
    // A safety limit for a program that never opens its window; not a speed check.
    for (int attempt = 0; attempt < 600 && !search.Found; ++attempt) {
        EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.Found)
            Sleep(50);
    }
    ASSERT_NE(nullptr, search.Found) << "no main window";
    PostMessageA(search.Found, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 60000));
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(0u, exitCode);
    if (exitCode == STILL_ACTIVE)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace
