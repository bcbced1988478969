// Build-time tool, compiled for the build machine: turns a text pixmap into a Windows bitmap
// (24 bits per pixel) or icon (16 colours with a transparency mask).
//
// Pixmap format:
//   # comment
//   size WIDTH HEIGHT
//   colour CHAR RRGGBB       (or "colour CHAR none" for a transparent pixel of an icon)
//   pixels
//   one line of WIDTH characters per row, top row first
//
// Usage: PixmapConverter INPUT.txt OUTPUT.bmp|OUTPUT.ico
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One parsed pixmap. ReadPixmap ensures that rows.size() equals height, that each row has width
// characters and that every character has an entry in colours.
struct Pixmap {
    int width = 0;
    int height = 0;
    std::map<char, std::int64_t> colours; // RGB, or -1 for transparent
    std::vector<std::string> rows;
};

// Lines before "pixels" are header lines, read in any order. Every line after it is a pixel row,
// even an empty or "#" line, and is checked at once against the width and colours known so far, so
// size and every colour must come first.
Pixmap ReadPixmap(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    Pixmap pixmap;
    std::string line;
    bool pixels = false;
    while (std::getline(in, line)) {
        // Drops the carriage return of a CRLF file, which would otherwise count as one more pixel.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (pixels) {
            if (static_cast<int>(line.size()) != pixmap.width)
                throw std::runtime_error(path + ": row of " + std::to_string(line.size()) + " pixels");
            for (char c : line)
                if (!pixmap.colours.count(c))
                    throw std::runtime_error(path + ": no colour for '" + std::string(1, c) + "'");
            pixmap.rows.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "size") {
            // A missing or unreadable width leaves it at 0, which the final check rejects.
            words >> pixmap.width >> pixmap.height;
        } else if (keyword == "colour") {
            std::string key, value;
            words >> key >> value;
            if (key.size() != 1)
                throw std::runtime_error(path + ": colour key must be one character");
            // The value is hexadecimal RRGGBB, so "FF0000" gives 0xFF0000, with red in bits 16 to
            // 23. A non-hex value throws from stoll and ends in main's error message.
            pixmap.colours[key[0]] = value == "none" ? -1 : std::stoll(value, nullptr, 16);
        } else if (keyword == "pixels") {
            pixels = true;
        } else {
            throw std::runtime_error(path + ": unknown line '" + line + "'");
        }
    }
    if (pixmap.width <= 0 || static_cast<int>(pixmap.rows.size()) != pixmap.height)
        throw std::runtime_error(path + ": size does not match the pixel rows");
    return pixmap;
}

void Put16(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Writes a 40-byte BITMAPINFOHEADER with one plane and no compression. 2835 pixels per metre is
// about 72 dots per inch, and paletteSize fills the colours-used field.
void PutInfoHeader(std::vector<unsigned char>& out, int width, int height, int bits, std::uint32_t imageSize,
                   int paletteSize) {
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bits));
    Put32(out, 0); // BI_RGB
    Put32(out, imageSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(paletteSize));
    Put32(out, 0);
}

