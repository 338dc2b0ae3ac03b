#pragma once
// The druid's combat rotation, chosen by the shape the druid is in.
#include <string>

namespace pellam {

class Situation;

void RotationDruide(Situation& s, std::string& order);

}  // namespace pellam
