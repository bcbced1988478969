/*
 * Tests an in-memory OLE DB rowset, built from a table of typed columns and cell values, by using
 * only its COM interfaces. SetUp builds a three-column, three-row table and keeps the rowset's
 * IRowset and IAccessor pointers. Accessor records each handle it creates so that TearDown can
 * release it. Fetch wraps GetNextRows and returns the handles in a vector trimmed to the count
 * obtained. The tests cover column metadata and ID mapping, forward-only fetching with restart,
 * status and conversion per binding, accessor checks and reference counts, property and conversion
 * queries, and creation failures.
 */
#include "standin/rootenum/MemoryRowset.h"

#include "tests/support/ComApartment.h"
#include "winui/com/ComPtr.h"
#include "dataids/DataAccessIds.h"
#include "standin/rootenum/ModuleCount.h"

#include <gtest/gtest.h>

#include <oledberr.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// Buffer that every binding in these tests writes into. Its value field holds 8 wide characters
// (16 bytes), which is also enough for the 4-byte integers that the numeric bindings write.
struct TTextCell {
    DBSTATUS status;
    DBLENGTH length;
    wchar_t value[8];
};

// Builds a one-column binding whose status, length and value land at the TTextCell offsets. By
// default it asks for all three parts; a test can pass fewer parts, or none, to provoke errors.
DBBINDING Binding(DBORDINAL ordinal, DBTYPE type, DBLENGTH maxLength,
                  DBPART parts = DBPART_VALUE | DBPART_LENGTH | DBPART_STATUS) {
    DBBINDING binding;
    // Zeroing leaves the type info, object, extension and precision fields empty, so the provider
    // sees no extra binding information.
    std::memset(&binding, 0, sizeof binding);
    binding.iOrdinal = ordinal;
    binding.obStatus = offsetof(TTextCell, status);
    binding.obLength = offsetof(TTextCell, length);
    binding.obValue = offsetof(TTextCell, value);
    binding.dwPart = parts;
    binding.cbMaxLen = maxLength;
    binding.wType = type;
    return binding;
}

class MemoryRowset : public ::testing::Test {
  protected:
    void SetUp() override {
        // Row 0 is fully filled. Row 1 has text that converts to a number and a null KIND. Row 2
        // has null NAME and FLAG, and KIND at 65535, the UI2 maximum, which overflows a UI1
        // binding.
        const TRowsetTable table{
            {{L"NAME", DBTYPE_WSTR}, {L"KIND", DBTYPE_UI2}, {L"FLAG", DBTYPE_BOOL}},
            {
                {TCellValue::Text(L"first"), TCellValue::UInt16(1), TCellValue::Boolean(true)},
                {TCellValue::Text(L"12"), TCellValue::Null(), TCellValue::Boolean(false)},
                {TCellValue::Null(), TCellValue::UInt16(65535), TCellValue::Null()},
            },
        };
        // A fatal failure here skips the test body; TearDown then finds FAccessors empty and
        // touches no accessor.
        ASSERT_EQ(TMemoryRowset::Create(table, nullptr, DataAccessIds::Rowset, FRowset.PutVoid()), S_OK);
        FAccessor = FRowset.As<IAccessor>(DataAccessIds::Accessor);
    }
    // Each accessor made through Accessor holds one reference, so one release per handle frees it.
    // Accessors that tests create directly are not in the list.
    void TearDown() override {
        for (HACCESSOR accessor : FAccessors)
            FAccessor->ReleaseAccessor(accessor, nullptr);
    }

    // Creates a row accessor with a single binding and no fixed row size, and records the handle
    // for TearDown.
    HACCESSOR Accessor(const DBBINDING& binding) {
        HACCESSOR accessor = DB_NULL_HACCESSOR;
        DBBINDSTATUS status = DBBINDSTATUS_OK;
        EXPECT_EQ(FAccessor->CreateAccessor(DBACCESSOR_ROWDATA, 1, &binding, 0, &accessor, &status), S_OK);
        FAccessors.push_back(accessor);
        return accessor;
    }
    // Fetches the next rows into rows; returns the call's result.
    HRESULT Fetch(DBROWOFFSET offset, DBROWCOUNT count, std::vector<HROW>& rows) {
        // A negative count gives an empty buffer; for example, Fetch(0, -1) passes a zero-length
        // array that the provider must refuse before writing to it.
        rows.assign(static_cast<std::size_t>(count > 0 ? count : 0), DB_NULL_HROW);
        HROW* place = rows.data();
        DBCOUNTITEM obtained = 0;
        // Passing a non-null array pointer makes the provider fill the caller's buffer instead of
        // allocating one.
        const HRESULT result = FRowset->GetNextRows(DB_NULL_HCHAPTER, offset, count, &obtained, &place);
        // Trims to the rows actually returned; Fetch(0, 5) with one row left leaves a single
        // handle.
        rows.resize(obtained);
        return result;
    }
    // Releases every handle in rows and asks for no reference counts or statuses. An empty vector
    // releases nothing.
    void Release(const std::vector<HROW>& rows) {
        FRowset->ReleaseRows(static_cast<DBCOUNTITEM>(rows.size()), rows.data(), nullptr, nullptr, nullptr);
    }

