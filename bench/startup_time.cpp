// How long the main window takes to appear over a client-library folder, under Wine: a
// measurement, never a test. For each folder named on the command line it creates the main
// window over that folder (the scan and marking run while it is created), shows it and lets
// every waiting message (the first paint included) be dispatched, then destroys it. The folders
// take turns round after round, so that a slow moment of the machine hits them alike; a first
// round warms the caches and is not counted. In each counted round, right after each window,
// three parts of its folder's scan alone: the least that looking into every candidate costs
// (open it, ask its size, read its first 2 KiB, close it: the platform's share of a reader), the
// reader's decision over every candidate, and the version reads of the accepted libraries.
//
//   startup_time ROUNDS FOLDER...
//
// Prints one line per folder: "folder<TAB>candidates<TAB>libraries<TAB>median ms<TAB>min ms<TAB>
// max ms<TAB>open ms<TAB>decision ms<TAB>version ms", each part the median of ROUNDS runs.
#include "winui/forms/Application.h"
#include "app/Main.h"
#include "bench/PerformanceClock.h"
#include "winui/system/SysUtils.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// From the start of the window's creation to the end of its first paint.
double TimeMainWindow(TApplication& application, const std::string& folder) {
    const LARGE_INTEGER start = Now();
    TForm1 form(folder);
    form.Show();
    UpdateWindow(form.Handle());
    application.ProcessMessages();
    GdiFlush();
    const LARGE_INTEGER shown = Now();
    form.Hide();
    application.ProcessMessages();
    return Milliseconds(start, shown);
}

std::vector<std::string> Candidates(const std::string& folder) {
    std::vector<std::string> files;
    for (TFileSearch search(folder + "\\db*.dll"); search.Found(); search.Next())
        files.push_back(folder + "\\" + search.Name());
    return files;
}

// Open, size, one read of the head, close: what any look into the file costs. The read is a
// plain one at the file's start: under Wine a read with an OVERLAPPED offset costs a server
// round trip more, which no reader needs to pay.
void LookIntoFile(const std::string& file) {
    HANDLE handle =
        CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    LARGE_INTEGER size;
    GetFileSizeEx(handle, &size);
    char head[2048];
    DWORD done = 0;
    ReadFile(handle, head, sizeof head, &done, nullptr);
    CloseHandle(handle);
}

struct TParts {
    std::size_t Candidates = 0;
    std::size_t Libraries = 0;
    std::vector<double> OpenMs, DecisionMs, VersionMs;
};

// One run of each part over the folder's candidates, timed apart from the window.
void TimeParts(const std::string& folder, TParts& parts) {
    const std::vector<std::string> files = Candidates(folder);
    parts.Candidates = files.size();
    const LARGE_INTEGER start = Now();
    for (const std::string& file : files)
        LookIntoFile(file);
    const LARGE_INTEGER looked = Now();
    std::vector<std::string> libraries;
    for (const std::string& file : files) {
        try {
            if (IsClientNetLibrary(file))
                libraries.push_back(file);
        } catch (const std::exception&) {
            // Left out, as the scan leaves it out.
        }
    }
    const LARGE_INTEGER decided = Now();
    for (const std::string& library : libraries) {
        std::string version, description;
        TForm1::GetLibVersionInfo(library, version, description);
    }
    const LARGE_INTEGER versioned = Now();
    parts.Libraries = libraries.size();
    parts.OpenMs.push_back(Milliseconds(start, looked));
    parts.DecisionMs.push_back(Milliseconds(looked, decided));
    parts.VersionMs.push_back(Milliseconds(decided, versioned));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_time ROUNDS FOLDER...\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> folders(argv + 2, argv + argc);
    try {
        TApplication application;
        application.Initialize();
        application.SetTitle("PELK");
        std::vector<std::vector<double>> times(folders.size());
        std::vector<TParts> parts(folders.size());
        // The parts in the same round as the window, so that a machine that slows down or
        // speeds up during the run moves the window and its floor alike.
        for (int round = 0; round <= rounds; ++round)
            for (std::size_t i = 0; i < folders.size(); ++i) {
                const double ms = TimeMainWindow(application, folders[i]);
                if (round == 0)
                    continue;
                times[i].push_back(ms);
                TimeParts(folders[i], parts[i]);
            }
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const auto [least, most] = std::minmax_element(times[i].begin(), times[i].end());
            std::printf("%s\t%zu\t%zu\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\n", folders[i].c_str(),
                        parts[i].Candidates, parts[i].Libraries, Median(times[i]), *least, *most,
                        Median(parts[i].OpenMs), Median(parts[i].DecisionMs), Median(parts[i].VersionMs));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_time: %s\n", error.what());
        return 1;
    }
    return 0;
}
