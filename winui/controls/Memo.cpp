/*
 * Builds a multi-line edit on TEdit and gives it a line view. TMemoLines stores no lines: each
 * Count, index and Add call fetches the whole text and splits or rebuilds it at CR LF. Settings
 * add word wrap, tab handling and scroll bars to the edit's styles.
 */
#include "winui/controls/Memo.h"

#include "winui/forms/LayoutValues.h"

#include <vector>

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop stops at the end of the text, so an empty text gives no lines and a trailing CR LF
    // adds no empty line. For example, "a\r\nb\r\n" gives "a" and "b".
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

} // namespace

int TMemoLines::Count() const {
    return static_cast<int>(SplitLines(FMemo.Text()).size());
}

std::string TMemoLines::operator[](int index) const {
    return SplitLines(FMemo.Text()).at(static_cast<std::size_t>(index));
}

void TMemoLines::Clear() {
    FMemo.SetText("");
}

void TMemoLines::Add(const std::string& line) {
    const std::string text = FMemo.Text();
    // An empty line added to an empty memo is written as CR LF, since an empty text counts as no
    // line. After a final CR LF the line is appended as it is; otherwise a CR LF is put between
    // them.
    if (text.empty())
        FMemo.SetText(line.empty() ? "\r\n" : line);
    else if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        FMemo.SetText(text + line);
    else
        FMemo.SetText(text + "\r\n" + line);
}

std::string TMemoLines::Text() const {
    return FMemo.Text();
}

void TMemo::ApplySetting(const std::string& key, const std::string& value) {
    if (key == "WordWrap")
        FWordWrap = LayoutBool(value);
    else if (key == "WantTabs")
        FWantTabs = LayoutBool(value);
    else if (key == "ScrollBars") {
        if (value != "ssNone" && value != "ssVertical" && value != "ssHorizontal" && value != "ssBoth")
            RaiseBadLayoutValue(key, value);
        FVerticalScrollBar = value == "ssVertical" || value == "ssBoth";
        FHorizontalScrollBar = value == "ssHorizontal" || value == "ssBoth";
    } else
        TEdit::ApplySetting(key, value);
}

void TMemo::CreateParams(TCreateParams& params) const {
    TEdit::CreateParams(params);
    params.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    // Without ES_AUTOHSCROLL the edit wraps lines at its width instead of scrolling sideways.
    if (FWordWrap)
        params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
    if (FVerticalScrollBar)
        params.Style |= WS_VSCROLL;
    if (FHorizontalScrollBar)
        params.Style |= WS_HSCROLL;
}

bool TMemo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_GETDLGCODE)
        return TEdit::HandleMessage(message, wParam, lParam, result);
    // A multi-line edit asks the dialog manager for every key. Esc is left to it (the form's
    // cancel button), and so is Tab unless the memo wants tabs, so that the focus moves on.
    result = DefaultHandler(message, wParam, lParam);
    const MSG* key = reinterpret_cast<const MSG*>(lParam);
    if (key && (key->message == WM_KEYDOWN || key->message == WM_CHAR)) {
        if (key->wParam == VK_ESCAPE || (key->wParam == VK_TAB && !FWantTabs))
            result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    }
    // With WantTabs the memo claims Tab on every query, so Tab types a tab character instead of
    // moving the focus.
    if (FWantTabs)
        result |= DLGC_WANTTAB;
    return true;
}
