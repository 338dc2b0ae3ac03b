// Placeholder until this unit is written.
#include "decision/Cycle.h"

#include "host/Engine.h"

namespace pellam {

void IA(Engine&, std::string& order) { order.clear(); }
bool EnoughInfoInPossession(Engine&) { return false; }
void Deciblage(Engine&, std::string& order) { order.clear(); }

}  // namespace pellam
