// The floating-point settings of the thread (x87 control word, and the SSE control register
// where the processor has one), saved before a call into foreign code and restored after it:
// COM servers loaded into the process are free to change them, and the program's arithmetic
// must not notice.
#pragma once

#include <cstdint>

class TFloatingPointState {
  public:
    // The current settings.
    static TFloatingPointState Save();
    // Clears every pending floating-point exception flag, then loads the saved settings.
    void Restore() const;

    std::uint16_t X87ControlWord() const { return FX87ControlWord; }

  private:
    std::uint16_t FX87ControlWord = 0;
    std::uint32_t FMxcsr = 0;
    bool FHasSse = false;
};

// Raw access to the x87 unit, also for tests.
std::uint16_t ReadX87ControlWord();
std::uint16_t ReadX87StatusWord();
void LoadX87ControlWord(std::uint16_t controlWord);
void ClearX87Exceptions();
// The SSE control and status register; 0 where the processor has none.
std::uint32_t ReadMxcsr();
// Loads MXCSR, exception flags included; only where HasSse().
void LoadMxcsr(std::uint32_t value);
bool HasSse();
