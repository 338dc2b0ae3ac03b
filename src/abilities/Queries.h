#pragma once
// Aura, target and bag queries, and two recurring orders.
#include <cstdint>
#include <string>
#include <string_view>

namespace pellam {

struct AbilitiesView;
struct ModelView;

bool ChercheBuff(ModelView v, int32_t slot, std::string_view aura);
int32_t CountSacADosItem(ModelView v, std::string_view item);
bool HasTarget(ModelView v, int32_t slot);
void UseInventoryItem(ModelView v, std::string_view item, std::string& order);
void PrendreFormeHumaine(AbilitiesView v, std::string& order);
void GestionSoins(AbilitiesView v, int32_t missing_health, std::string& order);

}  // namespace pellam
