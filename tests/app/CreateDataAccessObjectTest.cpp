#include "app/OleDbSources.h"

#include "winui/com/AdoInterfaces.h"
#include "tests/support/ComApartment.h"
#include "dataids/DataAccessIds.h"
#include "winui/com/FloatingPointState.h"
#include "winui/com/OleErrors.h"
#include "tests/support/RaisedMessage.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <float.h>

namespace {

// Classes of the test server fpuserver.dll, which changes the floating-point settings of its
// caller: the first creates objects, the second refuses after the change.
constexpr CLSID CreatingClass = {
    0x5C0F1E00, 0x2B1A, 0x4C1B, {0x9E, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
constexpr CLSID RefusingClass = {
    0x5C0F1E00, 0x2B1A, 0x4C1B, {0x9E, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};
constexpr CLSID UnregisteredClass = {
    0x5C0F1E00, 0x2B1A, 0x4C1B, {0x9E, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}};
const wchar_t* const TestServerKeys[] = {L"Software\\Classes\\CLSID\\{5C0F1E00-2B1A-4C1B-9E55-000000000001}",
                                         L"Software\\Classes\\CLSID\\{5C0F1E00-2B1A-4C1B-9E55-000000000002}"};

const char* const DataAccessMessage = "Error creating object.  Please verify that the Microsoft Data Access "
                                      "Components 2.1 (or later) have been properly installed";

// The pending exception flags and the summary bit of the x87 status word.
constexpr std::uint16_t X87ExceptionFlags = 0x00BF;

void WriteMachineText(const std::wstring& path, const wchar_t* name, const std::wstring& text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

class CreateDataAccessObject : public ::testing::Test {
  protected:
    // COM activation under Wine reads classes from the machine's registry only (not the user's):
    // the test server is registered there for the time of the test.
    void SetUp() override {
        for (const wchar_t* key : TestServerKeys) {
            WriteMachineText(std::wstring(key) + L"\\InprocServer32", nullptr,
                             BesideTestProgram(L"fpuserver.dll"));
            WriteMachineText(std::wstring(key) + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
        }
    }
    void TearDown() override {
        for (const wchar_t* key : TestServerKeys)
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, key);
        FOriginal.Restore();
    }

    TComApartment FApartment;
    TFloatingPointState FOriginal = TFloatingPointState::Save();
};

// Settings unlike both the defaults and the server's: double precision, rounding to nearest,
// every exception masked.
constexpr std::uint16_t ChosenControlWord = 0x027F;

TEST_F(CreateDataAccessObject, CreatesTheObject) {
    const ComPtr<IUnknown> recordset = ::CreateDataAccessObject(DataAccessIds::RecordsetClass);
    ASSERT_TRUE(recordset);
    EXPECT_TRUE(recordset.TryAs<AdoRecordset>(DataAccessIds::Recordset));
}

TEST_F(CreateDataAccessObject, UnregisteredClassRaisesTheDataAccessMessage) {
    EXPECT_EQ(RaisedMessage<Exception>([] { ::CreateDataAccessObject(UnregisteredClass); }),
              DataAccessMessage);
    try {
        ::CreateDataAccessObject(UnregisteredClass);
    } catch (const EOleSysError&) {
        ADD_FAILURE() << "the OLE error of the code instead of the general error";
    } catch (const Exception&) {
    }
}

TEST_F(CreateDataAccessObject, OtherFailuresRaiseTheOleError) {
    try {
        ::CreateDataAccessObject(RefusingClass);
        FAIL() << "no error";
    } catch (const EOleSysError& error) {
        EXPECT_EQ(error.ErrorCode(), E_ACCESSDENIED);
        EXPECT_EQ(error.Message(), OleErrorMessage(E_ACCESSDENIED));
    }
}

// Without the protection the test server changes both units in either kind of process: the x87
// control word and a pending x87 flag, and MXCSR, which a 64-bit process computes with.
TEST_F(CreateDataAccessObject, TheTestServerChangesUnprotectedCallers) {
    LoadX87ControlWord(ChosenControlWord);
    _clearfp();
    const std::uint32_t mxcsr = ReadMxcsr();
    IUnknown* object = nullptr;
    ASSERT_EQ(CoCreateInstance(CreatingClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              S_OK);
    object->Release();
    const std::uint16_t changed = ReadX87ControlWord();
    const std::uint16_t status = ReadX87StatusWord();
    const std::uint32_t changedMxcsr = ReadMxcsr();
    FOriginal.Restore();
    EXPECT_NE(changed, ChosenControlWord);
    EXPECT_NE(status & X87ExceptionFlags, 0);
    ASSERT_TRUE(HasSse()); // every processor Wine runs on has SSE
    EXPECT_NE(changedMxcsr, mxcsr);
    EXPECT_NE(changedMxcsr & 0x3F, 0u) << "no pending SSE exception flag";
}

TEST_F(CreateDataAccessObject, KeepsTheFloatingPointSettingsOnEveryPath) {
    const struct {
        const char* what;
        const CLSID& classId;
    } cases[] = {{"created", CreatingClass}, {"refused", RefusingClass}, {"unregistered", UnregisteredClass}};
    for (const auto& c : cases) {
        LoadX87ControlWord(ChosenControlWord);
        _clearfp();
        const std::uint32_t mxcsr = ReadMxcsr();
        try {
            ::CreateDataAccessObject(c.classId);
        } catch (const Exception&) {
        }
        EXPECT_EQ(ReadX87ControlWord(), ChosenControlWord) << c.what;
        EXPECT_EQ(ReadX87StatusWord() & X87ExceptionFlags, 0) << c.what;
        EXPECT_EQ(ReadMxcsr(), mxcsr) << c.what;
    }
}

} // namespace
