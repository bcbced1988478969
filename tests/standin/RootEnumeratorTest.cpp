/*
 * Tests the registered root enumerator by creating it through COM and reading its sources rowset.
 * The raw column metadata is read with IColumnsInfo; the row contents are read by handing the
 * rowset to an ADO recordset, walking it with TADODataSet, and collecting each record as a TRow.
 * The scratch registry supplies the class keys, so each test's rows depend only on what it writes.
 */
#include "winui/com/ADODataSet.h"
#include "tests/support/ComApartment.h"
#include "winui/com/ComCreate.h"
#include "dataids/DataAccessIds.h"
#include "winui/com/OleErrors.h"
#include "tests/support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <oledberr.h>

#include <string>
#include <vector>

namespace {

// The equality and stream operators let EXPECT_EQ compare whole row vectors and print any
// difference field by field.
struct TRow {
    std::string name, parseName, description;
    std::int32_t type;
    std::int32_t isParent;
    std::string clsid;
    bool operator==(const TRow& other) const {
        return name == other.name && parseName == other.parseName && description == other.description &&
               type == other.type && isParent == other.isParent && clsid == other.clsid;
    }
};

std::ostream& operator<<(std::ostream& out, const TRow& row) {
    return out << row.name << "|" << row.parseName << "|" << row.description << "|" << row.type << "|"
               << row.isParent << "|" << row.clsid;
}

// The registered root enumerator (the stand-in under Wine) over scratch class keys, read through
// its sources rowset with plain OLE DB.
class RootEnumerator : public ::testing::Test {
  protected:
    // Creates a new enumerator at each call. As a default argument below, it runs once per call
    // that omits the argument.
    static ComPtr<ISourcesRowset> Enumerator() {
        return CreateComObject(DataAccessIds::RootEnumeratorClass)
            .As<ISourcesRowset>(DataAccessIds::SourcesRowset);
    }
    // Asks for IRowset with no aggregation and no properties.
    static ComPtr<IRowset> SourcesRowset(const ComPtr<ISourcesRowset>& sources = Enumerator()) {
        ComPtr<IRowset> rowset;
        OleCheck(sources->GetSourcesRowset(nullptr, DataAccessIds::Rowset, 0, nullptr,
                                           reinterpret_cast<IUnknown**>(rowset.Put())));
        return rowset;
    }
    // Hands the sources rowset to an ADO recordset through put_Rowset, then reads each record's
    // six fields until end of file.
    static std::vector<TRow> Rows(const ComPtr<ISourcesRowset>& sources = Enumerator()) {
        auto recordset =
            CreateComObject(DataAccessIds::RecordsetClass).As<AdoRecordset>(DataAccessIds::Recordset);
        OleCheck(recordset.As<ADORecordsetConstruction>(DataAccessIds::RecordsetConstruction)
                     ->put_Rowset(SourcesRowset(sources).Get()));
        TADODataSet dataSet;
        dataSet.SetRecordset(recordset);
        std::vector<TRow> rows;
        for (; !dataSet.Eof(); dataSet.Next())
            rows.push_back({dataSet.FieldByName("SOURCES_NAME").AsString(),
                            dataSet.FieldByName("SOURCES_PARSENAME").AsString(),
                            dataSet.FieldByName("SOURCES_DESCRIPTION").AsString(),
                            dataSet.FieldByName("SOURCES_TYPE").AsInteger(),
                            dataSet.FieldByName("SOURCES_ISPARENT").AsInteger(),
                            dataSet.FieldByName("SOURCES_CLSID").AsString()});
        return rows;
    }
    void Write(const std::wstring& path, const std::wstring& value) {
        // Writes the default value, because the value name is null, of a key under CLSID.
        WriteRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\" + path, nullptr, value);
    }

