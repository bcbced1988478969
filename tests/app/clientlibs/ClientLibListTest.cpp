// The scan of the system directory for client network libraries and the rows it builds.
#include "tests/app/clientlibs/ClientLibFixture.h"
#include "tests/support/DialogScript.h"

#include "base/Exceptions.h"
#include "tests/support/PEImageBuilder.h"
#include "tests/support/RaisedMessage.h"
#include "winui/forms/TextFit.h"
#include "winui/system/SysUtils.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

namespace {

const char* const NetlibDescription = "PELK fixture client network library";
const char* const FixedVersionDescription = "PELK fixture library without a FileVersion string";

// The expected rows in the order in which the directory search returns their files: the
// order the list must keep. Files without an expected row are left out.
std::vector<TRow> InDirectoryOrder(const std::string& directory, const std::map<std::string, TRow>& byFile) {
    std::vector<TRow> rows;
    for (TFileSearch search(directory + "\\db*.dll"); search.Found(); search.Next()) {
        const auto row = byFile.find(search.Name());
        if (row != byFile.end())
            rows.push_back(row->second);
    }
    return rows;
}

// The bytes of a PE image with one export, ConnectionWriteOOB, whose directory claims count.
std::string ClaimingExports(std::uint32_t count) {
    PEImage image = MakePE(DefaultSections());
    ExportSpec spec{1, {"ConnectionWriteOOB"}, {0}, {1}};
    spec.NumberOfFunctions = count;
    spec.NumberOfNames = count;
    WriteExports(image, Layout::SectionRaw, spec);
    return std::string(image.Bytes().begin(), image.Bytes().end());
}

// The report of unreadable candidates as the error box shows it: one line per file, in the order
// of the directory search, a full stop behind them, fitted to the box as every long text is.
std::string ReportBoxText(const std::string& directory,
                          const std::map<std::string, std::string>& lineByFile) {
    std::string report;
    for (TFileSearch search(directory + "\\db*.dll"); search.Found(); search.Next()) {
        const auto line = lineByFile.find(search.Name());
        if (line != lineByFile.end())
            report += (report.empty() ? "" : "\r\n") + line->second;
    }
    return FitSystemMessageBoxText(report + ".");
}

} // namespace

TEST_F(ClientLibTest, RecognisesLibrariesByTheirExportNames) {
    struct Case {
        const char* Fixture; // "" for a file of the given contents
        const char* Contents;
        bool Library;
    };
    const Case cases[] = {
        {"fx_netlib.dll", "", true},           // exports ConnectionWriteOOB
        {"fx_netlib_longer.dll", "", true},    // ConnectionWriteOOBEx holds the name
        {"fx_netlib_prefixed.dll", "", true},  // so does XConnectionWriteOOB: not only at the start
        {"fx_netlib_lower.dll", "", false},    // connectionwriteoob: letter case counts
        {"fx_netlib_nearmiss.dll", "", false}, // ConnectionOpen, ConnectionWrite, ConnectionWriteOO
        {"fx_plain.dll", "", false},           // a DLL without the export
        {"", "", false},                       // an empty file
        {"", "MZ but nothing more", false},    // not a PE image
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string name = "candidate" + std::to_string(++number) + ".dll";
        if (*c.Fixture)
            FDirectory.CopyFixture(c.Fixture, name);
        else
            FDirectory.CreateFile(name, c.Contents);
        EXPECT_EQ(IsClientNetLibrary(FDirectory.Path() + "\\" + name), c.Library) << c.Fixture << c.Contents;
    }
}

TEST_F(ClientLibTest, ACandidateTheReaderCannotOpenRaisesItsError) {
    FDirectory.CreateSubdirectory("dbdir.dll");
    const std::string path = FDirectory.Path() + "\\dbdir.dll";
    EXPECT_EQ(RaisedMessage<EFOpenError>([&] { IsClientNetLibrary(path); }), "Cannot open file " + path);
}

