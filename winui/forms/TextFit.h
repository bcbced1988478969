// Long texts for the message boxes: wrapped and cut so that a box never grows beyond the
// screen's work area and its buttons stay on it.
#pragma once

#include <windows.h>

#include <string>

// The work area of the screen.
RECT WorkArea();

// Where FitText breaks a line that is too wide: Everywhere, for a text drawn without word wrap;
// InsideWords only inside a word wider than a line, for a text drawn with word wrap
// (DT_WORDBREAK), which breaks a line after a blank itself.
enum class TLineBreaks { Everywhere, InsideWords };

// The text broken into lines no wider than maxWidth (after a blank where one fits, inside a word
// where none does; its own line breaks kept), and cut with an ellipsis after as many lines as
// maxHeight holds, measured with the font selected into dc as the system draws it: tabs
// expanded (DT_EXPANDTABS), no prefix characters, CR LF, CR and LF each ending a line. A text
// that needs neither is returned as it is. The cost grows with the text's length and with what
// the room holds, not with the square of the text.
std::string FitText(HDC dc, const std::string& text, int maxWidth, int maxHeight,
                    TLineBreaks breaks = TLineBreaks::Everywhere);

// The text as the system's message box shows it whole on the work area, under Wine as on
// Windows. A text that fills no more than half the room stands as it is; a longer one gets a
// break inside each word wider than the narrower of the two boxes' lines (the box breaks the
// other lines after a blank itself) and is cut after the lines that both have room for.
std::string FitSystemMessageBoxText(const std::string& text);
