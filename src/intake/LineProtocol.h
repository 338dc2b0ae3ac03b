#pragma once
// Information lines: colours to digits, repeat and checksum tests, Decode.
#include <array>
#include <cstdint>
#include <span>

namespace pellam {

struct IntakeView;

// The SaisieInfo export's work: store a colour, or process the line on -1.
void SaisieInfoValue(IntakeView v, int32_t value);

void TraiteLigneInfo(IntakeView v);
void DecryptCurrentLine(IntakeView v);
bool CurrentlineIDChanged(IntakeView v);
bool CurrentlineChecksumOK(IntakeView v);
int32_t GetCurrentLignetype(IntakeView v);
int32_t GetCurrentInfoSize(IntakeView v);
void reinitLigneInfoCourante(IntakeView v);
void reinitLigneCompressee(IntakeView v);
// The three digits a colour stands for, red first: each the integer nearest
// to its channel's value divided by 3. A host reads lines with it as the
// library does.
std::array<int32_t, 3> ColourDigits(int32_t colour);
// The checksum test alone, without its counters and trace: `digits` holds
// digit 1 first; digits past its end read -1. A size (digit 3) outside 0 to
// 70 fails.
bool DigitsPassChecksum(std::span<const int32_t> digits, int32_t radix);

// The next `size` digits at CurInfoPos in radix BaseColorNumber, most
// significant first; signed 32-bit with wrap-around.
int32_t Decode(IntakeView v, int32_t size);

}  // namespace pellam
