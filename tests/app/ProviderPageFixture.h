// The main window over scratch registry keys, with the application object the handlers expect.
#pragma once

#include "winui/forms/Application.h"
#include "app/Main.h"
#include "app/OleDBInfo.h"
#include "tests/app/ProviderKeys.h"
#include "tests/support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ProviderPageFixture : public ::testing::Test {
  protected:
    ProviderPageFixture() {
        FApplication.Initialize();
        FApplication.SetTitle("PELK");
        FForm = std::make_unique<TForm1>();
    }

    int NodeCount() const { return FForm->tvOle->Items().Count(); }
    TTreeNode* Node(int index) const { return FForm->tvOle->Items().Item(index); }
    const TOleDBInfo& Record(int index) const { return *static_cast<const TOleDBInfo*>(Node(index)->Data()); }
    // Selects the node through the tree view, as a click does.
    void Select(int index) const { FForm->tvOle->SetSelected(Node(index)); }
    void GetInfo() const { FForm->btnGet->OnClick(FForm->btnGet); }

    TScratchRegistry FRegistry{L"ProviderPage"};
    TApplication FApplication;
    std::unique_ptr<TForm1> FForm;
};

// The eight shown values of a record, in the order of the detail fields' rows.
inline std::vector<std::string> Shown(const TOleDBInfo& info) {
    return {info.FDescription, info.FProgID,    info.FInprocServer,
            info.FDllVersion,  info.FClsid,     TForm1::ServicesToText(info.FServices),
            info.FPoolTimeout, info.FSourceName};
}

inline std::string FixtureDll(const char* name) {
    return std::string(PELK_FIXTURE_DIR) + "/" + name + ".dll";
}
