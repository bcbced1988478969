#include "winui/com/FloatingPointState.h"

#include <gtest/gtest.h>

#include <float.h>

namespace {

// Both units are changed by their own instructions, so that the test means the same in a 32-bit
// process (which computes with the x87 unit) and a 64-bit one (which computes with SSE).
TEST(FloatingPointState, RestoreLoadsTheSavedSettingsWithoutPendingFlags) {
    const TFloatingPointState original = TFloatingPointState::Save();
    LoadX87ControlWord(0x027F);
    _clearfp();
    ASSERT_TRUE(HasSse()); // every processor Wine runs on has SSE
    const std::uint32_t savedMxcsr = ReadMxcsr();
    const TFloatingPointState saved = TFloatingPointState::Save();
    EXPECT_EQ(saved.X87ControlWord(), 0x027F);

    LoadX87ControlWord(0x0C7F);                           // round towards zero, 24-bit precision
    LoadMxcsr((savedMxcsr & ~0x6000u) | 0x6000u | 0x04u); // round towards zero, zero-divide pending
    volatile long double zero = 0.0L;
    volatile long double quotient = 1.0L / zero; // an x87 flag pending
    (void)quotient;
    ASSERT_NE(ReadX87ControlWord(), 0x027F);
    ASSERT_NE(ReadX87StatusWord() & 0x00BF, 0);
    ASSERT_NE(ReadMxcsr(), savedMxcsr);

    saved.Restore();
    EXPECT_EQ(ReadX87ControlWord(), 0x027F);
    EXPECT_EQ(ReadX87StatusWord() & 0x00BF, 0);
    EXPECT_EQ(ReadMxcsr() & 0x3F, 0u) << std::hex << ReadMxcsr();
    EXPECT_EQ(ReadMxcsr(), savedMxcsr);

    original.Restore();
}

} // namespace
