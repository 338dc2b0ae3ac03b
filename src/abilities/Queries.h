#pragma once
// Aura, target and bag queries, and two recurring orders.
//
// The three queries read the world and write only their trace and status
// lines, through the log they are given: the rules' conditions call them.
#include <cstdint>
#include <string>
#include <string_view>

#include "logs/QueryLog.h"

namespace pellam {

struct AbilitiesView;
struct ModelView;
struct World;

bool ChercheBuff(const World& world, QueryLog log, int32_t slot, std::string_view aura);
int32_t CountSacADosItem(const World& world, QueryLog log, std::string_view item);
bool HasTarget(const World& world, QueryLog log, int32_t slot);
void UseInventoryItem(ModelView v, std::string_view item, std::string& order);
void PrendreFormeHumaine(AbilitiesView v, std::string& order);
void GestionSoins(AbilitiesView v, int32_t missing_health, std::string& order);

}  // namespace pellam
