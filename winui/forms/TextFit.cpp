#include "winui/forms/TextFit.h"

#include "winui/system/Handles.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

const char* const Ellipsis = "...";
// Wine's message box wraps every line of its text that is wider than 176 dialog units of its
// font (264 pixels with its Tahoma 8) after a blank; a longer word it keeps whole, widening the
// box, and counts its line as two. Windows' box wraps wider. A line no wider is drawn as it is
// by both.
const int SystemBoxTextDialogUnits = 176;
// What the system's message box puts around its text: frame, caption, icon, margins, buttons.
const int SystemBoxSideSpace = 120;
const int SystemBoxHeightSpace = 140;
// The system draws a tab (DT_EXPANDTABS) as the room up to the next stop, one every eight average
// character widths from the line's start.
const int TabStopCharacters = 8;

// Measures text as the system draws it on a line with tabs expanded, in the font selected into
// the device context.
class TLineMeasure {
  public:
    explicit TLineMeasure(HDC dc) : FDC(dc) {
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        FLineHeight = std::max<int>(1, metrics.tmHeight);
        FTabWidth = std::max<int>(1, TabStopCharacters * metrics.tmAveCharWidth);
    }

    int LineHeight() const { return FLineHeight; }

    int Width(const std::string& text) const {
        SIZE size{};
        GetTextExtentPoint32A(FDC, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    // How many characters of text[from, end) fit into width from the start of a line. Measures
    // no more than the line can hold: every character is at least a pixel wide.
    std::size_t FittingLength(const std::string& text, std::size_t from, std::size_t end, int width) const {
        int x = 0;
        std::size_t at = from;
        while (at < end) {
            if (text[at] == '\t') {
                const int stop = (x / FTabWidth + 1) * FTabWidth;
                if (stop > width)
                    break;
                x = stop;
                ++at;
                continue;
            }
            const std::size_t room = static_cast<std::size_t>(std::max(0, width - x)) + 1;
            const auto limit = text.begin() + static_cast<std::ptrdiff_t>(std::min(end, at + room));
            const auto segmentEnd = std::find(text.begin() + static_cast<std::ptrdiff_t>(at), limit, '\t');
            const int count = static_cast<int>(segmentEnd - text.begin() - static_cast<std::ptrdiff_t>(at));
            int fit = 0;
            SIZE size{};
            GetTextExtentExPointA(FDC, text.data() + at, count, width - x, &fit, nullptr, &size);
            at += static_cast<std::size_t>(fit);
            if (fit < count)
                break; // the line is full
            x += size.cx;
        }
        return at - from;
    }

  private:
    HDC FDC;
    int FLineHeight;
    int FTabWidth;
};

// One line of a wrapped text: where it lies in the text and how it ends.
struct TLine {
    enum TEnd { OwnBreak, AfterBlank, InsideWord };
    std::size_t From;
    std::size_t Length;
    TEnd End;
};

// The line that starts at from, within text[from, end) and no wider than width: it ends after the
// last blank that fits; where none does, inside the word, after its last backslash that fits (a
// path breaks between its folders) or else after the last character that fits.
TLine WrappedLine(const TLineMeasure& measure, const std::string& text, std::size_t from, std::size_t end,
                  int width) {
    const std::size_t length =
        std::min(std::max<std::size_t>(1, measure.FittingLength(text, from, end, width)), end - from);
    if (from + length >= end)
        return {from, length, TLine::OwnBreak};
    const auto first = std::make_reverse_iterator(text.begin() + static_cast<std::ptrdiff_t>(from + length));
    const auto last = std::make_reverse_iterator(text.begin() + static_cast<std::ptrdiff_t>(from + 1));
    const auto lengthAfter = [&](auto found) {
        return static_cast<std::size_t>(found.base() - text.begin()) - from;
    };
    const auto blank = std::find(first, last, ' ');
    if (blank != last)
        return {from, lengthAfter(blank), TLine::AfterBlank};
    const auto backslash = std::find(first, last, '\\');
    return {from, backslash != last ? lengthAfter(backslash) : length, TLine::InsideWord};
}

// The text broken into lines no wider than width; CR LF, CR and LF each end a line, as when the
// system draws it. Stops at one line more than maxLines, so that no more is measured than can be
// shown.
std::vector<TLine> WrapText(const TLineMeasure& measure, const std::string& text, int width,
                            std::size_t maxLines) {
    std::vector<TLine> lines;
    std::size_t start = 0;
    while (lines.size() <= maxLines) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        std::size_t from = start;
        do {
            lines.push_back(WrappedLine(measure, text, from, end, width));
            from += lines.back().Length;
        } while (from < end && lines.size() <= maxLines);
        if (end == text.size())
            break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The width of the system box's text in pixels of the font selected into dc: its dialog units
// reckoned from the font's average letter width, as the system reckons them for a dialog.
int SystemBoxTextWidth(HDC dc) {
    const char* const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    GetTextExtentPoint32A(dc, letters, 52, &size);
    const int baseUnitX = (size.cx / 26 + 1) / 2;
    return MulDiv(SystemBoxTextDialogUnits, baseUnitX, 4);
}

// The tallest box that lies inside the work area when centred on the screen, as Wine centres its
// message box (Windows centres it inside the work area).
int CentredBoxHeightLimit(const RECT& area) {
    const int centre = GetSystemMetrics(SM_CYSCREEN) / 2;
    return std::min<int>(area.bottom - area.top, 2 * std::min<int>(centre - area.top, area.bottom - centre));
}

// Whether the system's box shows the text whole as it is: its lines, with the long words broken,
// fill no more than half the room, and no word is wider than the box can grow. Each box then
// breaks or widens for a long word itself, and needs at most twice the lines (Wine counts the
// line of such a word as two).
bool ShownWholeAsItIs(const TLineMeasure& measure, const std::string& text, int lineWidth, int maxHeight,
                      int widestWord) {
    const auto halfLines = static_cast<std::size_t>(maxHeight / measure.LineHeight() / 2);
    if (WrapText(measure, text, lineWidth, halfLines).size() > halfLines)
        return false;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find_first_of(" \r\n", start), text.size());
        if (measure.FittingLength(text, start, end, widestWord) < end - start)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

RECT WorkArea() {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

std::string FitText(HDC dc, const std::string& text, int maxWidth, int maxHeight, TLineBreaks breaks) {
    const TLineMeasure measure(dc);
    const auto maxLines = static_cast<std::size_t>(std::max(1, maxHeight / measure.LineHeight()));
    std::vector<TLine> lines = WrapText(measure, text, maxWidth, maxLines);
    // Where the text is drawn with word wrap, the system breaks a line after a blank itself.
    const auto needsBreak = [breaks](const TLine& line) {
        return line.End == TLine::InsideWord ||
               (line.End == TLine::AfterBlank && breaks == TLineBreaks::Everywhere);
    };
    const bool cut = lines.size() > maxLines;
    if (!cut && std::none_of(lines.begin(), lines.end(), needsBreak))
        return text; // nothing to break or cut: the text stands as it is
    if (cut)
        lines.resize(maxLines);
    std::string shown;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        shown.append(text, lines[i].From, lines[i].Length);
        if (needsBreak(lines[i]) || lines[i].End == TLine::OwnBreak)
            shown += "\r\n";
    }
    const TLine& last = lines.back();
    if (!cut)
        return shown.append(text, last.From, last.Length);
    const int room = std::max(0, maxWidth - measure.Width(Ellipsis));
    return shown.append(text, last.From,
                        measure.FittingLength(text, last.From, last.From + last.Length, room)) +
           Ellipsis;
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
    const int maxWidth = std::max<int>(
        100, std::min<int>(SystemBoxTextWidth(screen.Handle()), area.right - area.left - SystemBoxSideSpace));
    const int maxHeight = std::max<int>(20, CentredBoxHeightLimit(area) - SystemBoxHeightSpace);
    const int widestWord = area.right - area.left - SystemBoxSideSpace;
    if (ShownWholeAsItIs(TLineMeasure(screen.Handle()), text, maxWidth, maxHeight, widestWord))
        return text;
    return FitText(screen.Handle(), text, maxWidth, maxHeight, TLineBreaks::InsideWords);
}
