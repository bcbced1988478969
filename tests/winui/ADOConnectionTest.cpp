/*
 * Checks the ADO connection and recordset wrappers, and TOleVariant, against the ADO on the
 * system, which has no SQL Server provider here. A fresh connection starts closed and keeps its
 * connection string exactly as set. Open and Execute raise EOleSysError and leave the connection
 * closed. Each test holds its own COM apartment object for the whole test.
 */
#include "winui/com/ADOConnection.h"

#include "tests/support/ComApartment.h"
#include "winui/com/ComCreate.h"
#include "dataids/DataAccessIds.h"
#include "winui/com/OleErrors.h"
#include "winui/com/OleVariant.h"

#include <gtest/gtest.h>

namespace {

// FApartment is declared first, so it is constructed before FConnection and destroyed after it.
class ADOConnectionTest : public ::testing::Test {
  protected:
    TComApartment FApartment;
    TADOConnection FConnection;
};

TEST_F(ADOConnectionTest, StartsClosedWithoutLoginPrompt) {
    EXPECT_FALSE(FConnection.Connected());
    EXPECT_FALSE(FConnection.LoginPrompt());
    EXPECT_EQ(FConnection.ConnectionString(), L"");
    EXPECT_NO_THROW(FConnection.Close());
    EXPECT_FALSE(FConnection.Connected());
}

TEST_F(ADOConnectionTest, KeepsTheConnectionStringLastStored) {
    FConnection.SetConnectionString(L"Provider=SQLOLEDB.1");
    // Appending to the stored text checks that a non-ASCII character and a trailing space come
    // back unchanged.
    FConnection.SetConnectionString(FConnection.ConnectionString() + L";User ID=\u00e9 ");
    EXPECT_EQ(FConnection.ConnectionString(), L"Provider=SQLOLEDB.1;User ID=\u00e9 ");
}

// Wine has no SQL Server provider: ADO fails at once with CO_E_CLASSSTRING, gives no error
// information and no Errors collection, and the system has no text for the code.
TEST_F(ADOConnectionTest, OpenWithAMissingProviderRaisesAndStaysClosed) {
    // One string carries a password; the other has an empty catalog and an empty data source.
    const wchar_t* const strings[] = {
        L"Provider=SQLOLEDB.1;Data Source=nowhere;User ID=sa;Password=TopSecret1",
        L"Application Name=Querrin[MS SQL];Provider=SQLOLEDB.1;Initial Catalog=;Data Source=",
    };
    for (const wchar_t* text : strings) {
        FConnection.SetConnectionString(text);
        try {
            FConnection.Open();
            ADD_FAILURE() << "opened";
        } catch (const EOleSysError& error) {
            // With no system text for the code, the message holds only the code in hex.
            EXPECT_STREQ(error.what(), "OLE error 800401f3");
            EXPECT_EQ(error.ErrorCode(), CO_E_CLASSSTRING);
            // The password from the first string must not appear in the error message.
            EXPECT_EQ(error.Message().find("TopSecret1"), std::string::npos);
        }
        EXPECT_FALSE(FConnection.Connected());
        EXPECT_NO_THROW(FConnection.Close());
        // A failed Open leaves the stored string as it was.
        EXPECT_EQ(FConnection.ConnectionString(), text);
    }
}

TEST_F(ADOConnectionTest, ExecuteOnAClosedConnectionRaises) {
    try {
        FConnection.Execute(L" SELECT 1");
        FAIL() << "executed";
    } catch (const EOleSysError& error) {
        // Closed is the only state checked here, so any failing HRESULT passes.
        EXPECT_TRUE(FAILED(error.ErrorCode()));
        EXPECT_EQ(error.Message(), OleErrorMessage(error.ErrorCode()));
    }
    EXPECT_FALSE(FConnection.Connected());
}

// Wine's recordset stays closed after put_Rowset and has no open form here: the wrapper passes
// ADO's own answers on (State 0, a failing field read and a failing Close of a closed recordset).
TEST(ADORecordsetTest, PassesTheRecordsetsAnswersOn) {
    const TComApartment apartment;
    TADORecordset reader(
        CreateComObject(DataAccessIds::RecordsetClass).As<AdoRecordset>(DataAccessIds::Recordset));
    // A state of 0 means the recordset is closed, even after it was created.
    EXPECT_EQ(reader.State(), 0);
    EXPECT_THROW(reader.FieldAsText(0), Exception);
    try {
        reader.Close();
        FAIL() << "closed a closed recordset";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.ErrorCode(), static_cast<HRESULT>(0x800A0E78)); // adErrObjectClosed
    }
}

TEST(OleVariant, ConvertsToTextOrRaises) {
    TOleVariant value;
    EXPECT_TRUE(value.IsNull());
    VARIANT* place = value.Put();
    place->vt = VT_I4;
    place->lVal = -42;
    EXPECT_EQ(value.AsText(), L"-42");
    place = value.Put();
    place->vt = VT_BSTR;
    place->bstrVal = SysAllocString(L"ssnetlib.dll");
    EXPECT_EQ(value.AsText(), L"ssnetlib.dll");
    // VT_NULL has no text form, so AsText raises rather than returning an empty string.
    value.Put()->vt = VT_NULL;
    EXPECT_TRUE(value.IsNull());
    EXPECT_THROW(value.AsText(), EOleSysError);
}

} // namespace
