// Little-endian fields of raw header bytes, and the wrapping 32-bit arithmetic that the
// reader's offset computations use (done unsigned, so that nothing overflows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace RawBytes {

inline std::uint16_t U16(const std::uint8_t* bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t U32(const std::uint8_t* bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

// A 16-bit field widened with its sign: 0xFFFF gives -1.
inline std::int32_t Signed16(const std::uint8_t* bytes, std::size_t offset) {
    return static_cast<std::int16_t>(U16(bytes, offset));
}

// A 32-bit field bit for bit: values from 0x80000000 up are negative.
inline std::int32_t Signed32(const std::uint8_t* bytes, std::size_t offset) {
    return static_cast<std::int32_t>(U32(bytes, offset));
}

inline std::int32_t Unsigned8(const std::uint8_t* bytes, std::size_t offset) {
    return bytes[offset];
}

inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace RawBytes
