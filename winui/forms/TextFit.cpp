#include "winui/forms/TextFit.h"

#include "winui/system/Handles.h"

#include <algorithm>
#include <vector>

namespace {

const char* const Ellipsis = "...";
// What the system's message box puts around its text: frame, caption, icon, margins, buttons.
const int SystemBoxSideSpace = 120;
const int SystemBoxHeightSpace = 140;

// How many characters of text, from its start, fit into width.
std::size_t FittingLength(HDC dc, const std::string& text, std::size_t start, std::size_t end, int width) {
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointA(dc, text.c_str() + start, static_cast<int>(end - start), width, &fit, nullptr,
                          &size);
    return static_cast<std::size_t>(fit);
}

// The text broken into lines no wider than width: at a blank where one fits, inside a word
// where none does; its own line breaks are kept.
std::vector<std::string> WrapText(HDC dc, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::size_t lineEnd = end > start && text[end - 1] == '\r' ? end - 1 : end;
        std::size_t from = start;
        do {
            std::size_t length = std::max<std::size_t>(1, FittingLength(dc, text, from, lineEnd, width));
            length = std::min(length, lineEnd - from);
            if (from + length < lineEnd) {
                const std::size_t blank = text.rfind(' ', from + length);
                if (blank != std::string::npos && blank > from)
                    length = blank - from + 1;
            }
            lines.push_back(text.substr(from, length));
            from += length;
        } while (from < lineEnd);
        start = end + 1;
    }
    return lines;
}

} // namespace

RECT WorkArea() {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

std::string FitText(HDC dc, const std::string& text, int maxWidth, int maxHeight) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int lineHeight = std::max<int>(1, metrics.tmHeight);
    const std::size_t maxLines = static_cast<std::size_t>(std::max(1, maxHeight / lineHeight));
    std::vector<std::string> lines = WrapText(dc, text, maxWidth);
    const auto ownLines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (lines.size() == ownLines && lines.size() <= maxLines)
        return text; // nothing to wrap or cut: the text stands as it is
    if (lines.size() > maxLines) {
        lines.resize(maxLines);
        std::string& last = lines.back();
        while (!last.empty() &&
               FittingLength(dc, last + Ellipsis, 0, last.size() + 3, maxWidth) < last.size() + 3)
            last.pop_back();
        last += Ellipsis;
    }
    std::string shown = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i)
        shown += "\r\n" + lines[i];
    return shown;
}

std::string FitSystemMessageBoxText(const std::string& text) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return text;
    const TFontHandle font(CreateFontIndirectA(&metrics.lfMessageFont));
    const TWindowDC screen(nullptr);
    const TSelectObject select(screen.Handle(), font.get());
    const RECT area = WorkArea();
    const int maxWidth = std::max<int>(100, (area.right - area.left) * 3 / 4 - SystemBoxSideSpace);
    const int maxHeight = std::max<int>(20, area.bottom - area.top - SystemBoxHeightSpace);
    return FitText(screen.Handle(), text, maxWidth, maxHeight);
}
