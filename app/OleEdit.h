// The services editor: a provider's OLE DB services setting and pool timeout.
#pragma once

#include "winui/controls/Button.h"
#include "winui/controls/Edit.h"
#include "winui/forms/Form.h"
#include "winui/controls/Label.h"
#include "winui/controls/Panel.h"
#include "winui/controls/RadioGroup.h"

#include <string>

class TFrmOleEdt : public TForm {
  public:
    TFrmOleEdt();

    TPanel* Panel1 = nullptr;
    TRadioGroup* rgSrv = nullptr;
    TEdit* edPool = nullptr;
    TLabel* Label1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* btnOk = nullptr;

    void rgSrvClick(TObject* Sender);
    // Ok closes only with a pool timeout that converts to a number and a services item chosen.
    void FormCloseQuery(TObject* Sender, bool& CanClose);

  private:
    static TFormLayout OleEditLayout();
};

// Shows the editor captioned caption, preset with the services text and the pool-timeout text.
// True after Ok: services then holds the chosen item's text and poolTimeout the edit's text,
// which converts to a number. False otherwise, both texts untouched.
bool EditProviderOptions(const std::string& caption, std::string& services, std::string& poolTimeout);

// The unit's start-up and shut-down steps; there is nothing to set up or tear down.
inline void InitializeOleEditUnit() {}
inline void FinalizeOleEditUnit() {}