TEST_F(ClientLibTest, VersionTextsComeFromTheVersionResource) {
    struct Case {
        std::string File;
        std::string Version;
        std::string Description;
    };
    const Case cases[] = {
        {FixturePath("fx_netlib.dll"), "2000.080.194.00", NetlibDescription},
        {FixturePath("fx_netlib_fixedver.dll"), "1.2.3.4", FixedVersionDescription},
        {FixturePath("fx_netlib_nover.dll"), "", ""},
        {FDirectory.Path() + "\\missing.dll", "", ""},
    };
    for (const Case& c : cases) {
        std::string version = "stale";
        std::string description = "stale";
        TForm1::GetLibVersionInfo(c.File, version, description);
        EXPECT_EQ(version, c.Version) << c.File;
        EXPECT_EQ(description, c.Description) << c.File;
    }
}

TEST_F(ClientLibTest, ListsEachLibraryWithNameLocationAndVersion) {
    FDirectory.CopyFixture("fx_netlib.dll", "DBNETLIB.DLL");
    FDirectory.CopyFixture("fx_netlib_fixedver.dll", "db.old.dll");
    FDirectory.CopyFixture("fx_netlib_nover.dll", "dbnover.dll");
    FDirectory.CopyFixture("fx_netlib_longer.dll", "dbhidden.dll");
    FDirectory.CopyFixture("fx_netlib_lower.dll", "dblower.dll");
    FDirectory.CopyFixture("fx_plain.dll", "dbplain.dll");
    FDirectory.CopyFixture("fx_netlib.dll", "netlib.dll"); // outside the pattern
    FDirectory.CreateFile("dbempty.dll", "");
    const std::string hidden = FDirectory.Path() + "\\dbhidden.dll";
    SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);

    TDialogScript script({});
    auto form = CreateMainWindow();
    const std::string& dir = FDirectory.Path();
    const std::map<std::string, TRow> byFile = {
        {"DBNETLIB.DLL", {"DBNETLIB", dir + "\\DBNETLIB.DLL", "2000.080.194.00", NetlibDescription, -1}},
        {"db.old.dll", {"db.old", dir + "\\db.old.dll", "1.2.3.4", FixedVersionDescription, -1}},
        {"dbhidden.dll", {"dbhidden", dir + "\\dbhidden.dll", "", "", -1}},
        {"dbnover.dll", {"dbnover", dir + "\\dbnover.dll", "", "", -1}},
    };
    const std::vector<TRow> expected = InDirectoryOrder(dir, byFile);
    ASSERT_EQ(expected.size(), byFile.size());
    EXPECT_EQ(Rows(*form), expected); // unsorted: as the search found the files
    EXPECT_TRUE(script.Seen().empty()) << script.Seen().front().Text;
}

TEST_F(ClientLibTest, EmptyDirectoryGivesAnEmptyListWithoutMessage) {
    TDialogScript script({});
    auto form = CreateMainWindow();
    EXPECT_EQ(form->lvMain->Items().Count(), 0);
    EXPECT_TRUE(script.Seen().empty());
}

TEST_F(ClientLibTest, UnreadableCandidateIsReportedOnceAndTheScanGoesOn) {
    FDirectory.CopyFixture("fx_netlib.dll", "dbaaa.dll");
    FDirectory.CreateSubdirectory("dbbad.dll");
    FDirectory.CopyFixture("fx_netlib_nover.dll", "dbzzz.dll");
    WriteDefaultLibrary(L"dbzzz");

    TDialogScript script({AnswerBox("PELK", "OK")});
    auto form = CreateMainWindow();

    EXPECT_EQ(Rows(*form).size(), 2u);
    EXPECT_EQ(MarkedRows(*form), std::vector<std::string>{"dbzzz"});
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].Caption, "PELK");
    EXPECT_EQ(script.Seen()[0].Text,
              ReportBoxText(FDirectory.Path(),
                            {{"dbbad.dll", "Cannot open file " + FDirectory.Path() + "\\dbbad.dll"}}));
}

