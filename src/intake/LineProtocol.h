#pragma once
// Information lines: colours to digits, repeat and checksum tests, Decode.
#include <cstdint>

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
// The next `size` digits at CurInfoPos in radix BaseColorNumber, most
// significant first; signed 32-bit with wrap-around.
int32_t Decode(IntakeView v, int32_t size);

}  // namespace pellam
