// Placeholder until this unit is written.
#include "abilities/Queries.h"

#include "host/Engine.h"

namespace pellam {

bool ChercheBuff(Engine&, int32_t, std::string_view) { return false; }
int32_t CountSacADosItem(Engine&, std::string_view) { return 0; }
bool HasTarget(Engine&, int32_t) { return false; }
void UseInventoryItem(Engine&, std::string_view, std::string& order) { order.clear(); }
void PrendreFormeHumaine(Engine&, std::string& order) { order.clear(); }
void GestionSoins(Engine&, int32_t, std::string&) {}

}  // namespace pellam
