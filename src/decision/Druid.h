#pragma once
// The druid's combat rotation, chosen by the shape the druid is in.
#include <span>
#include <string>

#include "decision/Classes.h"

namespace pellam {

void RotationDruide(Situation& s, std::string& order);
// The rows it picks from, by shape (the class table's combat rules).
extern const std::span<const RuleList> kDruidCombat;

}  // namespace pellam
