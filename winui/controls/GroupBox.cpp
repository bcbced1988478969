/*
 * Lays out and paints a group container. Children align in a rectangle below the caption line, and
 * the etched frame starts at half the font height so that the caption sits across its top edge.
 */
#include "winui/controls/GroupBox.h"

#include "winui/controls/Panel.h"

void TGroupBox::CreateParams(TCreateParams& params) const {
    ContainerParams(params);
}

int TGroupBox::TextHeight() const {
    // Without a window handle there is no DC to measure with, so 13 is returned.
    if (!Handle())
        return 13;
    TWindowDC dc(Handle());
    TSelectObject font(dc.Handle(), FontHandle());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.Handle(), &metrics);
    return metrics.tmHeight;
}

RECT TGroupBox::AlignRect() const {
    return {2, TextHeight() + 2, ClientWidth() - 2, ClientHeight() - 2};
}

void TGroupBox::Paint(HDC dc, const RECT& client) {
    const int textHeight = TextHeight();
    RECT frame = client;
    frame.top += textHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::string caption = Caption();
    if (caption.empty())
        return;
    const TSelectObject font(dc, FontHandle());
    SIZE text{};
    GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    // The opaque box runs from x 6 to 4 pixels past the text width and blanks the etched line
    // behind the caption, which itself starts at x 8.
    RECT box{6, 0, 6 + text.cx + 4, textHeight};
    SetBkColor(dc, ColorToRGB(Color()));
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, ColorToRGB(Font().Color));
    ExtTextOutA(dc, 8, 0, ETO_OPAQUE, &box, caption.c_str(), static_cast<UINT>(caption.size()), nullptr);
}
