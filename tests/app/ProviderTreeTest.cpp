/*
 * Checks how the main window fills its provider tree from "clsid=source name" lines and registry
 * class keys, how a refused root enumerator empties the tree, how selecting a node copies its
 * record into the detail fields, and how service numbers and texts convert both ways. SetUpKeys
 * writes one class key per registry shape. Each row of the first test pairs one line with the
 * eight values Shown gives for that line's node.
 */
#include "tests/app/ProviderPageFixture.h"

#include "standin/rootenum/ClassFactory.h"
#include "tests/support/ClassObjectRegistration.h"
#include "winui/com/ComPtr.h"
#include "dataids/DataAccessIds.h"
#include "winui/com/OleErrors.h"
#include "tests/support/RaisedMessage.h"
#include "base/StringList.h"

namespace {

// The class ids differ only in the last digit, one per registry shape written by SetUpKeys;
// Missing never gets a key.
const std::string Full = "{A1000000-0000-0000-0000-000000000001}";
const std::string Bare = "{A1000000-0000-0000-0000-000000000002}";
const std::string NoDefaults = "{A1000000-0000-0000-0000-000000000003}";
const std::string Expand = "{A1000000-0000-0000-0000-000000000004}";
const std::string NoVersion = "{A1000000-0000-0000-0000-000000000005}";
const std::string FixedVersion = "{A1000000-0000-0000-0000-000000000006}";
const std::string NotText = "{A1000000-0000-0000-0000-000000000007}";
const std::string Padded = "{A1000000-0000-0000-0000-000000000008}";
const std::string Missing = "{A1000000-0000-0000-0000-000000000009}";

std::string Key(const std::string& clsid, const char* sub = nullptr) {
    return "CLSID\\" + clsid + (sub ? std::string("\\") + sub : "");
}

class ProviderTree : public ProviderPageFixture {
  protected:
    void SetUpKeys() {
        AddProvider(Full, "Full provider", "Full.Provider.1", FixtureDll("fx_netlib"));
        // Stored as a DWORD, this reads back as the signed -4 that the test checks on the first
        // record.
        WriteClassesDword(Key(Full), "OLEDB_Services", 4294967292u);
        WriteClassesDword(Key(Full), "SPTimeout", 60);

        // A key with no subkeys and no values, so every registry field shows "N/A".
        CreateRegistryKey(HKEY_CLASSES_ROOT, AnsiWide(Key(Bare)));

        // The subkeys exist but hold no default values, which shows as empty text rather than
        // "N/A".
        for (const char* sub : {"OLE DB Provider", "ProgID", "InprocServer32"})
            CreateRegistryKey(HKEY_CLASSES_ROOT, AnsiWide(Key(NoDefaults, sub)));
        WriteClassesDword(Key(NoDefaults), "OLEDB_Services", 7);
        // All bits set, which the pool timeout field shows as "-1".
        WriteClassesDword(Key(NoDefaults), "SPTimeout", 4294967295u);

        // Expanded, the path names a system DLL with a version; as stored it names no file.
        AddProvider(Expand, "Expand", "Expand.1", "");
        // This overwrites the empty server path; the field shows it unexpanded and the version
        // stays empty.
        WriteClassesText(Key(Expand, "InprocServer32"), nullptr, "%SystemRoot%\\system32\\ole32.dll",
                         REG_EXPAND_SZ);
        // Text rather than DWORD values: the timeout shows "N/A" and the services show "No
        // services".
        WriteClassesText(Key(Expand), "SPTimeout", "60");
        WriteClassesText(Key(Expand), "OLEDB_Services", "-1");

        AddProvider(NoVersion, "No version", "NoVersion.1", FixtureDll("fx_netlib_nover"));
        AddProvider(FixedVersion, "Fixed version", "Fixed.1", FixtureDll("fx_netlib_fixedver"));

        const DWORD number = 5;
        const BYTE bytes[] = {1, 2, 3};
        WriteClassesValue(Key(NotText, "OLE DB Provider"), nullptr, REG_DWORD, &number, sizeof number);
        WriteClassesValue(Key(NotText, "ProgID"), nullptr, REG_BINARY, bytes, sizeof bytes);
        // The five bytes include the second terminating null of the string literal.
        WriteClassesValue(Key(NotText, "InprocServer32"), nullptr, REG_MULTI_SZ, "a\0b\0", 5);
        WriteClassesDword(Key(NotText), "SPTimeout", 30);

        // A server path naming no file gives an empty version.
        AddProvider(Padded, "Padded", "Padded.1", "Z:\\no\\such\\server.dll");
        // Reads back as -2, shown as "All services except pooling".
        WriteClassesDword(Key(Padded), "OLEDB_Services", 4294967294u);
    }