    TComApartment FApartment;
    TScratchRegistry FRegistry{L"RootEnumerator"};
};

TEST_F(RootEnumerator, HasTheStandardColumns) {
    // Ensures the class root exists, since only the columns matter in this test.
    CreateRegistryKey(HKEY_CLASSES_ROOT, L"CLSID");
    const auto columns = SourcesRowset().As<IColumnsInfo>(DataAccessIds::ColumnsInfo);
    DBORDINAL count = 0;
    DBCOLUMNINFO* info = nullptr;
    OLECHAR* strings = nullptr;
    ASSERT_EQ(columns->GetColumnInfo(&count, &info, &strings), S_OK);
    const struct {
        const wchar_t* name;
        DBTYPE type;
    } expected[] = {{L"SOURCES_NAME", DBTYPE_WSTR},        {L"SOURCES_PARSENAME", DBTYPE_WSTR},
                    {L"SOURCES_DESCRIPTION", DBTYPE_WSTR}, {L"SOURCES_TYPE", DBTYPE_UI2},
                    {L"SOURCES_ISPARENT", DBTYPE_BOOL},    {L"SOURCES_CLSID", DBTYPE_WSTR}};
    ASSERT_EQ(count, std::size(expected));
    for (DBORDINAL i = 0; i < count; ++i) {
        EXPECT_STREQ(info[i].pwszName, expected[i].name);
        EXPECT_EQ(info[i].wType, expected[i].type) << i;
        EXPECT_EQ(info[i].iOrdinal, i + 1);
    }
    CoTaskMemFree(info);
    CoTaskMemFree(strings);
}

// The expected rows trace how each name is chosen. ProvOne has a default value and uses it over
// its ProgID. Both has an empty default and uses VersionIndependentProgID "Both" over ProgID
// "Both.2", and it appears twice: as provider (type 1), then as enumerator (type 2). The fourth
// key has only a ProgID, so that becomes its name, and its valueless provider key gives an empty
// description. The last key has no OLE DB subkey and is left out. Parse name and CLSID are the key
// name.
TEST_F(RootEnumerator, ReportsProvidersAndEnumeratorsOfTheClassKeys) {
    const std::wstring provider = L"{11111111-1111-1111-1111-111111111111}";
    Write(provider, L"ProvOne");
    Write(provider + L"\\ProgID", L"ProvOne.1");
    Write(provider + L"\\OLE DB Provider", L"Provider One");
    const std::wstring enumerator = L"{22222222-2222-2222-2222-222222222222}";
    Write(enumerator, L"EnumTwo");
    Write(enumerator + L"\\OLE DB Enumerator", L"Enumerator Two");
    const std::wstring both = L"{33333333-3333-3333-3333-333333333333}";
    Write(both, L"");
    Write(both + L"\\VersionIndependentProgID", L"Both");
    Write(both + L"\\ProgID", L"Both.2");
    Write(both + L"\\OLE DB Provider", L"Both as provider");
    Write(both + L"\\OLE DB Enumerator", L"Both as enumerator");
    const std::wstring progIdOnly = L"{44444444-4444-4444-4444-444444444444}";
    Write(progIdOnly + L"\\ProgID", L"OnlyProgID.1");
    CreateRegistryKey(HKEY_CLASSES_ROOT, L"CLSID\\" + progIdOnly + L"\\OLE DB Provider");
    Write(L"{55555555-5555-5555-5555-555555555555}", L"NotOleDb");
    Write(L"{55555555-5555-5555-5555-555555555555}\\InprocServer32", L"x.dll");

    EXPECT_EQ(Rows(), (std::vector<TRow>{
                          {"ProvOne", "{11111111-1111-1111-1111-111111111111}", "Provider One", 1, 0,
                           "{11111111-1111-1111-1111-111111111111}"},
                          {"EnumTwo", "{22222222-2222-2222-2222-222222222222}", "Enumerator Two", 2, 0,
                           "{22222222-2222-2222-2222-222222222222}"},
                          {"Both", "{33333333-3333-3333-3333-333333333333}", "Both as provider", 1, 0,
                           "{33333333-3333-3333-3333-333333333333}"},
                          {"Both", "{33333333-3333-3333-3333-333333333333}", "Both as enumerator", 2, 0,
                           "{33333333-3333-3333-3333-333333333333}"},
                          {"OnlyProgID.1", "{44444444-4444-4444-4444-444444444444}", "", 1, 0,
                           "{44444444-4444-4444-4444-444444444444}"},
                      }));
}

// The same enumerator is used both times, so the second call seeing the new key shows it reads the
// registry afresh. A key with only an OLE DB Provider subkey still counts.
TEST_F(RootEnumerator, ReadsTheRegistryAtEachCall) {
    const auto sources = Enumerator();
    CreateRegistryKey(HKEY_CLASSES_ROOT, L"CLSID");
    EXPECT_TRUE(Rows(sources).empty());
    Write(L"{11111111-1111-1111-1111-111111111111}\\OLE DB Provider", L"Late");
    EXPECT_EQ(Rows(sources).size(), 1u);
}

TEST_F(RootEnumerator, RefusesAggregationAndRequiredProperties) {
    const auto sources = Enumerator();
    IUnknown* rowset = nullptr;
    // Aggregation is refused and the output stays null.
    EXPECT_EQ(sources->GetSourcesRowset(sources.Get(), IID_IUnknown, 0, nullptr, &rowset),
              DB_E_NOAGGREGATION);
    EXPECT_EQ(rowset, nullptr);
    DBPROP property{};
    property.dwPropertyID = DBPROP_CANFETCHBACKWARDS;
    property.dwOptions = DBPROPOPTIONS_REQUIRED;
    DBPROPSET set{
        &property, 1, {0xC8B522BE, 0x5CF3, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}}};
    // An unsupported property marked required fails the call and is given a not-supported status.
    // Marked optional, the rowset is made anyway with DB_S_ERRORSOCCURRED.
    EXPECT_EQ(sources->GetSourcesRowset(nullptr, DataAccessIds::Rowset, 1, &set, &rowset),
              DB_E_ERRORSOCCURRED);
    EXPECT_EQ(property.dwStatus, static_cast<DBPROPSTATUS>(DBPROPSTATUS_NOTSUPPORTED));
    property.dwOptions = DBPROPOPTIONS_OPTIONAL;
    ASSERT_EQ(sources->GetSourcesRowset(nullptr, DataAccessIds::Rowset, 1, &set, &rowset),
              DB_S_ERRORSOCCURRED);
    // Takes ownership of the reference that GetSourcesRowset returned.
    const auto held = ComPtr<IUnknown>::Attach(rowset);
    // The rowset names the enumerator as the object that created it.
    ComPtr<IUnknown> creator;
    EXPECT_EQ(held.As<IRowsetInfo>(DataAccessIds::RowsetInfo)->GetSpecification(IID_IUnknown, creator.Put()),
              S_OK);
    // COM identity is compared through IUnknown pointers from both sides.
    EXPECT_EQ(creator.Get(), sources.As<IUnknown>(IID_IUnknown).Get());
}

} // namespace
