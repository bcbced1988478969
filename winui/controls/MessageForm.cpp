/*
 * Builds a message dialog in code. It measures the text in the default font on the screen DC and
 * fits it within the work area, less frame, margins and button row. It then sizes the client
 * around the icon, the text and a centred row of fixed-size buttons, loads that layout and sets
 * the system icon.
 */
#include "winui/controls/MessageForm.h"

#include "winui/controls/Button.h"
#include "winui/controls/Image.h"
#include "winui/controls/Label.h"
#include "winui/forms/TextFit.h"

#include <algorithm>
#include <vector>

namespace {

const int Margin = 16;
const int IconSize = 32;
const int TextGap = 12;
const int ButtonWidth = 75;
const int ButtonHeight = 25;
const int ButtonGap = 8;
const int ButtonsBottom = 12;

// The box's frame and caption around its client area.
SIZE FrameSize() {
    RECT frame{0, 0, 0, 0};
    // Adjusting an empty rectangle yields only the thickness of the dialog's frame and caption.
    AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, FALSE,
                       WS_EX_DLGMODALFRAME);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

} // namespace

TMessageForm::TMessageForm(const std::string& caption, const std::string& text, LPCSTR systemIcon,
                           const std::vector<TMessageButton>& buttons)
    : FSystemIcon(systemIcon) {
    const int textLeft = Margin + IconSize + TextGap;
    // For example, two buttons take 2 × (75 + 8) − 8 = 158 pixels.
    const int buttonsWidth = static_cast<int>(buttons.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
    const RECT area = WorkArea();
    const SIZE frame = FrameSize();
    const int maxTextWidth =
        std::max<int>(IconSize, (area.right - area.left - frame.cx) * 3 / 4 - textLeft - Margin);
    const int maxTextHeight = std::max<int>(IconSize, area.bottom - area.top - frame.cy - 3 * Margin -
                                                          ButtonHeight - ButtonsBottom);
    const TFontHandle font = CreateFontHandle(TFont{});
    const TWindowDC screen(nullptr);
    const TSelectObject select(screen.Handle(), font.get());
    const std::string shown = FitText(screen.Handle(), text, maxTextWidth, maxTextHeight);
    // Measured as the label, which shows it without accelerator characters, draws it.
    const SIZE textSize = TLabel::CaptionSize(screen.Handle(), shown, false);
    // The client must hold both the text beside the icon and the button row with a margin on each
    // side.
    const int clientWidth = std::max<int>(textLeft + textSize.cx + Margin, buttonsWidth + 2 * Margin);
    const int contentHeight = std::max<int>(IconSize, textSize.cy);
    const int buttonsTop = Margin + contentHeight + Margin;
    const int clientHeight = buttonsTop + ButtonHeight + ButtonsBottom;
    // Text shorter than the icon is centred beside it; for example, a 13-pixel line starts at 16 +
    // (32 − 13) / 2 = 25.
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
                    {textLeft, textTop, static_cast<int>(textSize.cx), static_cast<int>(textSize.cy)}, shown,
                    "ShowAccelChar=False"));
    int left = (clientWidth - buttonsWidth) / 2;
    int tabOrder = 0;
    for (const TMessageButton& button : buttons) {
        // TabOrder is taken before the counter is raised, so tab orders run from 0 while names run
        // from Button1.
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
    // A null instance makes LoadIcon load a predefined system icon; SetIcon keeps its own copy.
    Image->SetIcon(LoadIcon(nullptr, systemIcon));
}
