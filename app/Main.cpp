#include "app/Main.h"

#include "app/ProgramTexts.h"

#include "app/About.h"
#include "winui/forms/Application.h"
#include "winui/system/Registry.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(std::string systemDirectory) : FSystemDirectory(std::move(systemDirectory)) {
    LoadLayout(MainLayout());
    BindEvents();
    DoCreate();
}

void TForm1::BindEvents() {
    OnCreate = Handler(&TForm1::FormCreate);
    btnTest->OnClick = Handler(&TForm1::btnTestClick);
    SpeedButton1->OnClick = Handler(&TForm1::SpeedButton1Click);
    lvMain->OnDblClick = Handler(&TForm1::lvMainDblClick);
    edDefLib->OnChange = Handler(&TForm1::edDefLibChange);
    btnSetLib->OnClick = Handler(&TForm1::btnSetLibClick);
    BindProviderEvents();
}

void TForm1::FormCreate(TObject*) {
    // Each step stands on its own: a step that raises is shown in the error box and the later
    // steps still run, so one bad registry value cannot leave the other pages unfilled.
    RunSteps({
        [this] { edMDACVer->SetText(GetMdacVersion()); },
        [this] { FillClientLibList(lvMain); },
        [this] { MarkDefaultClientLib(); },
        [this] { btnSetLib->SetEnabled(false); },
        [this] { PageControl1->SetActivePageIndex(0); },
    });
}

std::string TForm1::GetMdacVersion() {
    std::string result = NotAvailable;
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (registry.OpenKeyReadOnly(DataAccessKey))
        result = registry.ReadString(MdacVersionValue);
    if (result.empty())
        result = NotAvailable;
    return result;
}

void TForm1::SpeedButton1Click(TObject*) {
    ShowAboutBox();
}
