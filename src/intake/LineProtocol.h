#pragma once
// Information lines: colours to digits, repeat and checksum tests, Decode.
#include <cstdint>

namespace pellam {

struct Engine;

// The SaisieInfo export's work: store a colour, or process the line on -1.
void SaisieInfoValue(Engine& e, int32_t value);

void TraiteLigneInfo(Engine& e);
void DecryptCurrentLine(Engine& e);
bool CurrentlineIDChanged(Engine& e);
bool CurrentlineChecksumOK(Engine& e);
int32_t GetCurrentLignetype(Engine& e);
int32_t GetCurrentInfoSize(Engine& e);
void reinitLigneInfoCourante(Engine& e);
void reinitLigneCompressee(Engine& e);
// The next `size` digits at CurInfoPos in radix BaseColorNumber, most
// significant first; signed 32-bit with wrap-around.
int32_t Decode(Engine& e, int32_t size);

}  // namespace pellam