    // Declared first, so it is destroyed last: the COM pointers below release their objects before
    // the apartment is uninitialised.
    TComApartment FApartment;
    ComPtr<IRowset> FRowset;
    ComPtr<IAccessor> FAccessor;
    std::vector<HACCESSOR> FAccessors;
};

// The expected sizes are 128 for the text column and 2 bytes each for the UI2 and BOOL columns.
TEST_F(MemoryRowset, ReportsItsColumns) {
    const auto columns = FRowset.As<IColumnsInfo>(DataAccessIds::ColumnsInfo);
    DBORDINAL count = 0;
    DBCOLUMNINFO* info = nullptr;
    OLECHAR* strings = nullptr;
    ASSERT_EQ(columns->GetColumnInfo(&count, &info, &strings), S_OK);
    ASSERT_EQ(count, 3u);
    const struct {
        const wchar_t* name;
        DBTYPE type;
        DBLENGTH size;
    } expected[] = {{L"NAME", DBTYPE_WSTR, 128}, {L"KIND", DBTYPE_UI2, 2}, {L"FLAG", DBTYPE_BOOL, 2}};
    for (DBORDINAL i = 0; i < count; ++i) {
        EXPECT_STREQ(info[i].pwszName, expected[i].name);
        EXPECT_EQ(info[i].iOrdinal, i + 1);
        EXPECT_EQ(info[i].wType, expected[i].type);
        EXPECT_EQ(info[i].ulColumnSize, expected[i].size);
        EXPECT_EQ(info[i].columnid.eKind, DBKIND_NAME);
        EXPECT_STREQ(info[i].columnid.uName.pwszName, expected[i].name);
    }
    // Both arrays come from the task allocator. The names in info point into strings, so both are
    // freed only after the checks.
    CoTaskMemFree(info);
    CoTaskMemFree(strings);

    // One known and one unknown name: a partial success maps FLAG to ordinal 3 and marks the other
    // as DB_INVALIDCOLUMN.
    DBID ids[2];
    std::memset(ids, 0, sizeof ids);
    ids[0].eKind = ids[1].eKind = DBKIND_NAME;
    ids[0].uName.pwszName = const_cast<LPOLESTR>(L"FLAG");
    ids[1].uName.pwszName = const_cast<LPOLESTR>(L"NOPE");
    DBORDINAL ordinals[2] = {};
    EXPECT_EQ(columns->MapColumnIDs(2, ids, ordinals), DB_S_ERRORSOCCURRED);
    EXPECT_EQ(ordinals[0], 3u);
    EXPECT_EQ(ordinals[1], DB_INVALIDCOLUMN);
}