TEST_F(ClientLibTest, SeveralUnreadableCandidatesShareOneBox) {
    FDirectory.CreateSubdirectory("dbbad.dll");
    FDirectory.CopyFixture("fx_netlib.dll", "dbgood.dll");
    // An export table whose counts run far past the end of the file.
    FDirectory.CreateFile("dbcut.dll", ClaimingExports(10000000));

    TDialogScript script({AnswerBox("PELK", "OK")});
    auto form = CreateMainWindow();

    EXPECT_EQ(MarkedRows(*form), std::vector<std::string>{});
    EXPECT_EQ(form->lvMain->Items().Count(), 1);
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].Text,
              ReportBoxText(FDirectory.Path(),
                            {{"dbbad.dll", "Cannot open file " + FDirectory.Path() + "\\dbbad.dll"},
                             {"dbcut.dll", FDirectory.Path() + "\\dbcut.dll: Stream read error"}}));
}

TEST_F(ClientLibTest, ACandidateWhoseLinesNoMemoryCanHoldIsReportedAndTheScanGoesOn) {
    FDirectory.CopyFixture("fx_netlib.dll", "dbaaa.dll");
    FDirectory.CreateSubdirectory("dbbad.dll");
    FDirectory.CopyFixture("fx_netlib_nover.dll", "dbzzz.dll");
    // 2^31 - 1 exports whose tables all lie inside a file of 5 GB, nearly all of it a hole:
    // no read can fail early, and room for their lines is far beyond the program's memory.
    FDirectory.CreateSparseFile("dbhuge.dll", ClaimingExports(0x7FFFFFFF), std::int64_t{5} << 30);
    WriteDefaultLibrary(L"dbzzz");

    TDialogScript script({AnswerBox("PELK", "OK")});
    auto form = CreateMainWindow();

    const std::vector<TRow> rows = Rows(*form);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Caption, "dbaaa");
    EXPECT_EQ(rows[1].Caption, "dbzzz");
    EXPECT_EQ(MarkedRows(*form), std::vector<std::string>{"dbzzz"});
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(script.Seen()[0].Text,
              ReportBoxText(FDirectory.Path(),
                            {{"dbbad.dll", "Cannot open file " + FDirectory.Path() + "\\dbbad.dll"},
                             {"dbhuge.dll", FDirectory.Path() + "\\dbhuge.dll: Out of memory"}}));
}

TEST_F(ClientLibTest, ScanOfTheRealSystemDirectory) {
    char buffer[1024];
    const UINT length = GetSystemDirectoryA(buffer, sizeof buffer);
    const std::string system(buffer, length);
    const std::string copy = system + "\\dbfxtest.dll";
    ASSERT_TRUE(CopyFileA(FixturePath("fx_netlib.dll").c_str(), copy.c_str(), FALSE));
    WriteDefaultLibrary(L"DBFXTEST");

    TDialogScript script({});
    std::vector<TRow> rows;
    {
        TForm1 form;
        EXPECT_EQ(form.ClientLibraryDirectory(), system);
        rows = Rows(form);
    }
    DeleteFileA(copy.c_str());

    const TRow expected{"dbfxtest", copy, "2000.080.194.00", NetlibDescription, 0};
    EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end());
    EXPECT_TRUE(script.Seen().empty());
}

TEST_F(ClientLibTest, ScreenshotOfTheSqlServerPage) {
    FDirectory.CopyFixture("fx_netlib.dll", "DBNETLIB.DLL");
    FDirectory.CopyFixture("fx_netlib_fixedver.dll", "dbmslpcn.dll");
    WriteDefaultLibrary(L"dbnetlib");
    auto form = CreateMainWindow();
    form->PageControl1->SetActivePageIndex(2);
    form->Show();
    PumpMessages();
    ASSERT_EQ(MarkedRows(*form), std::vector<std::string>{"DBNETLIB"});
    // The list shows its marks from the one-image list, bound although it is loaded later.
    const auto images =
        reinterpret_cast<HIMAGELIST>(SendMessageA(form->lvMain->Handle(), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images, form->ImageList1->Handle());
    EXPECT_EQ(ImageList_GetImageCount(images), 1);
    SaveScreenshot(form->Handle(), "main_sql_server_page");
}
