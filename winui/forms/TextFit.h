// Long texts for the message boxes: wrapped and cut so that a box never grows beyond the
// screen's work area and its buttons stay on it.
#pragma once

#include <windows.h>

#include <string>

// The work area of the screen.
RECT WorkArea();

// The text broken into lines no wider than maxWidth (at a blank where one fits, inside a word
// where none does; its own line breaks kept), and cut with an ellipsis after as many lines as
// maxHeight holds, measured with the font selected into dc.
std::string FitText(HDC dc, const std::string& text, int maxWidth, int maxHeight);

// The text as the system's message box can show it whole on the work area.
std::string FitSystemMessageBoxText(const std::string& text);
