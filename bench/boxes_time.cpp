// How long each box takes to open for long texts, under Wine: a measurement, never a test. For
// each box (the confirmation form, the system's message box, the default error box, and the
// set-default confirmation of the main window with a "DSQUERY" value of that size), each kind of
// text (one long word; lines of paths, as in a report of many unreadable candidates) and each
// size, it times the call from its start until the box is shown; the box is then closed at once
// by its close command. Once a size took longer than the limit, the larger sizes of that box and
// kind are skipped: the time grew too fast to wait for them.
//
//   boxes_time LIMIT_SECONDS ROUNDS SIZE...
//
// Prints one line per box, kind and size: "box<TAB>kind<TAB>size<TAB>median ms" (the median of
// ROUNDS runs, fewer once one run took longer than the limit), or "...<TAB>skipped" for a size
// that was not run.
#include "app/Main.h"
#include "base/Exceptions.h"
#include "bench/PerformanceClock.h"
#include "winui/controls/Dialogs.h"
#include "winui/controls/Edit.h"
#include "winui/forms/Application.h"
#include "winui/forms/ErrorBox.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace {

// The scratch key that HKEY_LOCAL_MACHINE is redirected to: volatile, so nothing of it is written
// to the prefix's files.
const char* const ScratchKey = "Software\\PelkBench\\Boxes";
const char* const ConnectToKey = "Software\\MicroSoft\\MSSQLServer\\Client\\ConnectTo";

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Notes when a box is shown and closes it: a hook on the messages this thread's windows were sent.
class TShownBox {
  public:
    TShownBox() : FHook(SetWindowsHookExA(WH_CALLWNDPROCRET, Hook, nullptr, GetCurrentThreadId())) {
        Current = this;
    }
    ~TShownBox() {
        UnhookWindowsHookEx(FHook);
        Current = nullptr;
    }
    TShownBox(const TShownBox&) = delete;
    TShownBox& operator=(const TShownBox&) = delete;

    // Runs open (which shows a box and waits for its answer) and returns the milliseconds from the
    // call until the box was shown, or -1 when none was.
    double Time(const std::function<void()>& open, HWND mainWindow) {
        FMainWindow = mainWindow;
        FArmed = true;
        FShown = false;
        const LARGE_INTEGER start = Now();
        open();
        FArmed = false;
        return FShown ? Milliseconds(start, FShownAt) : -1;
    }

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        TShownBox* self = Current;
        if (code == HC_ACTION && self && self->FArmed && sent->message == WM_SHOWWINDOW && sent->wParam &&
            sent->hwnd != self->FMainWindow && GetAncestor(sent->hwnd, GA_ROOT) == sent->hwnd) {
            self->FShownAt = Now();
            self->FShown = true;
            self->FArmed = false;
            PostMessageA(sent->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static TShownBox* Current;
    HHOOK FHook;
    HWND FMainWindow = nullptr;
    bool FArmed = false;
    bool FShown = false;
    LARGE_INTEGER FShownAt{};
};

TShownBox* TShownBox::Current = nullptr;

std::string LongWord(std::size_t size) {
    return std::string(size, 'D');
}

std::string PathLines(std::size_t size) {
    std::string text;
    for (int i = 0; text.size() < size; ++i)
        text += "Cannot open file C:\\windows\\system32\\db" + std::to_string(i) + ".dll\r\n";
    text.resize(size);
    return text;
}

// HKEY_LOCAL_MACHINE redirected to a volatile scratch key for the benchmark's run.
class TScratchMachineKey {
  public:
    TScratchMachineKey() {
        RegDeleteTreeA(HKEY_CURRENT_USER, ScratchKey);
        RegCreateKeyExA(HKEY_CURRENT_USER, ScratchKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &FRoot, nullptr);
        RegCreateKeyExA(FRoot, ConnectToKey, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &FConnectTo, nullptr);
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, FRoot);
    }
    ~TScratchMachineKey() {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(FConnectTo);
        RegCloseKey(FRoot);
        RegDeleteTreeA(HKEY_CURRENT_USER, ScratchKey);
    }
    TScratchMachineKey(const TScratchMachineKey&) = delete;
    TScratchMachineKey& operator=(const TScratchMachineKey&) = delete;

    bool WriteDefault(const std::string& name) const {
        return RegSetValueExA(FConnectTo, "DSQUERY", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                              static_cast<DWORD>(name.size() + 1)) == ERROR_SUCCESS;
    }

  private:
    HKEY FRoot = nullptr;
    HKEY FConnectTo = nullptr;
};

struct TBox {
    const char* Name;
    std::function<void(const std::string&)> Open;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: boxes_time LIMIT_SECONDS ROUNDS SIZE...\n");
        return 2;
    }
    const double limitMs = 1000.0 * std::atof(argv[1]);
    const int rounds = std::max(1, std::atoi(argv[2]));
    std::vector<std::size_t> sizes;
    for (int i = 3; i < argc; ++i)
        sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10)));
    try {
        TApplication application;
        application.Initialize();
        application.SetTitle("PELK");
        const TScratchMachineKey machine;
        // The main window over an empty folder: no candidate, no box at start-up.
        char temp[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temp);
        const std::string folder = std::string(temp) + "pelk_boxes_empty";
        CreateDirectoryA(folder.c_str(), nullptr);
        TForm1 form(folder);
        form.Show();
        application.ProcessMessages();
        form.edDefLib->SetText("dbnetlib");
        bool written = true;
        const TBox boxes[] = {
            {"confirmation", [](const std::string& text) { MessageDlgConfirmation(text); }},
            {"message box", [](const std::string& text) { ShowMessageBox(text); }},
            {"error box", [](const std::string& text) { ShowExceptionBox(Exception(text)); }},
            {"set-default", [&](const std::string&) { form.btnSetLibClick(nullptr); }},
        };
        const struct {
            const char* Name;
            std::string (*Make)(std::size_t);
        } kinds[] = {{"one word", LongWord}, {"path lines", PathLines}};
        TShownBox shown;
        for (const TBox& box : boxes) // a first opening of each box, not counted
            shown.Time([&] { box.Open("warm-up"); }, form.Handle());
        for (const auto& kind : kinds)
            for (const TBox& box : boxes) {
                bool tooSlow = false;
                for (const std::size_t size : sizes) {
                    if (tooSlow) {
                        std::printf("%s\t%s\t%zu\tskipped\n", box.Name, kind.Name, size);
                        std::fflush(stdout);
                        continue;
                    }
                    const std::string text = kind.Make(size);
                    if (std::string(box.Name) == "set-default")
                        written = machine.WriteDefault(text) && written;
                    std::vector<double> times;
                    for (int round = 0; round < rounds && !tooSlow; ++round) {
                        const double ms = shown.Time([&] { box.Open(text); }, form.Handle());
                        times.push_back(ms);
                        tooSlow = ms < 0 || ms > limitMs;
                    }
                    std::printf("%s\t%s\t%zu\t%.1f\n", box.Name, kind.Name, size, Median(times));
                    std::fflush(stdout);
                }
            }
        if (!written)
            std::fprintf(stderr, "boxes_time: a DSQUERY value could not be written\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "boxes_time: %s\n", error.what());
        return 1;
    }
    return 0;
}
