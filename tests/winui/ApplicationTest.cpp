// The application object: COM for the thread, and the order of the end.
#include "winui/forms/Application.h"

#include <gtest/gtest.h>

#include <objbase.h>

namespace {

// Records, while it is destroyed, whether COM is still started on the thread.
class TComWitnessForm : public TForm {
  public:
    explicit TComWitnessForm(HRESULT& atDestruction) : FAtDestruction(atDestruction) {
        LoadLayout({"Witness", "Witness", {0, 0, 200, 100}, "", {}});
    }
    ~TComWitnessForm() override {
        FAtDestruction = CoInitialize(nullptr);
        if (SUCCEEDED(FAtDestruction))
            CoUninitialize();
    }

  private:
    HRESULT& FAtDestruction;
};

TEST(Application, StartsComForTheThreadAndEndsItAfterTheForms) {
    HRESULT atDestruction = E_FAIL;
    {
        TApplication application;
        EXPECT_EQ(&application, Application);
        application.Initialize();
        EXPECT_TRUE(application.ComInitialized());
        // Already started on this thread, in the single-threaded apartment.
        EXPECT_EQ(S_FALSE, CoInitialize(nullptr));
        CoUninitialize();
        EXPECT_EQ(RPC_E_CHANGED_MODE, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
        TComWitnessForm* witness = nullptr;
        application.CreateForm(witness, atDestruction);
        EXPECT_EQ(witness, application.MainForm());
    }
    EXPECT_EQ(nullptr, Application);
    EXPECT_EQ(S_FALSE, atDestruction);      // the form went while COM was still started
    EXPECT_EQ(S_OK, CoInitialize(nullptr)); // and COM was ended afterwards
    CoUninitialize();
}

TEST(Application, WithoutInitializeComIsLeftAlone) {
    {
        TApplication application;
        EXPECT_FALSE(application.ComInitialized());
    }
    EXPECT_EQ(S_OK, CoInitialize(nullptr));
    CoUninitialize();
}

} // namespace
