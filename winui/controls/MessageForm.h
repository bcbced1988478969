// A small dialog with an icon, a text and a row of buttons, sized to its text.
#pragma once

#include "winui/forms/Form.h"

#include <string>
#include <vector>

class TImage;
class TLabel;

struct TMessageButton {
    std::string Caption;
    int ModalResult;
    bool Default;
    bool Cancel;
};

class TMessageForm : public TForm {
  public:
    TMessageForm(const std::string& caption, const std::string& text, LPCSTR systemIcon,
                 const std::vector<TMessageButton>& buttons);

    // The system icon shown (IDI_QUESTION, ...).
    LPCSTR SystemIcon() const { return FSystemIcon; }

    TImage* Image = nullptr;
    TLabel* Message = nullptr;

  private:
    LPCSTR FSystemIcon;
};
