// How long "Get info" on the provider page takes for a few and for many registered providers,
// under Wine: a measurement, never a test. For each provider count named on the command line it
// fills scratch class keys (HKEY_CURRENT_USER\Software\PelkBench\GetInfo\<count>, seen as
// HKEY_CLASSES_ROOT through RegOverridePredefKey, which the enumerator reads as well), then, on
// the shown main window, round after round with the counts taking turns (a first round warms the
// caches and is not counted):
//   - the enumeration alone (GetOleDbSources);
//   - the tree fill alone (FillProviderTree on that list, until the tree is painted);
//   - the whole of "Get info" (btnGetClick, until the tree is painted);
//   - the provider DLLs' version reads alone, read as the fill reads them, and the same DLLs
//     read as the client-library page reads its libraries;
//   - the services editor's Ok on the first provider and the rebuild it starts (the editor is
//     answered as soon as it is active).
//
// The providers cycle through the kinds of server path a registry holds (see ProviderKind);
// each DLL is a file of its own, copied from the fixtures into the scratch folder.
//
//   getinfo_time ROUNDS FIXTURE_FOLDER SCRATCH_FOLDER COUNT...
//
// Prints one line per sample, "sample<TAB>count<TAB>figure<TAB>milliseconds", and per count one
// line "results<TAB>count<TAB>digest" naming what the fill showed (every node's text and the
// eight fields of its record, in order), so that two builds can be compared.
#include "winui/forms/Application.h"
#include "app/Main.h"
#include "app/OleDBInfo.h"
#include "app/OleDbSources.h"
#include "app/OleEdit.h"
#include "bench/PerformanceClock.h"
#include "base/StringList.h"
#include "winui/system/VersionInfo.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const BenchKey = "Software\\PelkBench\\GetInfo";

// What a provider's InprocServer32 holds, by its index: mostly DLLs that are there, with and
// without a version resource, and the paths that name no file which real registries carry.
enum class ProviderKind { Version, FixedVersion, NoVersion, ExpandPath, MissingFile, NoServerKey };

ProviderKind KindOf(int index) {
    static const ProviderKind cycle[] = {ProviderKind::Version,     ProviderKind::Version,
                                         ProviderKind::Version,     ProviderKind::FixedVersion,
                                         ProviderKind::NoVersion,   ProviderKind::ExpandPath,
                                         ProviderKind::MissingFile, ProviderKind::NoServerKey};
    return cycle[index % (sizeof cycle / sizeof cycle[0])];
}

const char* FixtureOf(ProviderKind kind) {
    switch (kind) {
    case ProviderKind::Version:
        return "fx_netlib.dll";
    case ProviderKind::FixedVersion:
        return "fx_netlib_fixedver.dll";
    case ProviderKind::NoVersion:
        return "fx_netlib_nover.dll";
    default:
        return nullptr;
    }
}

std::string Numbered(const char* format, int index) {
    char text[160];
    std::snprintf(text, sizeof text, format, index);
    return text;
}

std::string ClassIdOf(int index) {
    return Numbered("{B3000000-0000-0000-0000-%012d}", index);
}

std::string DllOf(const std::string& folder, int index) {
    return folder + Numbered("\\p%04d.dll", index);
}

// The DLLs of the providers that have one, for the largest count.
void CopyProviderDlls(const std::string& fixtures, const std::string& folder, int count) {
    for (int i = 0; i < count; ++i)
        if (const char* fixture = FixtureOf(KindOf(i)))
            if (!CopyFileA((fixtures + "\\" + fixture).c_str(), DllOf(folder, i).c_str(), FALSE))
                throw std::runtime_error("cannot copy " + std::string(fixture) + " into " + folder);
}

class TKey {
  public:
    TKey(HKEY parent, const std::string& path) {
        if (RegCreateKeyExA(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey, nullptr) !=
            ERROR_SUCCESS)
            throw std::runtime_error("cannot create the registry key " + path);
    }
    ~TKey() { RegCloseKey(FKey); }
    TKey(const TKey&) = delete;
    TKey& operator=(const TKey&) = delete;
    HKEY Get() const { return FKey; }

