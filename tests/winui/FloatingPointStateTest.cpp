#include "FloatingPointState.h"

#include <gtest/gtest.h>

#include <float.h>

namespace {

TEST(FloatingPointState, RestoreLoadsTheSavedSettingsWithoutPendingFlags) {
    const std::uint16_t original = ReadX87ControlWord();
    LoadX87ControlWord(0x027F);
    _clearfp();
    const std::uint32_t savedMxcsr = ReadMxcsr();
    const TFloatingPointState saved = TFloatingPointState::Save();
    EXPECT_EQ(saved.X87ControlWord(), 0x027F);

    _control87(_PC_24 | _RC_CHOP, _MCW_PC | _MCW_RC); // x87 and SSE alike
    volatile double zero = 0.0;
    volatile double quotient = 1.0 / zero;
    (void)quotient;
    ASSERT_NE(ReadX87ControlWord(), 0x027F);

    saved.Restore();
    EXPECT_EQ(ReadX87ControlWord(), 0x027F);
    EXPECT_EQ(ReadX87StatusWord() & 0x00BF, 0);
    if (HasSse()) {
        EXPECT_EQ(ReadMxcsr() & 0x3F, 0u) << std::hex << ReadMxcsr();
    }
    EXPECT_EQ(ReadMxcsr(), savedMxcsr);

    ClearX87Exceptions();
    LoadX87ControlWord(original);
}

} // namespace
