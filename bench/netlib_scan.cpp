// Times the one job the program gives the PE reader: deciding for every DLL of a folder
// whether it is a client network library. Each file gets a reader in decimal mode whose
// export lines are searched for a case-sensitive substring, as the program's scan does.
//
//   netlib_scan [--needle TEXT]... [--list] [--folder DIR]... [FILE]...
//
// --folder adds every regular file of DIR, in name order. Without --needle the text is
// "ConnectionWriteOOB"; with several, each makes its own decision. --list prints one
// "ACCEPT<TAB>needle<TAB>path" line per accepted file and "ERROR<TAB>path<TAB>message" per
// file the reader refused. Figures go to standard output as "name<TAB>value" lines.
#include "base/Exceptions.h"
#include "pe/PEFileInfo.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::vector<std::string> Needles;
    std::vector<std::string> Files;
    bool List = false;
};

struct Figures {
    std::vector<long> Accepted;
    long Errors = 0;
    TStreamStatistics Stream;
    double WallMs = 0;
};

bool ExportsContain(const TStringList& exports, const std::string& needle) {
    for (int i = 0; i < exports.Count(); ++i)
        if (exports[i].find(needle) != std::string::npos)
            return true;
    return false;
}

void AddFolder(const std::string& path, std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(path))
        if (entry.is_regular_file())
            found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--needle" && i + 1 < argc)
            options.Needles.push_back(argv[++i]);
        else if (arg == "--list")
            options.List = true;
        else if (arg == "--folder" && i + 1 < argc)
            AddFolder(argv[++i], options.Files);
        else if (arg.rfind("--", 0) == 0)
            return false;
        else
            options.Files.push_back(arg);
    }
    if (options.Needles.empty())
        options.Needles.push_back("ConnectionWriteOOB");
    return !options.Files.empty();
}

void AddStatistics(TStreamStatistics& total, const TStreamStatistics& one) {
    total.ReadCalls += one.ReadCalls;
    total.BytesRead += one.BytesRead;
    total.BytesDelivered += one.BytesDelivered;
}

// The decisions for one file; the reader's failure counts as an error, as it would stop the
// program's scan.
void ScanFile(const std::string& path, const Options& options, Figures& figures) {
    try {
        const TPEFileInfo reader(path, nmDecimal);
        AddStatistics(figures.Stream, reader.GetStreamStatistics());
        for (std::size_t n = 0; n < options.Needles.size(); ++n) {
            if (!ExportsContain(reader.GetExportList(), options.Needles[n]))
                continue;
            ++figures.Accepted[n];
            if (options.List)
                std::cout << "ACCEPT\t" << options.Needles[n] << '\t' << path << '\n';
        }
    } catch (const Exception& e) {
        ++figures.Errors;
        if (options.List)
            std::cout << "ERROR\t" << path << '\t' << e.Message() << '\n';
    }
}

// Bytes read: what the stream's system reads took from the files (each cached block once);
// bytes delivered: what the reader's reads got from the stream.
void PrintFigures(const Options& options, const Figures& figures) {
    std::cout << "files\t" << options.Files.size() << '\n';
    std::cout << "errors\t" << figures.Errors << '\n';
    for (std::size_t n = 0; n < options.Needles.size(); ++n)
        std::cout << "accepted\t" << figures.Accepted[n] << '\t' << options.Needles[n] << '\n';
    std::cout << "wall_ms\t" << std::fixed << std::setprecision(3) << figures.WallMs << '\n';
    std::cout << "read_calls\t" << figures.Stream.ReadCalls << '\n';
    std::cout << "bytes_read\t" << figures.Stream.BytesRead << '\n';
    std::cout << "bytes_delivered\t" << figures.Stream.BytesDelivered << '\n';
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: netlib_scan [--needle TEXT]... [--list] [--folder DIR]... [FILE]...\n";
        return 2;
    }
    Figures figures;
    figures.Accepted.assign(options.Needles.size(), 0);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : options.Files)
        ScanFile(file, options, figures);
    const auto end = std::chrono::steady_clock::now();
    figures.WallMs = std::chrono::duration<double, std::milli>(end - start).count();
    PrintFigures(options, figures);
    return 0;
}
