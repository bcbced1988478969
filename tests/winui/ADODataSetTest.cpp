/*
 * Checks TADODataSet over an ADO recordset built on an in-memory rowset, so no database is needed.
 * The tests cover moving with First and Next, reading fields as text or as integers, nulls, lookup
 * by name and closing. RecordsetOver makes a recordset through the system's ADO and hands it the
 * rowset through ADORecordsetConstruction. Each test opens the dataset with that recordset through
 * the fixture's Open. The fixture declares its apartment before the dataset, so the apartment
 * outlives the dataset.
 */
#include "winui/com/ADODataSet.h"

#include "tests/support/ComApartment.h"
#include "winui/com/ComCreate.h"
#include "dataids/DataAccessIds.h"
#include "winui/com/DatabaseError.h"
#include "standin/rootenum/MemoryRowset.h"
#include "standin/rootenum/ModuleCount.h"
#include "winui/com/OleErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A recordset of Wine's (or the system's) ADO built on a rowset of the test's own.
ComPtr<AdoRecordset> RecordsetOver(const TRowsetTable& table) {
    auto recordset =
        CreateComObject(DataAccessIds::RecordsetClass).As<AdoRecordset>(DataAccessIds::Recordset);
    ComPtr<IUnknown> rowset;
    OleCheck(TMemoryRowset::Create(table, nullptr, IID_IUnknown, rowset.PutVoid()));
    OleCheck(recordset.As<ADORecordsetConstruction>(DataAccessIds::RecordsetConstruction)
                 ->put_Rowset(rowset.Get()));
    return recordset;
}

// The fourth row's NAME is long enough to show whether a text is read whole.
const std::wstring LongText(1000, L'x');

// Four columns of different types. Row 2 is null except for a false FLAG, row 3 has a numeric text
// and the largest UInt16, and row 4 holds LongText.
TRowsetTable SampleTable() {
    return {
        {{L"NAME", DBTYPE_WSTR}, {L"COUNT", DBTYPE_I4}, {L"FLAG", DBTYPE_BOOL}, {L"KIND", DBTYPE_UI2}},
        {
            {TCellValue::Text(L"alpha"), TCellValue::Int32(1), TCellValue::Boolean(true),
             TCellValue::UInt16(1)},
            {TCellValue::Null(), TCellValue::Null(), TCellValue::Boolean(false), TCellValue::Null()},
            {TCellValue::Text(L"12"), TCellValue::Int32(-7), TCellValue::Null(), TCellValue::UInt16(65535)},
            {TCellValue::Text(LongText), TCellValue::Int32(0), TCellValue::Boolean(false),
             TCellValue::UInt16(0)},
        },
    };
}

class ADODataSet : public ::testing::Test {
  protected:
    void Open(const TRowsetTable& table) { FDataSet.SetRecordset(RecordsetOver(table)); }
    std::string Text(const char* field) const { return FDataSet.FieldByName(field).AsString(); }
    std::int32_t Number(const char* field) const { return FDataSet.FieldByName(field).AsInteger(); }

    TComApartment FApartment;
    TADODataSet FDataSet;
};

TEST_F(ADODataSet, WalksTheRowsInOrderFromTheFirst) {
    Open(SampleTable());
    ASSERT_TRUE(FDataSet.Active());
    EXPECT_EQ(FDataSet.FieldCount(), 4);
    const struct {
        const char* name;
        std::int32_t count;
        std::int32_t flag;
        std::int32_t kind;
    } expected[] = {{"alpha", 1, -1, 1}, {"", 0, 0, 0}, {"12", -7, 0, 65535}};
    for (const auto& row : expected) {
        ASSERT_FALSE(FDataSet.Eof());
        EXPECT_EQ(Text("NAME"), row.name);
        EXPECT_EQ(Number("COUNT"), row.count);
        EXPECT_EQ(Number("FLAG"), row.flag);
        EXPECT_EQ(Number("KIND"), row.kind);
        FDataSet.Next();
    }
    // The fourth row is not in expected; one Next moves past it, and a further Next at the end
    // stays at Eof.
    ASSERT_FALSE(FDataSet.Eof());
    FDataSet.Next();
    EXPECT_TRUE(FDataSet.Eof());
    FDataSet.Next();
    EXPECT_TRUE(FDataSet.Eof());
}

TEST_F(ADODataSet, NullsReadAsZeroAndAsEmptyText) {
    Open(SampleTable());
    // The second row is null everywhere except FLAG, which is false.
    FDataSet.Next();
    for (const char* field : {"NAME", "COUNT", "KIND"}) {
        EXPECT_TRUE(FDataSet.FieldByName(field).IsNull()) << field;
        EXPECT_EQ(Number(field), 0) << field;
        EXPECT_EQ(Text(field), "") << field;
    }
    EXPECT_FALSE(FDataSet.FieldByName("FLAG").IsNull());
}

