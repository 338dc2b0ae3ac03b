#pragma once
// Aura, target and bag queries, and two recurring orders.
#include <cstdint>
#include <string>
#include <string_view>

namespace pellam {

struct Engine;

bool ChercheBuff(Engine& e, int32_t slot, std::string_view aura);
int32_t CountSacADosItem(Engine& e, std::string_view item);
bool HasTarget(Engine& e, int32_t slot);
void UseInventoryItem(Engine& e, std::string_view item, std::string& order);
void PrendreFormeHumaine(Engine& e, std::string& order);
void GestionSoins(Engine& e, int32_t missing_health, std::string& order);

}  // namespace pellam
