// Colours and fonts as the layouts name them.
#pragma once

#include "winui/system/Handles.h"

#include <cstdint>
#include <string>

// An RGB colour (red in the low byte) or, with the high bit set, a system colour index.
using TColor = std::uint32_t;

constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clBtnShadow = clSystemColor | COLOR_BTNSHADOW;
constexpr TColor clBtnHighlight = clSystemColor | COLOR_BTNHIGHLIGHT;
constexpr TColor clBtnText = clSystemColor | COLOR_BTNTEXT;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
constexpr TColor clGrayText = clSystemColor | COLOR_GRAYTEXT;

COLORREF ColorToRGB(TColor color);
// Reads a colour name ("clGray") or a hexadecimal value ("$00FF0000"); false for other texts.
bool TryColorFromName(const std::string& text, TColor& color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11; // negative: character height in pixels at 96 dots per inch
    int Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    TFontStyles Style = 0;

    bool operator==(const TFont& other) const {
        return Name == other.Name && Height == other.Height && Charset == other.Charset &&
               Color == other.Color && Style == other.Style;
    }
    bool operator!=(const TFont& other) const { return !(*this == other); }
};

TFontHandle CreateFontHandle(const TFont& font);
TBrushHandle CreateSolidBrushFor(TColor color);

// The colour of a bitmap's lower-left pixel: the colour a glyph draws transparent.
COLORREF LowerLeftPixel(HBITMAP bitmap);
// A bitmap resource of the program, or nullptr when there is none of that name.
TBitmapHandle LoadBitmapResource(const std::string& name);