    // Widens byte by byte, so it holds only for ASCII text such as these key paths.
    static std::wstring AnsiWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
};

TEST_F(ProviderTree, EveryLineGivesANodeWithWhatTheRegistryHolds) {
    SetUpKeys();
    struct Row {
        std::string line;
        std::vector<std::string> shown; // the eight fields in their display order
    };
    // The server path written for Padded.
    const std::string missingFile = "Z:\\no\\such\\server.dll";
    // The source name is everything after the first '=', so "Name=With=Equals" is kept whole. The
    // Padded line's keys are still found, while its class id field keeps the spaces and tab.
    const std::vector<Row> rows = {
        {Full + "=Full source",
         {"Full provider", "Full.Provider.1", FixtureDll("fx_netlib"), "2000.080.194.00", Full,
          "All services except pooling and auto-enlistment", "60", "Full source"}},
        {Bare + "=Bare source", {"N/A", "N/A", "N/A", "N/A", Bare, "No services", "N/A", "Bare source"}},
        {NoDefaults + "=", {"", "", "", "", NoDefaults, "N/A", "-1", ""}},
        {Expand + "=Name=With=Equals",
         {"Expand", "Expand.1", "%SystemRoot%\\system32\\ole32.dll", "", Expand, "No services", "N/A",
          "Name=With=Equals"}},
        {NoVersion + "=nv",
         {"No version", "NoVersion.1", FixtureDll("fx_netlib_nover"), "", NoVersion, "No services", "N/A",
          "nv"}},
        {FixedVersion + "=fv",
         {"Fixed version", "Fixed.1", FixtureDll("fx_netlib_fixedver"), "1.2.3.4", FixedVersion,
          "No services", "N/A", "fv"}},
        // Default values that are not text: shown as unreadable, and the fill goes on.
        {NotText + "=Not text", {"N/A", "N/A", "N/A", "N/A", NotText, "No services", "30", "Not text"}},
        {" \t" + Padded + "  =Padded source",
         {"Padded", "Padded.1", missingFile, "", " \t" + Padded + "  ", "All services except pooling", "N/A",
          "Padded source"}},
        {Missing + "=Missing", {"N/A", "N/A", "N/A", "N/A", Missing, "No services", "N/A", "Missing"}},
        // The same class id again, in other letter case: the first line's source name.
        {"{a1000000-0000-0000-0000-000000000001}=Second name",
         {"Full provider", "Full.Provider.1", FixtureDll("fx_netlib"), "2000.080.194.00",
          "{a1000000-0000-0000-0000-000000000001}", "All services except pooling and auto-enlistment", "60",
          "Full source"}},
    };
    TStringList sources;
    for (const Row& row : rows)
        sources.Add(row.line);
    FForm->FillProviderTree(sources);
    // One node per line, including the Missing id and the repeated id.
    ASSERT_EQ(NodeCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < NodeCount(); ++i) {
        EXPECT_EQ(Shown(Record(i)), rows[static_cast<std::size_t>(i)].shown) << rows[i].line;
        // Each node's caption is its record's description.
        EXPECT_EQ(Node(i)->Text(), Record(i).FDescription) << rows[i].line;
    }
    // The services number is kept as a signed value, not as text.
    EXPECT_EQ(Record(0).FServices, -4);
    EXPECT_EQ(Record(2).FServices, 7);
}

// A first GetInfo with the working enumerator yields one node, so the final count of zero shows
// that the failing call cleared an existing tree.
TEST_F(ProviderTree, AFailedEnumerationLeavesTheTreeEmpty) {
    AddProvider(Full, "Full provider", "Full.Provider.1", "");
    GetInfo();
    ASSERT_EQ(NodeCount(), 1);
    // From now on the root enumerator refuses to be created.
    ComPtr<IUnknown> refusing;
    // The class factory's creator always returns E_ACCESSDENIED, so no root enumerator can be made
    // through it.
    OleCheck(TClassFactory::Create([](REFIID, void**) { return E_ACCESSDENIED; }, IID_IUnknown,
                                   refusing.PutVoid()));
    const TClassObjectRegistration registration(DataAccessIds::RootEnumeratorClass, refusing.Get());
    // The error escapes GetInfo as an EOleSysError carrying the message for that code.
    EXPECT_EQ(RaisedMessage<EOleSysError>([this] { GetInfo(); }), OleErrorMessage(E_ACCESSDENIED));
    EXPECT_EQ(NodeCount(), 0);
}

TEST_F(ProviderTree, AnEmptySourceListAddsNothing) {
    TStringList sources;
    FForm->FillProviderTree(sources);
    EXPECT_EQ(NodeCount(), 0);
}

// The eight edit fields follow the same order as Shown.
TEST_F(ProviderTree, SelectionShowsTheRecordAndNoSelectionKeepsTheFields) {
    SetUpKeys();
    TStringList sources;
    sources.Add(Full + "=Full source");
    sources.Add(Bare + "=Bare source");
    FForm->FillProviderTree(sources);
    const auto fields = [this] {
        TForm1& f = *FForm;
        return std::vector<std::string>{f.edName->Text(),   f.edProgId->Text(), f.edDll->Text(),
                                        f.edDllVer->Text(), f.edClsID->Text(),  f.edServ->Text(),
                                        f.edPool->Text(),   f.edParName->Text()};
    };
    Select(0);
    EXPECT_EQ(fields(), Shown(Record(0)));
    Select(1);
    const std::vector<std::string> second = Shown(Record(1));
    EXPECT_EQ(fields(), second);
    FForm->tvOle->Items().Clear(); // the selection moves to no node
    // Clearing the items leaves the second record's values in the fields.
    EXPECT_EQ(fields(), second);
}

TEST(ServicesTable, ConvertsBothWays) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    // Exact texts round-trip: number to text and text back to the same number.
    const Case table[] = {
        {-1, "All Services"},
        {-2, "All services except pooling"},
        {-4, "All services except pooling and auto-enlistment"},
        {-5, "All services except client cursor"},
        {-6, "All services except client cursor and pooling"},
        {0, "No services"},
    };
    for (const Case& c : table) {
        EXPECT_EQ(TForm1::ServicesToText(c.value), c.text);
        EXPECT_EQ(TForm1::TextToServices(c.text), c.value) << c.text;
    }
    // Matching ignores letter case but not surrounding spaces; any unmatched text, "N/A" and the
    // empty text among them, gives 0.
    const Case textsOnly[] = {
        {-1, "all services"}, {-2, "ALL SERVICES EXCEPT POOLING"},
        {0, "N/A"},           {0, " All Services"},
        {0, "All Services "}, {0, ""},
    };
    for (const Case& c : textsOnly)
        EXPECT_EQ(TForm1::TextToServices(c.text), c.value) << '"' << c.text << '"';
    // Numbers outside the table, positive ones included, show as "N/A".
    for (std::int32_t value : {1, 7, -3, -7, 2147483647})
        EXPECT_EQ(TForm1::ServicesToText(value), "N/A") << value;
}

} // namespace
