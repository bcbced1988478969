/*
 * Converts the layouts' colour and font values into GDI values and objects, and loads and inspects
 * bitmaps. TryColorFromName turns layout text into a TColor, ColorToRGB turns a TColor into the
 * COLORREF that GDI calls take, and the font and brush makers build their handles from those.
 */
#include "winui/forms/Graphics.h"

#include <cstdlib>
#include <map>

COLORREF ColorToRGB(TColor color) {
    // A system colour keeps its index in the low byte: clBtnFace asks GetSysColor for
    // COLOR_BTNFACE, so it follows the user's scheme, while clGray, 0x808080, is returned as it
    // is.
    if (color & clSystemColor)
        return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

bool TryColorFromName(const std::string& text, TColor& color) {
    static const std::map<std::string, TColor> names = {
        {"clBlack", clBlack},       {"clMaroon", clMaroon},       {"clGreen", clGreen},
        {"clNavy", clNavy},         {"clGray", clGray},           {"clSilver", clSilver},
        {"clRed", clRed},           {"clBlue", clBlue},           {"clWhite", clWhite},
        {"clBtnFace", clBtnFace},   {"clBtnShadow", clBtnShadow}, {"clBtnHighlight", clBtnHighlight},
        {"clBtnText", clBtnText},   {"clWindow", clWindow},       {"clWindowText", clWindowText},
        {"clGrayText", clGrayText},
    };
    const auto found = names.find(text);
    if (found != names.end()) {
        color = found->second;
        return true;
    }
    // After the '$' come one to eight hex digits, so "$00FF0000" (nine characters) reads as
    // 0x00FF0000, which is clBlue.
    if (text.size() < 2 || text.size() > 9 || text[0] != '$')
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is not a hex digit; anything left over makes the
    // text invalid.
    if (*end != '\0')
        return false;
    color = static_cast<TColor>(value);
    return true;
}

TFontHandle CreateFontHandle(const TFont& font) {
    LOGFONTA log{};
    log.lfHeight = font.Height;
    log.lfWeight = (font.Style & fsBold) ? FW_BOLD : FW_NORMAL;
    log.lfItalic = (font.Style & fsItalic) ? TRUE : FALSE;
    log.lfUnderline = (font.Style & fsUnderline) ? TRUE : FALSE;
    log.lfStrikeOut = (font.Style & fsStrikeOut) ? TRUE : FALSE;
    log.lfCharSet = static_cast<BYTE>(font.Charset);
    log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    log.lfQuality = DEFAULT_QUALITY;
    log.lfPitchAndFamily = DEFAULT_PITCH;
    // lstrcpynA cuts a longer face name to LF_FACESIZE - 1 characters and always terminates it.
    lstrcpynA(log.lfFaceName, font.Name.c_str(), LF_FACESIZE);
    return TFontHandle(CreateFontIndirectA(&log));
}

TBrushHandle CreateSolidBrushFor(TColor color) {
    return TBrushHandle(CreateSolidBrush(ColorToRGB(color)));
}

COLORREF LowerLeftPixel(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof(info), &info);
    const TWindowDC screen(nullptr);
    const TMemoryDC memory(screen.Handle());
    // GetPixel reads only from a device context, so the bitmap is selected into a memory DC
    // compatible with the screen; row bmHeight - 1 is the bitmap's bottom row.
    const TSelectObject select(memory.Handle(), bitmap);
    return GetPixel(memory.Handle(), 0, info.bmHeight - 1);
}

TBitmapHandle LoadBitmapResource(const std::string& name) {
    return TBitmapHandle(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}