// Traces the cursor: offset 1 skips row 0 and returns row 1 ("12"). The next call asks for 5 rows
// but only row 2 remains, so the call reports end of rowset with 1 row. After that nothing is
// left, backward moves are refused, and RestartPosition returns to "first".
TEST_F(MemoryRowset, FetchesForwardAndRestarts) {
    std::vector<HROW> rows;
    EXPECT_EQ(Fetch(1, 1, rows), S_OK); // skips the first row
    ASSERT_EQ(rows.size(), 1u);
    // The maximum length is 16 bytes, the size of TTextCell::value.
    const HACCESSOR text = Accessor(Binding(1, DBTYPE_WSTR, sizeof(TTextCell::value)));
    TTextCell cell{};
    EXPECT_EQ(FRowset->GetData(rows[0], text, &cell), S_OK);
    EXPECT_STREQ(cell.value, L"12");
    Release(rows);
    EXPECT_EQ(Fetch(0, 5, rows), DB_S_ENDOFROWSET);
    EXPECT_EQ(rows.size(), 1u);
    Release(rows);
    EXPECT_EQ(Fetch(0, 1, rows), DB_S_ENDOFROWSET);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(Fetch(-1, 1, rows), DB_E_CANTSCROLLBACKWARDS);
    EXPECT_EQ(Fetch(0, -1, rows), DB_E_CANTFETCHBACKWARDS);
    EXPECT_EQ(FRowset->RestartPosition(DB_NULL_HCHAPTER), S_OK);
    EXPECT_EQ(Fetch(0, 1, rows), S_OK);
    EXPECT_EQ(FRowset->GetData(rows[0], text, &cell), S_OK);
    EXPECT_STREQ(cell.value, L"first");
    Release(rows);
    // A released row is gone.
    EXPECT_EQ(FRowset->GetData(rows[0], text, &cell), DB_E_BADROWHANDLE);
    DBROWSTATUS status = 0;
    // Releasing the same handle a second time fails the call and marks that row's status invalid.
    EXPECT_EQ(FRowset->ReleaseRows(1, rows.data(), nullptr, nullptr, &status), DB_E_ERRORSOCCURRED);
    EXPECT_EQ(status, static_cast<DBROWSTATUS>(DBROWSTATUS_E_INVALID));
}

// Lengths are in bytes without the terminator: "first" is 10. With cbMaxLen 6, there is room for
// two characters plus the terminator, giving "fi", while the length still reports the full 10.
// Boolean true converts to -1 as I4 and to "True" as text. Text "12" converts to 12, but "first"
// cannot convert. 65535 overflows a UI1.
TEST_F(MemoryRowset, ConvertsTruncatesAndReportsNulls) {
    std::vector<HROW> rows;
    ASSERT_EQ(Fetch(0, 3, rows), S_OK);
    struct Case {
        std::size_t row;
        DBBINDING binding;
        DBSTATUS status;
        DBLENGTH length;
        const wchar_t* text; // for text bindings
        std::int32_t number; // for number bindings
    };
    const Case cases[] = {
        {0, Binding(1, DBTYPE_WSTR, 16), DBSTATUS_S_OK, 10, L"first", 0},
        {0, Binding(1, DBTYPE_WSTR, 6), DBSTATUS_S_TRUNCATED, 10, L"fi", 0},
        {0, Binding(2, DBTYPE_WSTR, 16), DBSTATUS_S_OK, 2, L"1", 0},
        {0, Binding(3, DBTYPE_WSTR, 16), DBSTATUS_S_OK, 8, L"True", 0},
        {0, Binding(2, DBTYPE_I4, 4), DBSTATUS_S_OK, 4, nullptr, 1},
        {0, Binding(3, DBTYPE_I4, 4), DBSTATUS_S_OK, 4, nullptr, -1},
        {1, Binding(1, DBTYPE_I4, 4), DBSTATUS_S_OK, 4, nullptr, 12},
        {0, Binding(1, DBTYPE_I4, 4), DBSTATUS_E_CANTCONVERTVALUE, 0, nullptr, 0},
        {2, Binding(2, DBTYPE_UI1, 1), DBSTATUS_E_DATAOVERFLOW, 0, nullptr, 0},
        {1, Binding(2, DBTYPE_I4, 4), DBSTATUS_S_ISNULL, 0, nullptr, 0},
        {2, Binding(1, DBTYPE_WSTR, 16), DBSTATUS_S_ISNULL, 0, L"", 0},
    };
    for (const Case& c : cases) {
        const HACCESSOR accessor = Accessor(c.binding);
        TTextCell cell;
        // Zeroing means a null text value compares as an empty string and untouched fields read as
        // 0.
        std::memset(&cell, 0, sizeof cell);
        const HRESULT result = FRowset->GetData(rows[c.row], accessor, &cell);
        // Any status other than OK, truncated or null turns the whole GetData into
        // DB_E_ERRORSOCCURRED, and then length and value are not checked.
        const bool failed =
            c.status != DBSTATUS_S_OK && c.status != DBSTATUS_S_TRUNCATED && c.status != DBSTATUS_S_ISNULL;
        const std::string label = "row " + std::to_string(c.row) + " column " +
                                  std::to_string(c.binding.iOrdinal) + " type " +
                                  std::to_string(c.binding.wType);
        EXPECT_EQ(result, failed ? DB_E_ERRORSOCCURRED : S_OK) << label;
        EXPECT_EQ(cell.status, c.status) << label;
        if (failed)
            continue;
        EXPECT_EQ(cell.length, c.length) << label;
        if (c.text) {
            EXPECT_STREQ(cell.value, c.text) << label;
        } else {
            std::int32_t number = 0;
            // Copies the integer out of the wide-character buffer rather than casting the buffer's
            // pointer type.
            std::memcpy(&number, cell.value, sizeof number);
            EXPECT_EQ(number, c.number) << label;
        }
    }
    Release(rows);
}

