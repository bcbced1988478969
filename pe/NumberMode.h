// How the PE reader writes numbers.
#pragma once

#include <cstdint>

enum TNumberMode : std::uint8_t {
    nmDecimal, // signed decimal
    nmHex,     // the 32 bits as unsigned hexadecimal, zero-padded to 16 digits
};
