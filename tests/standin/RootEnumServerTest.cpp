/*
 * Tests the self-registration and class-object entry points of the rootenum DLL, loaded from
 * beside the test program with its exports found by name. The scratch registry redirects
 * HKEY_CLASSES_ROOT, so registration writes can be read back and are discarded after each test.
 * The tests check the class key, server path and threading model that registration writes; that
 * registering and unregistering can repeat; that a registration already present is left untouched;
 * and that only the enumerator class is served while DllCanUnloadNow follows live objects.
 */
#include "tests/support/ComApartment.h"
#include "dataids/DataAccessIds.h"
#include "tests/support/ScratchRegistry.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <olectl.h>

#include <string>

namespace {

// The class key that registration writes, and that one test fills with another server's
// registration beforehand.
const wchar_t ClassKey[] = L"CLSID\\{C8B522D0-5CF3-11CE-ADE5-00AA0044773D}";
const wchar_t Marker[] = L"PELK stand-in: OLE DB root enumerator";

std::wstring ReadDefault(const std::wstring& path, const wchar_t* name = nullptr) {
    wchar_t buffer[512] = {};
    // The size is in bytes and one character short of the buffer, keeping a terminator in reserve.
    DWORD size = sizeof buffer - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
        return L"(missing)";
    return buffer;
}

// The stand-in's server entry points, called on a copy of the DLL beside the test program while
// HKEY_CLASSES_ROOT points at scratch keys.
class RootEnumServer : public ::testing::Test {
  protected:
    // Any missing export fails the assertion and skips the test body.
    void SetUp() override {
        FModule = LoadLibraryW(FPath.c_str());
        ASSERT_NE(FModule, nullptr);
        FRegister = Export<Entry>("DllRegisterServer");
        FUnregister = Export<Entry>("DllUnregisterServer");
        FCanUnload = Export<Entry>("DllCanUnloadNow");
        FGetClassObject = Export<GetClassObject>("DllGetClassObject");
        ASSERT_TRUE(FRegister && FUnregister && FCanUnload && FGetClassObject);
    }
    void TearDown() override { FreeLibrary(FModule); }
    template <class T> T Export(const char* name) const {
        // Goes through void* to turn the FARPROC into the requested function-pointer type.
        return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(FModule, name)));
    }

    using Entry = HRESULT(STDAPICALLTYPE*)();
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    TComApartment FApartment;
    TScratchRegistry FRegistry{L"RootEnumServer"};
    // In-class initialisers run in declaration order, so the path is ready before SetUp loads from
    // it.
    const std::wstring FPath = BesideTestProgram(L"rootenum.dll");
    HMODULE FModule = nullptr;
    Entry FRegister = nullptr, FUnregister = nullptr, FCanUnload = nullptr;
    GetClassObject FGetClassObject = nullptr;
};

TEST_F(RootEnumServer, RegistersAndUnregistersItself) {
    ASSERT_EQ(FRegister(), S_OK);
    EXPECT_EQ(ReadDefault(ClassKey), Marker);
    EXPECT_EQ(ReadDefault(std::wstring(ClassKey) + L"\\InprocServer32"), FPath);
    EXPECT_EQ(ReadDefault(std::wstring(ClassKey) + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    // A second registration over its own keys must still succeed.
    EXPECT_EQ(FRegister(), S_OK); // again, over its own registration
    EXPECT_EQ(FUnregister(), S_OK);
    EXPECT_EQ(ReadDefault(ClassKey), L"(missing)");
    // Unregistering when nothing is registered also succeeds.
    EXPECT_EQ(FUnregister(), S_OK);
}

TEST_F(RootEnumServer, NeverReplacesAnotherRegistration) {
    WriteRegistryText(HKEY_CLASSES_ROOT, ClassKey, nullptr, L"MSDAENUM");
    WriteRegistryText(HKEY_CLASSES_ROOT, std::wstring(ClassKey) + L"\\InprocServer32", nullptr,
                      L"C:\\real\\enum.dll");
    // Registration refuses with SELFREG_E_CLASS, and unregistration still reports success while
    // leaving the other server's keys as they were.
    EXPECT_EQ(FRegister(), SELFREG_E_CLASS);
    EXPECT_EQ(FUnregister(), S_OK);
    EXPECT_EQ(ReadDefault(ClassKey), L"MSDAENUM");
    EXPECT_EQ(ReadDefault(std::wstring(ClassKey) + L"\\InprocServer32"), L"C:\\real\\enum.dll");
}

TEST_F(RootEnumServer, ServesOnlyTheEnumeratorClassAndCountsItsObjects) {
    IUnknown* object = nullptr;
    // The recordset class is not served by this DLL.
    EXPECT_EQ(
        FGetClassObject(DataAccessIds::RecordsetClass, IID_IClassFactory, reinterpret_cast<void**>(&object)),
        CLASS_E_CLASSNOTAVAILABLE);
    // With no object alive, the DLL can unload.
    EXPECT_EQ(FCanUnload(), S_OK);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(FGetClassObject(DataAccessIds::RootEnumeratorClass, IID_IClassFactory,
                              reinterpret_cast<void**>(&factory)),
              S_OK);
    // A held class factory keeps the DLL loaded.
    EXPECT_EQ(FCanUnload(), S_FALSE);
    ASSERT_EQ(
        factory->CreateInstance(nullptr, DataAccessIds::SourcesRowset, reinterpret_cast<void**>(&object)),
        S_OK);
    // Starts non-null to show that a refused aggregation writes a null output.
    IUnknown* aggregated = factory;
    EXPECT_EQ(factory->CreateInstance(factory, IID_IUnknown, reinterpret_cast<void**>(&aggregated)),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(aggregated, nullptr);
    factory->Release();
    EXPECT_EQ(FCanUnload(), S_FALSE); // the enumerator lives
    object->Release();
    // Releasing the last enumerator lets the DLL unload again.
    EXPECT_EQ(FCanUnload(), S_OK);
}

} // namespace