// Row 2's NAME is null, but with no status part bound the provider has nowhere to report the null,
// so the call fails.
TEST_F(MemoryRowset, ANullWithoutStatusPartIsAnError) {
    std::vector<HROW> rows;
    ASSERT_EQ(Fetch(2, 1, rows), S_OK);
    const HACCESSOR accessor = Accessor(Binding(1, DBTYPE_WSTR, 16, DBPART_VALUE | DBPART_LENGTH));
    TTextCell cell{};
    EXPECT_EQ(FRowset->GetData(rows[0], accessor, &cell), DB_E_ERRORSOCCURRED);
    Release(rows);
}

// Ordinals 0 and 4 fall outside 1 to 3, a binding with no parts is bad bind information, and
// IUNKNOWN and by-reference WSTR are refused as conversions.
TEST_F(MemoryRowset, RefusesBadAccessors) {
    const struct {
        DBBINDING binding;
        DBBINDSTATUS status;
    } cases[] = {
        {Binding(0, DBTYPE_WSTR, 16), DBBINDSTATUS_BADORDINAL},
        {Binding(4, DBTYPE_WSTR, 16), DBBINDSTATUS_BADORDINAL},
        {Binding(1, DBTYPE_WSTR, 16, 0), DBBINDSTATUS_BADBINDINFO},
        {Binding(1, DBTYPE_IUNKNOWN, 4), DBBINDSTATUS_UNSUPPORTEDCONVERSION},
        {Binding(1, DBTYPE_WSTR | DBTYPE_BYREF, 4), DBBINDSTATUS_UNSUPPORTEDCONVERSION},
    };
    for (const auto& c : cases) {
        // Starts non-null to show that a failed CreateAccessor writes DB_NULL_HACCESSOR.
        HACCESSOR accessor = 1234;
        DBBINDSTATUS status = DBBINDSTATUS_OK;
        EXPECT_EQ(FAccessor->CreateAccessor(DBACCESSOR_ROWDATA, 1, &c.binding, 0, &accessor, &status),
                  DB_E_ERRORSOCCURRED);
        EXPECT_EQ(status, c.status) << c.binding.iOrdinal;
        EXPECT_EQ(accessor, DB_NULL_HACCESSOR);
    }
    const DBBINDING good = Binding(1, DBTYPE_WSTR, 16);
    HACCESSOR accessor = DB_NULL_HACCESSOR;
    // A parameter accessor is refused on a rowset, and a row accessor with zero bindings is
    // refused as a null accessor.
    EXPECT_EQ(FAccessor->CreateAccessor(DBACCESSOR_PARAMETERDATA, 1, &good, 0, &accessor, nullptr),
              DB_E_BADACCESSORFLAGS);
    EXPECT_EQ(FAccessor->CreateAccessor(DBACCESSOR_ROWDATA, 0, nullptr, 0, &accessor, nullptr),
              DB_E_NULLACCESSORNOTSUPPORTED);
    TTextCell cell{};
    // Handle 999 was never issued by this rowset.
    EXPECT_EQ(FRowset->GetData(1, 999, &cell), DB_E_BADACCESSORHANDLE);
}