TEST_F(ADODataSet, ReadsValuesInTheOtherForm) {
    Open(SampleTable());
    // Integer columns of the first row read as their decimal text.
    EXPECT_EQ(Text("COUNT"), "1");
    EXPECT_EQ(Text("KIND"), "1");
    FDataSet.Next();
    FDataSet.Next();
    EXPECT_EQ(Number("NAME"), 12); // a text that is an integer
    EXPECT_EQ(Text("COUNT"), "-7");
    FDataSet.First();
    EXPECT_THROW(Number("NAME"), EConvertError); // "alpha"
}

TEST_F(ADODataSet, ReadsALongTextWhole) {
    Open(SampleTable());
    // Three Next calls reach the fourth row.
    for (int i = 0; i < 3; ++i)
        FDataSet.Next();
    EXPECT_EQ(Text("NAME"), std::string(LongText.size(), 'x'));
}

TEST_F(ADODataSet, FirstGoesBackToTheFirstRow) {
    Open(SampleTable());
    FDataSet.First(); // already there
    EXPECT_EQ(Text("NAME"), "alpha");
    FDataSet.Next();
    FDataSet.First();
    EXPECT_EQ(Text("NAME"), "alpha");
    // Running past the last row checks that First still brings the dataset back from Eof.
    while (!FDataSet.Eof())
        FDataSet.Next();
    FDataSet.First();
    ASSERT_FALSE(FDataSet.Eof());
    EXPECT_EQ(Text("NAME"), "alpha");
    FDataSet.Next();
    // The second row's null COUNT reads as 0.
    EXPECT_EQ(Number("COUNT"), 0);
}

TEST_F(ADODataSet, AnEmptyRowsetIsAtItsEndAtOnce) {
    TRowsetTable table = SampleTable();
    // Same columns, no rows.
    table.rows.clear();
    Open(table);
    EXPECT_TRUE(FDataSet.Eof());
    FDataSet.First();
    EXPECT_TRUE(FDataSet.Eof());
    // At Eof, field reads give empty text and 0 instead of raising.
    EXPECT_EQ(Text("NAME"), "");
    EXPECT_EQ(Number("COUNT"), 0);
}

TEST_F(ADODataSet, FieldsAreFoundByNameWithoutRegardToCase) {
    Open(SampleTable());
    // Lookup returns the same field object whatever the case of the name.
    EXPECT_EQ(&FDataSet.FieldByName("name"), &FDataSet.FieldByName("NAME"));
    EXPECT_EQ(FDataSet.FieldByName("Kind").FieldName(), "KIND");
    EXPECT_EQ(FDataSet.FieldByName("KIND").DataType(), DBTYPE_UI2);
    EXPECT_EQ(FDataSet.FindField("SOURCES_TYPE"), nullptr);
    // A trailing space and an empty name do not match, and the message quotes the name as it was
    // given.
    for (const char* name : {"SOURCES_TYPE", "NAME ", ""}) {
        try {
            FDataSet.FieldByName(name);
            ADD_FAILURE() << name;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), std::string("Field '") + name + "' not found");
        }
    }
}

TEST_F(ADODataSet, CloseEndsTheDatasetAndReleasesTheRowset) {
    Open(SampleTable());
    FDataSet.Close();
    EXPECT_FALSE(FDataSet.Active());
    EXPECT_TRUE(FDataSet.Eof());
    EXPECT_EQ(FDataSet.FieldCount(), 0);
    // After Close the recordset and fields are gone, and later moves and lookups raise.
    EXPECT_FALSE(FDataSet.Recordset());
    EXPECT_THROW(FDataSet.FieldByName("NAME"), EDatabaseError);
    EXPECT_THROW(FDataSet.First(), EDatabaseError);
    EXPECT_THROW(FDataSet.Next(), EDatabaseError);
    EXPECT_FALSE(ModuleInUse()); // the recordset let go of the rowset with the last reference
}

TEST_F(ADODataSet, AFailedOpeningLeavesTheDatasetClosed) {
    Open(SampleTable());
    // A null recordset makes the opening fail, and the dataset that was open before ends up closed
    // rather than left on its old recordset.
    EXPECT_THROW(FDataSet.SetRecordset(ComPtr<AdoRecordset>()), EDatabaseError);
    EXPECT_FALSE(FDataSet.Active());
    EXPECT_TRUE(FDataSet.Eof());
    EXPECT_FALSE(FDataSet.Recordset());
    EXPECT_EQ(FDataSet.FieldCount(), 0);
}

} // namespace
