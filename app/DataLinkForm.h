// Our data-link dialog, for systems whose data-link component shows none: provider, data
// source, user name, password and initial catalog.
#pragma once

#include "winui/controls/Button.h"
#include "winui/controls/ComboBox.h"
#include "winui/controls/Edit.h"
#include "winui/forms/Form.h"
#include "winui/controls/Label.h"

#include <windows.h>

#include <string>
#include <vector>

class TFrmDataLink : public TForm {
  public:
    // providers fill the provider list; the fields start from the initial connection string.
    TFrmDataLink(const std::vector<std::string>& providers, const std::string& initial);

    TLabel* lbProvider = nullptr;
    TComboBox* cbProvider = nullptr;
    TLabel* lbDataSource = nullptr;
    TEdit* edDataSource = nullptr;
    TLabel* lbUserName = nullptr;
    TEdit* edUserName = nullptr;
    TLabel* lbPassword = nullptr;
    TEdit* edPassword = nullptr;
    TLabel* lbInitialCatalog = nullptr;
    TEdit* edInitialCatalog = nullptr;
    TButton* btnOk = nullptr;
    TButton* btnCancel = nullptr;

    // The connection string of the fields; the password is never part of it.
    std::string ConnectionString() const;

  private:
    static TFormLayout DataLinkLayout();
};

// Shows the dialog modally: the built connection string after OK, initial after Cancel.
std::wstring PromptDataLinkFallback(HWND parent, const std::wstring& initial,
                                    const std::vector<std::string>& providers);