// Creation gives one reference and AddRefAccessor raises it to 2. Two releases bring it to 0,
// after which the handle is invalid. The accessor bypasses FAccessors, so TearDown does not
// release it again.
TEST_F(MemoryRowset, CountsAccessorReferences) {
    const DBBINDING binding = Binding(1, DBTYPE_WSTR, 16);
    HACCESSOR accessor = DB_NULL_HACCESSOR;
    ASSERT_EQ(FAccessor->CreateAccessor(DBACCESSOR_ROWDATA, 1, &binding, 0, &accessor, nullptr), S_OK);
    DBREFCOUNT count = 0;
    EXPECT_EQ(FAccessor->AddRefAccessor(accessor, &count), S_OK);
    EXPECT_EQ(count, 2u);
    DBACCESSORFLAGS flags = 0;
    DBCOUNTITEM bindings = 0;
    DBBINDING* copy = nullptr;
    // GetBindings returns a task-allocated copy that the caller frees.
    ASSERT_EQ(FAccessor->GetBindings(accessor, &flags, &bindings, &copy), S_OK);
    EXPECT_EQ(bindings, 1u);
    EXPECT_EQ(copy[0].iOrdinal, 1u);
    EXPECT_EQ(copy[0].cbMaxLen, 16u);
    CoTaskMemFree(copy);
    EXPECT_EQ(FAccessor->ReleaseAccessor(accessor, &count), S_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(FAccessor->ReleaseAccessor(accessor, &count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(FAccessor->ReleaseAccessor(accessor, &count), DB_E_BADACCESSORHANDLE);
}

// The last ID is expected back as not supported, which makes the call DB_S_ERRORSOCCURRED while
// the first three still carry boolean values.
TEST_F(MemoryRowset, ReportsItsPropertiesAndConversions) {
    const auto info = FRowset.As<IRowsetInfo>(DataAccessIds::RowsetInfo);
    DBPROPID ids[] = {DBPROP_CANHOLDROWS, DBPROP_CANFETCHBACKWARDS, DBPROP_IRowsetLocate, 0x7777};
    DBPROPIDSET request{
        ids, 4, {0xC8B522BE, 0x5CF3, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}}};
    ULONG setCount = 0;
    DBPROPSET* sets = nullptr;
    ASSERT_EQ(info->GetProperties(1, &request, &setCount, &sets), DB_S_ERRORSOCCURRED);
    ASSERT_EQ(setCount, 1u);
    ASSERT_EQ(sets[0].cProperties, 4u);
    const DBPROP* properties = sets[0].rgProperties;
    EXPECT_EQ(properties[0].vValue.boolVal, VARIANT_TRUE);
    EXPECT_EQ(properties[1].vValue.boolVal, VARIANT_FALSE);
    EXPECT_EQ(properties[2].vValue.boolVal, VARIANT_FALSE);
    EXPECT_EQ(properties[3].dwStatus, static_cast<DBPROPSTATUS>(DBPROPSTATUS_NOTSUPPORTED));
    CoTaskMemFree(sets[0].rgProperties);
    CoTaskMemFree(sets);

    ComPtr<IUnknown> creator;
    // The rowset was created with no creator, so GetSpecification returns S_FALSE and a null
    // pointer.
    EXPECT_EQ(info->GetSpecification(IID_IUnknown, creator.Put()), S_FALSE);
    EXPECT_FALSE(creator);

    const auto convert = FRowset.As<IConvertType>(DataAccessIds::ConvertType);
    // Numeric and text-to-variant conversions are accepted, but text to IUNKNOWN is not.
    EXPECT_EQ(convert->CanConvert(DBTYPE_UI2, DBTYPE_I4, DBCONVERTFLAGS_COLUMN), S_OK);
    EXPECT_EQ(convert->CanConvert(DBTYPE_WSTR, DBTYPE_VARIANT, DBCONVERTFLAGS_COLUMN), S_OK);
    EXPECT_EQ(convert->CanConvert(DBTYPE_WSTR, DBTYPE_IUNKNOWN, DBCONVERTFLAGS_COLUMN), S_FALSE);
}

// Two columns but a row with one cell is rejected with E_INVALIDARG and a null output. An empty
// table asked for an interface it lacks gives E_NOINTERFACE. ModuleInUse being false shows that
// whatever the failed calls made was released.
TEST(MemoryRowsetCreation, RefusesRowsOfTheWrongWidthAndReleasesWhatItMade) {
    ComPtr<IUnknown> rowset;
    const TRowsetTable ragged{{{L"A", DBTYPE_WSTR}, {L"B", DBTYPE_WSTR}}, {{TCellValue::Text(L"only one")}}};
    EXPECT_EQ(TMemoryRowset::Create(ragged, nullptr, IID_IUnknown, rowset.PutVoid()), E_INVALIDARG);
    EXPECT_FALSE(rowset);
    EXPECT_EQ(TMemoryRowset::Create(TRowsetTable{}, nullptr, IID_IClassFactory, rowset.PutVoid()),
              E_NOINTERFACE);
    EXPECT_FALSE(ModuleInUse());
}

} // namespace
