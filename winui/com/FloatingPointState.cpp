/*
 * Saves and restores the thread's x87 control word and MXCSR using inline assembly, in either the
 * MSVC 32-bit form or the GCC/Clang x86 form, and refuses to build anywhere else. Save always
 * reads the control word but reads MXCSR only when the system reports SSE. Restore clears pending
 * x87 exceptions, loads the saved control word, then loads MXCSR with its exception flags removed.
 */
#include "winui/com/FloatingPointState.h"

#include <windows.h>

// The x87 unit and MXCSR have no portable C++ access; each compiler's form of the few
// instructions needed follows.
#if defined(_MSC_VER) && defined(_M_IX86)

std::uint16_t ReadX87ControlWord() {
    std::uint16_t word;
    __asm fnstcw word return word;
}
std::uint16_t ReadX87StatusWord() {
    std::uint16_t word;
    __asm fnstsw word return word;
}
void LoadX87ControlWord(std::uint16_t controlWord) {
    __asm fldcw controlWord
}
void ClearX87Exceptions() {
    __asm fnclex
}
// Unguarded on purpose: ReadMxcsr and Save call it only after HasSse confirms the register exists.
static std::uint32_t StoreMxcsr() {
    std::uint32_t value;
    __asm stmxcsr value return value;
}
void LoadMxcsr(std::uint32_t value){__asm ldmxcsr value}

#elif defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))

std::uint16_t ReadX87ControlWord() {
    std::uint16_t word;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}
std::uint16_t ReadX87StatusWord() {
    std::uint16_t word;
    __asm__ __volatile__("fnstsw %0" : "=m"(word));
    return word;
}
void LoadX87ControlWord(std::uint16_t controlWord) {
    __asm__ __volatile__("fldcw %0" : : "m"(controlWord));
}
void ClearX87Exceptions() {
    __asm__ __volatile__("fnclex");
}
static std::uint32_t StoreMxcsr() {
    std::uint32_t value;
    __asm__ __volatile__("stmxcsr %0" : "=m"(value));
    return value;
}
void LoadMxcsr(std::uint32_t value) {
    __asm__ __volatile__("ldmxcsr %0" : : "m"(value));
}

#else
#error "no x87 access for this compiler and processor"
#endif

namespace {
    // Bits 0 to 5 of MXCSR are its exception flags.
    constexpr std::uint32_t MxcsrExceptionFlags = 0x3F;
} // namespace

bool HasSse() {
    return IsProcessorFeaturePresent(PF_XMMI_INSTRUCTIONS_AVAILABLE) != FALSE;
}

std::uint32_t ReadMxcsr() {
    return HasSse() ? StoreMxcsr() : 0;
}

TFloatingPointState TFloatingPointState::Save() {
    TFloatingPointState state;
    state.FX87ControlWord = ReadX87ControlWord();
    state.FHasSse = HasSse();
    if (state.FHasSse)
        state.FMxcsr = StoreMxcsr();
    return state;
}

// Clearing comes first because loading a control word that unmasks an exception whose flag is
// still pending would make the next x87 instruction fault.
void TFloatingPointState::Restore() const {
    ClearX87Exceptions();
    LoadX87ControlWord(FX87ControlWord);
    // The saved flags are masked off, so exceptions recorded before Save do not reappear; for
    // example, a saved 0x1F81 loads as 0x1F80.
    if (FHasSse)
        LoadMxcsr(FMxcsr & ~MxcsrExceptionFlags);
}