std::vector<unsigned char> Bitmap(const Pixmap& pixmap) {
    // Each 24-bit row is padded to a multiple of four bytes: a width of 5 needs 15 bytes, and (15
    // + 3) / 4 * 4 gives 16.
    const int stride = (pixmap.width * 3 + 3) / 4 * 4;
    const auto imageSize = static_cast<std::uint32_t>(stride * pixmap.height);
    std::vector<unsigned char> out = {'B', 'M'};
    // The file size counts the 14-byte file header, the 40-byte info header and the pixel data,
    // which starts at offset 54.
    Put32(out, 14 + 40 + imageSize);
    Put32(out, 0);
    Put32(out, 14 + 40);
    PutInfoHeader(out, pixmap.width, pixmap.height, 24, imageSize, 0);
    // Rows go bottom-up, as a positive height in the header requires, and each pixel is written as
    // blue, green, red.
    for (int y = pixmap.height - 1; y >= 0; --y) {
        for (char c : pixmap.rows[static_cast<std::size_t>(y)]) {
            const std::int64_t rgb = pixmap.colours.at(c);
            if (rgb < 0)
                throw std::runtime_error("a bitmap has no transparent pixels; give the background a colour");
            out.push_back(rgb & 0xFF);
            out.push_back((rgb >> 8) & 0xFF);
            out.push_back((rgb >> 16) & 0xFF);
        }
        for (int pad = pixmap.width * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

// The sixteen colours of a 4-bit icon, as RGB.
const std::uint32_t IconPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Transparent pixels take index 0 in the colour data; the mask bit set in Icon is what hides them.
int PaletteIndex(std::int64_t rgb) {
    if (rgb < 0)
        return 0;
    for (int i = 0; i < 16; ++i)
        if (IconPalette[i] == static_cast<std::uint32_t>(rgb))
            return i;
    throw std::runtime_error("icon colour not among the sixteen standard colours");
}

std::vector<unsigned char> Icon(const Pixmap& pixmap) {
    // Colour rows hold 4 bits per pixel and mask rows 1 bit, each padded to 32 bits. At width 16
    // that is 8 and 4 bytes, so a 16 by 16 icon's image is 40 + 64 + 12 * 16 = 296 bytes.
    const int xorStride = (pixmap.width * 4 + 31) / 32 * 4;
    const int andStride = (pixmap.width + 31) / 32 * 4;
    const auto imageSize = static_cast<std::uint32_t>(40 + 16 * 4 + (xorStride + andStride) * pixmap.height);
    std::vector<unsigned char> out;
    Put16(out, 0);
    Put16(out, 1); // icon
    Put16(out, 1); // one image
    out.push_back(static_cast<unsigned char>(pixmap.width));
    out.push_back(static_cast<unsigned char>(pixmap.height));
    out.push_back(16);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, imageSize);
    Put32(out, 6 + 16);
    // The header height is doubled because the image holds the colour rows followed by the mask
    // rows; an image size of 0 is allowed for uncompressed data.
    PutInfoHeader(out, pixmap.width, pixmap.height * 2, 4, 0, 16);
    for (std::uint32_t rgb : IconPalette) {
        out.push_back(rgb & 0xFF);
        out.push_back((rgb >> 8) & 0xFF);
        out.push_back((rgb >> 16) & 0xFF);
        out.push_back(0);
    }
    for (int y = pixmap.height - 1; y >= 0; --y) {
        const std::string& row = pixmap.rows[static_cast<std::size_t>(y)];
        std::vector<unsigned char> line(static_cast<std::size_t>(xorStride), 0);
        for (int x = 0; x < pixmap.width; ++x) {
            const int index = PaletteIndex(pixmap.colours.at(row[static_cast<std::size_t>(x)]));
            // Two pixels go in each byte, with the even x in the high nibble: indices 9 then 12
            // give 0x9C.
            line[static_cast<std::size_t>(x / 2)] |= static_cast<unsigned char>(x % 2 ? index : index << 4);
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    for (int y = pixmap.height - 1; y >= 0; --y) {
        const std::string& row = pixmap.rows[static_cast<std::size_t>(y)];
        std::vector<unsigned char> line(static_cast<std::size_t>(andStride), 0);
        for (int x = 0; x < pixmap.width; ++x)
            if (pixmap.colours.at(row[static_cast<std::size_t>(x)]) < 0)
                line[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: PixmapConverter INPUT.txt OUTPUT.bmp|OUTPUT.ico\n";
        return 2;
    }
    try {
        const Pixmap pixmap = ReadPixmap(argv[1]);
        const std::string output = argv[2];
        // Only a name ending in lowercase ".ico", with something before it, gives an icon; any
        // other name, "A.ICO" included, gives a bitmap.
        const bool icon = output.size() > 4 && output.compare(output.size() - 4, 4, ".ico") == 0;
        const std::vector<unsigned char> data = icon ? Icon(pixmap) : Bitmap(pixmap);
        std::ofstream out(output, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out)
            throw std::runtime_error("cannot write " + output);
    } catch (const std::exception& error) {
        std::cerr << "PixmapConverter: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
