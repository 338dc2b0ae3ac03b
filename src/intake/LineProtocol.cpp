// Placeholder until this unit is written.
#include "intake/LineProtocol.h"

#include "host/Engine.h"

namespace pellam {

void SaisieInfoValue(Engine&, int32_t) {}
void TraiteLigneInfo(Engine&) {}
void DecryptCurrentLine(Engine&) {}
bool CurrentlineIDChanged(Engine&) { return false; }
bool CurrentlineChecksumOK(Engine&) { return false; }
int32_t GetCurrentLignetype(Engine&) { return 0; }
int32_t GetCurrentInfoSize(Engine&) { return 0; }
void reinitLigneInfoCourante(Engine&) {}
void reinitLigneCompressee(Engine&) {}
int32_t Decode(Engine&, int32_t) { return 0; }

}  // namespace pellam
