/*
 * Builds a message dialog whose size follows its text. The text is measured once with the default
 * font; the icon, the label and a centred row of buttons are then placed around that size and
 * described as a form layout, which LoadLayout turns into controls. The icon is set on Image only
 * after LoadLayout has built the rows.
 */
#include "MessageForm.h"

#include "Button.h"
#include "Image.h"
#include "Label.h"

#include <algorithm>

namespace {

const int Margin = 16;
const int IconSize = 32;
const int ButtonWidth = 75;
const int ButtonHeight = 25;
const int ButtonGap = 8;

// Measures the text as one unwrapped block, on the screen's device context with the default font
// selected. An empty text is measured as a single blank, so the label still gets one line's height
// instead of zero. DT_NOPREFIX counts an ampersand as a drawn character, as the label with
// ShowAccelChar=False shows it.
SIZE MeasureText(const std::string& text) {
    const TFontHandle font = CreateFontHandle(TFont{});
    const TWindowDC screen(nullptr);
    const TSelectObject select(screen.Handle(), font.get());
    RECT box{0, 0, 0, 0};
    DrawTextA(screen.Handle(), text.empty() ? " " : text.c_str(), -1, &box,
              DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX);
    return {box.right, box.bottom};
}

} // namespace

TMessageForm::TMessageForm(const std::string& caption, const std::string& text, LPCSTR systemIcon,
                           const std::vector<TMessageButton>& buttons)
    : FSystemIcon(systemIcon) {
    const SIZE textSize = MeasureText(text);
    // The text starts after the margin, the icon and a 12-pixel gap: 16 + 32 + 12 = 60.
    const int textLeft = Margin + IconSize + 12;
    // The gap comes only between buttons: two buttons give 2 * (75 + 8) - 8 = 158. With no buttons
    // this is -8, and the width then comes from the text.
    const int buttonsWidth = static_cast<int>(buttons.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
    // The wider of the text row and the button row decides the width. A 200-pixel text gives 60 +
    // 200 + 16 = 276, against 158 + 32 = 190 for two buttons.
    const int clientWidth = std::max<int>(textLeft + textSize.cx + Margin, buttonsWidth + 2 * Margin);
    const int contentHeight = std::max<int>(IconSize, textSize.cy);
    const int buttonsTop = Margin + contentHeight + Margin;
    const int clientHeight = buttonsTop + ButtonHeight + 12;
    // A text shorter than the icon is centred against it: a 16-pixel line gives 16 + (32 - 16) / 2
    // = 24.
    const int textTop = Margin + (contentHeight - textSize.cy) / 2;

    TFormLayout layout{"MessageForm",
                       caption,
                       {0, 0, 0, 0},
                       "BorderStyle=bsDialog; Position=poScreenCenter; ClientWidth=" +
                           std::to_string(clientWidth) + "; ClientHeight=" + std::to_string(clientHeight),
                       {}};
    layout.Rows.push_back(Ctl<TImage>(&TMessageForm::Image, "Image", "", {Margin, Margin, IconSize, IconSize},
                                      "", "Stretch=True"));
    layout.Rows.push_back(
        Ctl<TLabel>(&TMessageForm::Message, "Message", "",
                    {textLeft, textTop, static_cast<int>(textSize.cx), static_cast<int>(textSize.cy)}, text,
                    "ShowAccelChar=False"));
    // Centres the button row: (276 - 158) / 2 = 59 for the first button's left edge.
    int left = (clientWidth - buttonsWidth) / 2;
    int tabOrder = 0;
    for (const TMessageButton& button : buttons) {
        // TabOrder is taken before the increment, so the first button gets TabOrder 0 and the name
        // Button1.
        const std::string settings = "ModalResult=" + std::to_string(button.ModalResult) +
                                     "; Default=" + (button.Default ? "True" : "False") +
                                     "; Cancel=" + (button.Cancel ? "True" : "False") +
                                     "; TabOrder=" + std::to_string(tabOrder);
        const std::string name = "Button" + std::to_string(++tabOrder);
        layout.Rows.push_back(
            Ctl<TButton>(name, "", {left, buttonsTop, ButtonWidth, ButtonHeight}, button.Caption, settings));
        left += ButtonWidth + ButtonGap;
    }
    LoadLayout(layout);
    Image->SetIcon(LoadIcon(nullptr, systemIcon));
}
