/*
 * Builds the services editor from its layout and wires its events. Any change to the radio group
 * or the pool edit enables Ok, and the close query holds back an Ok close until both values are
 * usable. Because of that, EditProviderOptions reads them back without further checks.
 */
#include "app/OleEdit.h"

#include "app/ProgramTexts.h"

#include "winui/controls/Dialogs.h"
#include "base/TextUtils.h"

#include <cstdint>
#include <memory>

TFrmOleEdt::TFrmOleEdt() {
    LoadLayout(OleEditLayout());
    rgSrv->OnClick = Handler(&TFrmOleEdt::rgSrvClick);
    edPool->OnChange = Handler(&TFrmOleEdt::rgSrvClick);
    OnCloseQuery = Handler(&TFrmOleEdt::FormCloseQuery);
}

void TFrmOleEdt::rgSrvClick(TObject*) {
    btnOk->SetEnabled(true);
}

void TFrmOleEdt::FormCloseQuery(TObject*, bool& CanClose) {
    // Only an Ok close is checked; any other result closes at once, with the texts left unread.
    if (ModalResult() != mrOk)
        return;
    std::int32_t value = 0;
    if (!TryStrToInt(edPool->Text(), value)) {
        ShowMessageBox(IncorrectValue);
        edPool->SetFocus();
        CanClose = false;
        return;
    }
    // A services value outside the table selects no item; writing "No services" for it would
    // change the setting behind the user's back.
    if (rgSrv->ItemIndex() < 0) {
        ShowMessageBox(NoServicesChoice);
        rgSrv->SetFocus();
        CanClose = false;
    }
}

bool EditProviderOptions(const std::string& caption, std::string& services, std::string& poolTimeout) {
    const auto dialog = std::make_unique<TFrmOleEdt>();
    dialog->rgSrv->SetItemIndex(dialog->rgSrv->Items().IndexOf(services));
    dialog->edPool->SetText(poolTimeout);
    dialog->SetCaption(caption);
    if (dialog->ShowModal() != mrOk)
        return false;
    // ItemIndex is not negative here, because the close query refused Ok while no item was chosen.
    services = dialog->rgSrv->Items()[dialog->rgSrv->ItemIndex()];
    poolTimeout = dialog->edPool->Text();
    return true;
}