    void SetText(const char* name, const std::string& text, DWORD type = REG_SZ) const {
        Set(name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
    void SetDword(const char* name, DWORD value) const { Set(name, REG_DWORD, &value, sizeof value); }

  private:
    void Set(const char* name, DWORD type, const void* data, DWORD size) const {
        if (RegSetValueExA(FKey, name, 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
            throw std::runtime_error("cannot set a registry value");
    }
    HKEY FKey = nullptr;
};

// A provider's class key as installers write it: the class key with its services and pool
// timeout, and the three subkeys the fill reads.
void AddProvider(HKEY classes, const std::string& folder, int index) {
    const ProviderKind kind = KindOf(index);
    const TKey key(classes, "CLSID\\" + ClassIdOf(index));
    key.SetText(nullptr, Numbered("Bench.Provider.%d", index));
    TKey(key.Get(), "OLE DB Provider").SetText(nullptr, Numbered("Benchmark provider %04d", index));
    TKey(key.Get(), "ProgID").SetText(nullptr, Numbered("Bench.Provider.%d", index));
    if (kind == ProviderKind::NoServerKey)
        return; // nor services nor pool timeout: the fill's placeholders
    key.SetDword("OLEDB_Services", 0xFFFFFFFFu);
    key.SetDword("SPTimeout", 60);
    const TKey server(key.Get(), "InprocServer32");
    if (kind == ProviderKind::ExpandPath)
        server.SetText(nullptr, Numbered("%%CommonProgramFiles%%\\System\\Ole DB\\p%04d.dll", index),
                       REG_EXPAND_SZ);
    else if (kind == ProviderKind::MissingFile)
        server.SetText(nullptr,
                       Numbered("C:\\Program Files\\Common Files\\System\\Ole DB\\p%04d.dll", index));
    else
        server.SetText(nullptr, DllOf(folder, index));
    server.SetText("ThreadingModel", "Both");
}

// HKEY_CLASSES_ROOT of one provider count, made for the process's lifetime.
class TProviderRegistry {
  public:
    TProviderRegistry(const std::string& folder, int count)
        : FClasses(HKEY_CURRENT_USER, std::string(BenchKey) + "\\" + std::to_string(count) + "\\HKCR") {
        RegDeleteTreeA(FClasses.Get(), nullptr); // what a run that crashed left
        for (int i = 0; i < count; ++i)
            AddProvider(FClasses.Get(), folder, i);
    }
    void Use() const { RegOverridePredefKey(HKEY_CLASSES_ROOT, FClasses.Get()); }

  private:
    TKey FClasses;
};

// Presses the services editor's Ok as soon as the editor becomes active.
class TEditorAnswer {
  public:
    TEditorAnswer() {
        FHook = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
        if (!FHook)
            throw std::runtime_error("cannot hook the editor's activation");
    }
    ~TEditorAnswer() { UnhookWindowsHookEx(FHook); }
    TEditorAnswer(const TEditorAnswer&) = delete;
    TEditorAnswer& operator=(const TEditorAnswer&) = delete;

  private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE)
            if (auto* editor =
                    dynamic_cast<TFrmOleEdt*>(TControl::FromHandle(reinterpret_cast<HWND>(wParam))))
                PostMessageA(editor->btnOk->Handle(), BM_CLICK, 0, 0);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK FHook = nullptr;
};

// Every waiting message, the paints among them, dispatched and drawn.
void Settle(TApplication& application) {
    application.ProcessMessages();
    GdiFlush();
}

template <class Action> double Time(TApplication& application, Action action) {
    const LARGE_INTEGER start = Now();
    action();
    Settle(application);
    return Milliseconds(start, Now());
}

const TOleDBInfo& RecordOf(TForm1& form, int index) {
    return *static_cast<const TOleDBInfo*>(form.tvOle->Items().Item(index)->Data());
}

// FNV-1a over every node's text and its record's fields, in tree order.
std::uint64_t ResultsDigest(TForm1& form) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](const std::string& text) {
        for (const char c : text + '\x1f')
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    };
    TTreeNodes& nodes = form.tvOle->Items();
    for (int i = 0; i < nodes.Count(); ++i) {
        const TOleDBInfo& info = RecordOf(form, i);
        for (const std::string& text :
             {nodes.Item(i)->Text(), info.FDescription, info.FProgID, info.FInprocServer, info.FDllVersion,
              info.FClsid, std::to_string(info.FServices), info.FPoolTimeout, info.FSourceName})
            add(text);
    }
    return hash;
}

void PrintSample(int count, const char* figure, double ms) {
    std::printf("sample\t%d\t%s\t%.4f\n", count, figure, ms);
}

// The fill's version reads (what FillProviderTree does with each server path), timed alone and
// per kind of path, and the client-library page's reads over the DLLs that are there.
void TimeVersionReads(TForm1& form, int count) {
    std::vector<std::vector<std::string>> byKind(6);
    for (int i = 0; i < form.tvOle->Items().Count(); ++i)
        if (KindOf(i) != ProviderKind::NoServerKey)
            byKind[static_cast<std::size_t>(KindOf(i))].push_back(RecordOf(form, i).FInprocServer);
    const char* const kindNames[] = {"version read: file version", "version read: fixed version only",
                                     "version read: no version resource", "version read: unexpanded path",
                                     "version read: missing file"};
    double all = 0;
    std::size_t reads = 0;
    std::vector<std::string> present;
    for (std::size_t kind = 0; kind < 5; ++kind) {
        const LARGE_INTEGER start = Now();
        for (const std::string& server : byKind[kind]) {
            try {
                TVersionInfo(server).FileVersion();
            } catch (const std::exception&) {
                // "N/A" in the fill.
            }
        }
        const double ms = Milliseconds(start, Now());
        if (!byKind[kind].empty())
            PrintSample(count, kindNames[kind], ms / static_cast<double>(byKind[kind].size()));
        all += ms;
        reads += byKind[kind].size();
        if (kind <= static_cast<std::size_t>(ProviderKind::NoVersion))
            present.insert(present.end(), byKind[kind].begin(), byKind[kind].end());
    }
    PrintSample(count, "version read: the fill's, each", all / static_cast<double>(reads));
    const LARGE_INTEGER start = Now();
    for (const std::string& file : present) {
        std::string version, description;
        TForm1::GetLibVersionInfo(file, version, description);
    }
    PrintSample(count, "version read: the page's, each",
                Milliseconds(start, Now()) / static_cast<double>(present.size()));
}

void TimeRound(TApplication& application, TForm1& form, int count, bool counted) {
    TStringList sources;
    const double enumeration = Time(application, [&] { GetOleDbSources(sources); });
    if (sources.Count() != count)
        throw std::runtime_error("the enumerator listed " + std::to_string(sources.Count()) +
                                 " providers, not " + std::to_string(count) +
                                 " (is the stand-in enumerator registered?)");
    form.tvOle->Items().Clear();
    Settle(application);
    const double fill = Time(application, [&] { form.FillProviderTree(sources); });
    const double getInfo = Time(application, [&] { form.btnGetClick(form.btnGet); });
    form.tvOle->SetSelected(form.tvOle->Items().Item(0));
    Settle(application);
    const double edit = Time(application, [&] {
        const TEditorAnswer answer;
        form.btnEditClick(form.FlatSpeedButton1);
    });
    if (form.tvOle->Items().Count() != count)
        throw std::runtime_error("the editor's Ok did not rebuild the tree");
    if (!counted)
        return;
    PrintSample(count, "enumeration", enumeration);
    PrintSample(count, "tree fill", fill);
    PrintSample(count, "Get info", getInfo);
    PrintSample(count, "editor Ok and rebuild", edit);
    TimeVersionReads(form, count);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: getinfo_time ROUNDS FIXTURE_FOLDER SCRATCH_FOLDER COUNT...\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::string fixtures = argv[2];
    const std::string folder = argv[3];
    std::vector<int> counts;
    for (int i = 4; i < argc; ++i)
        counts.push_back(std::max(1, std::atoi(argv[i])));
    int status = 0;
    try {
        CopyProviderDlls(fixtures, folder, *std::max_element(counts.begin(), counts.end()));
        std::vector<std::unique_ptr<TProviderRegistry>> registries;
        for (int count : counts)
            registries.push_back(std::make_unique<TProviderRegistry>(folder, count));
        TApplication application;
        application.Initialize();
        application.SetTitle("PELK");
        // The scratch folder holds no db*.dll: the client-library scan finds nothing.
        TForm1 form(folder);
        form.Show();
        Settle(application);
        for (int round = 0; round <= rounds; ++round)
            for (std::size_t i = 0; i < counts.size(); ++i) {
                registries[i]->Use();
                TimeRound(application, form, counts[i], round > 0);
                std::fflush(stdout);
            }
        for (std::size_t i = 0; i < counts.size(); ++i) {
            registries[i]->Use();
            form.btnGetClick(form.btnGet);
            std::printf("results\t%d\t%016llx\n", counts[i],
                        static_cast<unsigned long long>(ResultsDigest(form)));
        }
        form.tvOle->Items().Clear();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "getinfo_time: %s\n", error.what());
        status = 1;
    }
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, BenchKey);
    return status;
}
