/*
 * Tests GetOleDbSources, which fills a string list with "clsid=name" lines for the data-source
 * rows the root enumerator class reports. Each test serves the enumerator class from this process
 * through TEnumeratorClass, whose registration lasts only as long as that object, so it is built
 * before GetOleDbSources runs. The list starts with FormerLines, which lets a test tell a list
 * left untouched from one that was cleared or rebuilt. The tests pin four rules: only type-1 rows
 * are kept, in the enumerator's order; failures before the rowset is read leave the list as it
 * was; a missing name column raises only once a kept row is reached, after clearing; and every COM
 * object is released at the end.
 */
#include "app/OleDbSources.h"

#include "standin/rootenum/ClassFactory.h"
#include "tests/support/ClassObjectRegistration.h"
#include "tests/support/ComApartment.h"
#include "standin/rootenum/ComObject.h"
#include "dataids/DataAccessIds.h"
#include "winui/com/DatabaseError.h"
#include "standin/rootenum/ModuleCount.h"
#include "winui/com/OleErrors.h"
#include "tests/support/RaisedMessage.h"
#include "standin/rootenum/RootEnumerator.h"
#include "tests/support/ScratchRegistry.h"
#include "standin/rootenum/SourceRow.h"

#include <gtest/gtest.h>

#include <ios>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Copies the lines in index order into a vector, so EXPECT_EQ compares whole contents and prints
// them on failure.
std::vector<std::string> LinesOf(const TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// Adds the lines in the given order; the tests use it to seed each list with FormerLines.
TStringList ListHolding(const std::vector<std::string>& lines) {
    TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

// Sets both parseName and clsid to clsid and derives the description from name, so rows differ
// only by type, clsid and name; a nullopt type gives a row with no type value.
TSourceRow Source(std::optional<unsigned short> type, const std::wstring& clsid, const std::wstring& name) {
    TSourceRow row;
    row.name = name;
    row.parseName = clsid;
    row.description = L"description of " + name;
    row.type = type;
    row.clsid = clsid;
    return row;
}

// Serves a class from this process while it lives, each object creation going through create.
class TServedClass {
  public:
    // FClassObject is declared before FRegistration, so the class object exists when it is
    // registered, and members are destroyed in reverse, so the registration ends before the class
    // object is released.
    TServedClass(const CLSID& classId, TClassFactory::TCreate create)
        : FClassObject(MakeClassObject(std::move(create))), FRegistration(classId, FClassObject.Get()) {}

  private:
    // OleCheck turns a failed creation into an exception, so a test stops at construction instead
    // of registering an empty pointer.
    static ComPtr<IUnknown> MakeClassObject(TClassFactory::TCreate create) {
        ComPtr<IUnknown> classObject;
        OleCheck(TClassFactory::Create(std::move(create), IID_IUnknown, classObject.PutVoid()));
        return classObject;
    }
    ComPtr<IUnknown> FClassObject;
    TClassObjectRegistration FRegistration;
};

// The root enumerator class served from this process.
class TEnumeratorClass : public TServedClass {
  public:
    explicit TEnumeratorClass(TClassFactory::TCreate create)
        : TServedClass(DataAccessIds::RootEnumeratorClass, std::move(create)) {}
    // An enumerator over the table.
    explicit TEnumeratorClass(const TRowsetTable& table)
        : TEnumeratorClass([table](REFIID iid, void** result) {
              // The table is captured by copy in both lambdas, so every enumerator created returns
              // its own copy of the rows, however long the caller's table lives.
              return TRootEnumerator::Create([table] { return table; }, iid, result);
          }) {}
};

// What COM answers for a class that is not registered.
HRESULT ClassNotRegistered(REFIID, void**) {
    // Given as a create function, it makes each creation of the served class fail as an
    // unregistered class would.
    return REGDB_E_CLASSNOTREG;
}

// An object that is no rowset: it has nothing but IUnknown.
class TNoRowset final : public TComObject<TNoRowset>, public IUnknown {
  public:
    static HRESULT Create(REFIID iid, void** result) { return CreateObject(iid, result); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        // Only IUnknown is answered; every other interface, the rowset ones included, gets
        // E_NOINTERFACE.
        return IsEqualIID(iid, IID_IUnknown) ? Hand(static_cast<IUnknown*>(this), result) : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefObject(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseObject(); }

  private:
    friend class TComObject<TNoRowset>;
    // A private constructor and destructor limit creation to CreateObject and destruction to
    // Release through the friend base.
    TNoRowset() = default;
    ~TNoRowset() = default;
};

// An enumerator whose sources "rowset" is a TNoRowset: the recordset refuses to take it.
class TNoRowsetEnumerator final : public TComObject<TNoRowsetEnumerator>, public ISourcesRowset {
  public:
    static HRESULT Create(REFIID iid, void** result) { return CreateObject(iid, result); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        // Answers IUnknown and the sources-rowset interface alone, so the code under test gets
        // this object as its enumerator.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, DataAccessIds::SourcesRowset))
            return Hand(static_cast<ISourcesRowset*>(this), result);
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefObject(); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseObject(); }
    HRESULT STDMETHODCALLTYPE GetSourcesRowset(IUnknown*, REFIID, ULONG, DBPROPSET[],
                                               IUnknown** rowset) override {
        // All arguments but the out pointer are ignored: a TNoRowset is always handed back as
        // IUnknown, whatever interface was asked for.
        return TNoRowset::Create(IID_IUnknown, reinterpret_cast<void**>(rowset));
    }

  private:
    friend class TComObject<TNoRowsetEnumerator>;
    TNoRowsetEnumerator() = default;
    ~TNoRowsetEnumerator() = default;
};

// The contents each list starts with; a list still equal to them after a call was never cleared.
const std::vector<std::string> FormerLines = {"{00000000-0000-0000-0000-000000000000}=Former",
                                              "another line"};

class OleDbSources : public ::testing::Test {
  protected:
    // Being a fixture member, the apartment is set up before anything in the test body and torn
    // down after it.
    TComApartment FApartment;
};

TEST_F(OleDbSources, KeepsOnlyDataSourceRowsInTheEnumeratorsOrder) {
    // Types 0, 2, 3, 4 and a missing type are all dropped; the kept type-1 rows stay in table
    // order (the B clsid before the A ones shows no sorting), and an empty name still gives
    // "clsid=".
    const TEnumeratorClass enumerator(SourcesTable({
        Source(1, L"{B0000000-0000-0000-0000-000000000002}", L"Second provider"),
        Source(2, L"{A0000000-0000-0000-0000-00000000000E}", L"An enumerator"),
        Source(1, L"{A0000000-0000-0000-0000-000000000001}", L"Name=With=Equals"),
        Source(3, L"{A0000000-0000-0000-0000-000000000003}", L"Type three"),
        Source(4, L"{A0000000-0000-0000-0000-000000000004}", L"Type four"),
        Source(std::nullopt, L"{A0000000-0000-0000-0000-00000000000F}", L"Null type"),
        Source(0, L"{A0000000-0000-0000-0000-000000000000}", L"Type zero"),
        Source(1, L"{C0000000-0000-0000-0000-000000000003}", L""),
    }));
    TStringList list = ListHolding(FormerLines);
    GetOleDbSources(list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{
                                 "{B0000000-0000-0000-0000-000000000002}=Second provider",
                                 "{A0000000-0000-0000-0000-000000000001}=Name=With=Equals",
                                 "{C0000000-0000-0000-0000-000000000003}=",
                             }));
    // Names and ValueFromIndex split at the first '=', so the equals signs inside the name stay in
    // the value.
    EXPECT_EQ(list.Names(1), "{A0000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(list.ValueFromIndex(1), "Name=With=Equals");
}

TEST_F(OleDbSources, EmptiesTheListWhenNoRowIsADataSource) {
    // An empty table and a table with no type-1 row: both must leave an empty list, not
    // FormerLines.
    const std::vector<std::vector<TSourceRow>> tables = {
        {},
        {Source(2, L"{A0000000-0000-0000-0000-00000000000E}", L"Enumerator"),
         Source(std::nullopt, L"{A0000000-0000-0000-0000-00000000000F}", L"Null"),
         Source(3, L"{A0000000-0000-0000-0000-000000000003}", L"Three")},
    };
    for (const auto& rows : tables) {
        // Scoped to the iteration, so each registration ends before the next one is made.
        const TEnumeratorClass enumerator(SourcesTable(rows));
        TStringList list = ListHolding(FormerLines);
        GetOleDbSources(list);
        // The row count tells which of the tables failed.
        EXPECT_EQ(list.Count(), 0) << rows.size() << " rows";
    }
}

TEST_F(OleDbSources, MissingTypeColumnRaisesBeforeTheListIsTouched) {
    // A table without SOURCES_TYPE: the column is looked up before the list is cleared, so the
    // error leaves FormerLines.
    const TEnumeratorClass enumerator(TRowsetTable{
        {{L"SOURCES_NAME", DBTYPE_WSTR}, {L"SOURCES_CLSID", DBTYPE_WSTR}},
        {{TCellValue::Text(L"Name"), TCellValue::Text(L"{A0000000-0000-0000-0000-000000000001}")}},
    });
    TStringList list = ListHolding(FormerLines);
    EXPECT_EQ(RaisedMessage<EDatabaseError>([&] { GetOleDbSources(list); }),
              "Field 'SOURCES_TYPE' not found");
    EXPECT_EQ(LinesOf(list), FormerLines);
}

TEST_F(OleDbSources, MissingNameColumnRaisesAtTheFirstKeptRowAfterClearing) {
    // Neither row set below has a SOURCES_NAME column.
    const std::vector<TRowsetColumn> columns = {{L"SOURCES_TYPE", DBTYPE_UI2},
                                                {L"SOURCES_CLSID", DBTYPE_WSTR}};
    const TRowsetRow enumeratorRow = {TCellValue::UInt16(2),
                                      TCellValue::Text(L"{A0000000-0000-0000-0000-00000000000E}")};
    const TRowsetRow providerRow = {TCellValue::UInt16(1),
                                    TCellValue::Text(L"{A0000000-0000-0000-0000-000000000001}")};
    {
        // The type-2 row is skipped without reading its name; the type-1 row after it needs the
        // name, and by then the list is already cleared, so the error leaves it empty.
        const TEnumeratorClass enumerator(TRowsetTable{columns, {enumeratorRow, providerRow}});
        TStringList list = ListHolding(FormerLines);
        EXPECT_EQ(RaisedMessage<EDatabaseError>([&] { GetOleDbSources(list); }),
                  "Field 'SOURCES_NAME' not found");
        EXPECT_EQ(list.Count(), 0);
    }
    // Only a type-2 row: the name column is never needed, so no error is raised and the list is
    // still emptied.
    const TEnumeratorClass enumerator(TRowsetTable{columns, {enumeratorRow}});
    TStringList list = ListHolding(FormerLines);
    GetOleDbSources(list); // never looked up: no row is kept
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(OleDbSources, FailuresOfTheEnumeratorLeaveTheListUntouched) {
    struct Case {
        const char* what;
        TClassFactory::TCreate create;
        HRESULT code; // S_OK: the interface is refused
    };
    const Case cases[] = {
        {"creation refused", [](REFIID, void**) { return E_ACCESSDENIED; }, E_ACCESSDENIED},
        {"no ISourcesRowset",
         [](REFIID iid, void** result) {
             // A memory rowset has no ISourcesRowset, so the cast raises EIntfCastError, which
             // this case matches with the code S_OK.
             return TMemoryRowset::Create(TRowsetTable{}, nullptr, iid, result);
         },
         S_OK},
        {"no sources rowset",
         [](REFIID iid, void** result) {
             // The table function throws, so asking the enumerator for its rowset fails; the case
             // expects this to surface as E_FAIL.
             return TRootEnumerator::Create([]() -> TRowsetTable { throw std::runtime_error("broken"); }, iid,
                                            result);
         },
         E_FAIL},
        // The system's text for the code: the message about the data-access components is
        // for the recordset class alone.
        {"class not registered", ClassNotRegistered, REGDB_E_CLASSNOTREG},
    };
    // Exactly one catch branch should match each case; reaching ADD_FAILURE means no error was
    // raised at all.
    for (const Case& c : cases) {
        const TEnumeratorClass enumerator(c.create);
        TStringList list = ListHolding(FormerLines);
        try {
            GetOleDbSources(list);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EOleSysError& error) {
            EXPECT_EQ(error.ErrorCode(), c.code) << c.what;
            EXPECT_EQ(error.Message(), OleErrorMessage(c.code)) << c.what;
        } catch (const EIntfCastError& error) {
            EXPECT_EQ(c.code, S_OK) << c.what;
            EXPECT_STREQ(error.what(), "Interface not supported");
        } catch (const Exception& error) {
            // Any other Exception fails the case and prints its message.
            ADD_FAILURE() << c.what << ": " << error.what();
        }
        // Whichever error was raised, the list must still hold FormerLines.
        EXPECT_EQ(LinesOf(list), FormerLines) << c.what;
    }
}

TEST_F(OleDbSources, WithoutTheRecordsetClassTheDataAccessMessageLeavesTheListUntouched) {
    const TEnumeratorClass enumerator(
        SourcesTable({Source(1, L"{A0000000-0000-0000-0000-000000000001}", L"Provider")}));
    // The recordset class is served, but every creation answers REGDB_E_CLASSNOTREG, so the call
    // must raise the data-access components message instead of the system's text.
    const TServedClass recordset(DataAccessIds::RecordsetClass, ClassNotRegistered);
    TStringList list = ListHolding(FormerLines);
    EXPECT_EQ(RaisedMessage<Exception>([&] { GetOleDbSources(list); }),
              "Error creating object.  Please verify that the Microsoft Data Access Components 2.1 (or "
              "later) have been properly installed");
    EXPECT_EQ(LinesOf(list), FormerLines);
}

TEST_F(OleDbSources, ARowsetTheRecordsetRefusesRaisesItsErrorAndLeavesTheListUntouched) {
    // The enumerator hands back a TNoRowset, which the recordset refuses to take.
    const TEnumeratorClass enumerator(TNoRowsetEnumerator::Create);
    TStringList list = ListHolding(FormerLines);
    try {
        GetOleDbSources(list);
        ADD_FAILURE() << "no error";
    } catch (const EOleException& error) {
        EXPECT_TRUE(FAILED(error.ErrorCode())) << std::hex << error.ErrorCode();
        EXPECT_NE(error.Message(), ""); // the recordset's own description
    } catch (const EOleSysError& error) {
        EXPECT_TRUE(FAILED(error.ErrorCode())) << std::hex << error.ErrorCode();
        EXPECT_EQ(error.Message(), OleErrorMessage(error.ErrorCode())); // no description: the system's text
    }
    EXPECT_EQ(LinesOf(list), FormerLines);
}

TEST_F(OleDbSources, ADatasetThatCannotBeOpenedRaisesItsErrorAndLeavesTheListUntouched) {
    // A column that no accessor can read as text: the dataset cannot make its fields.
    const TEnumeratorClass enumerator(TRowsetTable{
        {{L"SOURCES_TYPE", DBTYPE_UI2}, {L"SOURCES_CLSID", DBTYPE_BYTES}, {L"SOURCES_NAME", DBTYPE_WSTR}},
        {},
    });
    TStringList list = ListHolding(FormerLines);
    try {
        GetOleDbSources(list);
        ADD_FAILURE() << "no error";
    } catch (const EOleSysError& error) {
        // DB_E_ERRORSOCCURRED must come up as an EOleSysError; the hex code is printed on failure.
        EXPECT_EQ(error.ErrorCode(), DB_E_ERRORSOCCURRED) << std::hex << error.ErrorCode();
    }
    EXPECT_EQ(LinesOf(list), FormerLines);
}

TEST_F(OleDbSources, ReleasesEveryObjectOfTheEnumeration) {
    {
        // The block scope ends the registration and releases the class object before ModuleInUse
        // is checked.
        const TEnumeratorClass enumerator(
            SourcesTable({Source(1, L"{A0000000-0000-0000-0000-000000000001}", L"P")}));
        // Starts empty, so a count of one shows the single provider row was added.
        TStringList list;
        GetOleDbSources(list);
        EXPECT_EQ(list.Count(), 1);
    }
    EXPECT_FALSE(ModuleInUse()); // no enumerator, rowset or class object is left
}

// The registered enumerator (the stand-in where the system has none) over scratch class keys.
class OleDbSourcesOfTheRegistry : public OleDbSources {
  protected:
    // Writes the class name as the default value of CLSID\clsid; with a kind, also writes the
    // description as the default value of the subkey named by kind, so a null kind makes a class
    // with no such subkey.
    void AddClass(const std::wstring& clsid, const std::wstring& name, const wchar_t* kind,
                  const std::wstring& description) {
        WriteRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\" + clsid, nullptr, name);
        if (kind)
            WriteRegistryText(HKEY_CLASSES_ROOT, L"CLSID\\" + clsid + L"\\" + kind, nullptr, description);
    }
    // As a derived member, it is constructed after the base fixture's apartment and destroyed
    // before it.
    TScratchRegistry FRegistry{L"OleDbSources"};
};

TEST_F(OleDbSourcesOfTheRegistry, ListsTheProviderClassKeys) {
    // Only the classes with an "OLE DB Provider" subkey are listed: the enumerator class and the
    // class without a subkey are left out, and the name with equals signs is kept whole.
    AddClass(L"{11111111-1111-1111-1111-111111111111}", L"ProvOne", L"OLE DB Provider", L"Provider One");
    AddClass(L"{22222222-2222-2222-2222-222222222222}", L"EnumTwo", L"OLE DB Enumerator", L"Enumerator Two");
    AddClass(L"{33333333-3333-3333-3333-333333333333}", L"NoOleDb", nullptr, L"");
    AddClass(L"{44444444-4444-4444-4444-444444444444}", L"Name=With=Equals", L"OLE DB Provider",
             L"Provider Four");
    TStringList list = ListHolding(FormerLines);
    GetOleDbSources(list);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{
                                 "{11111111-1111-1111-1111-111111111111}=ProvOne",
                                 "{44444444-4444-4444-4444-444444444444}=Name=With=Equals",
                             }));
}

TEST_F(OleDbSourcesOfTheRegistry, EmptiesTheListWithoutProviders) {
    // A CLSID key with no classes under it empties the list instead of raising.
    CreateRegistryKey(HKEY_CLASSES_ROOT, L"CLSID");
    TStringList list = ListHolding(FormerLines);
    GetOleDbSources(list);
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
