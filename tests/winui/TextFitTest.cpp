// Text fitting for the boxes, measured with a real device context and the boxes' font: what it
// gives is what the system draws inside the room it was given.
#include "tests/support/DialogScript.h"
#include "winui/forms/Graphics.h"
#include "winui/forms/TextFit.h"
#include "winui/system/Handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class TextFitTest : public ::testing::Test {
  protected:
    HDC DC() const { return FScreen.Handle(); }

    int LineHeight() const {
        TEXTMETRICA metrics{};
        GetTextMetricsA(DC(), &metrics);
        return metrics.tmHeight;
    }

    int Width(const std::string& text) const {
        SIZE size{};
        GetTextExtentPoint32A(DC(), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    // The size of the text as the system draws it: without word wrap, or wrapped at the width.
    SIZE Drawn(const std::string& text, TLineBreaks breaks, int width) const {
        const bool wrap = breaks == TLineBreaks::InsideWords;
        RECT box{0, 0, wrap ? width : 0, 0};
        DrawTextA(DC(), text.c_str(), -1, &box,
                  DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX | (wrap ? DT_WORDBREAK : 0));
        return {box.right, box.bottom};
    }

    // The line of Ds that fits into width with the ellipsis after it.
    std::string CutLine(int width) const {
        std::string line;
        while (Width(line + "D...") <= width)
            line += 'D';
        return line + "...";
    }

  private:
    TWindowDC FScreen{nullptr};
    TFontHandle FFont = CreateFontHandle(TFont{});
    TSelectObject FSelect{FScreen.Handle(), FFont.get()};
};

std::string Joined(const std::string& line, int count, const std::string& last = "") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "\r\n" : "") + line;
    return last.empty() ? text : text + "\r\n" + last;
}

TEST_F(TextFitTest, AWrappedTextThatExactlyFillsTheHeightIsKeptWholeAndOneLineMoreIsCut) {
    const std::string line(10, 'D');
    const int width = Width(line);
    const int fiveLines = 5 * LineHeight();
    const struct {
        const char* Title;
        std::string Text;
        int MaxHeight;
        std::string Shown;
    } cases[] = {
        {"five lines exactly", std::string(50, 'D'), fiveLines, Joined(line, 5)},
        {"five lines and a pixel less than six", std::string(50, 'D'), fiveLines + LineHeight() - 1,
         Joined(line, 5)},
        {"one character more", std::string(51, 'D'), fiveLines, Joined(line, 4, CutLine(width))},
        {"a line more", std::string(60, 'D'), fiveLines, Joined(line, 4, CutLine(width))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Shown, FitText(DC(), c.Text, width, c.MaxHeight)) << c.Title;
}

// Whatever the text, what is shown is drawn inside the room, from the text's start: without word
// wrap when every line is broken, with it when only words are.
TEST_F(TextFitTest, WhatIsShownIsDrawnInsideTheRoom) {
    std::string paths;
    for (int i = 0; i < 300; ++i)
        paths += "Cannot open file C:\\Program Files\\Microsoft SQL Server\\80\\Tools\\Binn\\db" +
                 std::to_string(i) + ".dll\r\n";
    const auto words = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "word" + std::to_string(i) + " ";
        return text;
    };
    std::string table;
    for (int i = 0; i < 10; ++i)
        table += "name" + std::to_string(i) + "\tvalue\t" + std::to_string(i * 7) + "\r\n";
    std::string returns;
    for (int i = 0; i < 100; ++i)
        returns += "line " + std::to_string(i) + "\r";
    const int maxWidth = 300;
    const int maxHeight = 20 * LineHeight();
    // The first ten Ds fill the width exactly; the blank after them does not fit.
    const std::string filled = std::string(10, 'D') + " DDD";
    const auto everywhere = TLineBreaks::Everywhere, insideWords = TLineBreaks::InsideWords;
    const struct {
        const char* Title;
        std::string Text;
        int MaxWidth;
        bool Cut;
        std::vector<TLineBreaks> WholeWith; // shown exactly as it is
    } cases[] = {
        {"a 10,000-character word", std::string(10000, 'D'), maxWidth, true, {}},
        {"300 path lines", paths, maxWidth, true, {}},
        {"300 words", words(300), maxWidth, true, {}},
        {"30 words", words(30), maxWidth, false, {insideWords}},
        {"1,000 tabs", std::string(1000, '\t'), maxWidth, true, {}},
        {"tabs between words", table, maxWidth, false, {everywhere, insideWords}},
        {"lines ended by CR alone", returns, maxWidth, true, {}},
        {"a blank right after a full line", filled, Width(std::string(10, 'D')), false, {}},
    };
    for (const TLineBreaks breaks : {everywhere, insideWords})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Title) +
                         (breaks == everywhere ? ", every line broken" : ", words broken"));
            const std::string shown = FitText(DC(), c.Text, c.MaxWidth, maxHeight, breaks);
            const SIZE drawn = Drawn(shown, breaks, c.MaxWidth);
            EXPECT_LE(drawn.cx, c.MaxWidth);
            EXPECT_LE(drawn.cy, maxHeight);
            const bool cut = shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0;
            EXPECT_EQ(c.Cut, cut);
            const std::string kept = WithoutLineBreaks(cut ? shown.substr(0, shown.size() - 3) : shown);
            const std::string original = WithoutLineBreaks(c.Text);
            EXPECT_EQ(original.substr(0, kept.size()), kept);
            if (!cut) {
                EXPECT_EQ(original, kept);
            }
            const bool whole = std::count(c.WholeWith.begin(), c.WholeWith.end(), breaks) > 0;
            EXPECT_EQ(whole, c.Text == shown);
        }
}

} // namespace
