#pragma once
#include <string>

namespace pellam {

struct Engine;

// One decision cycle; leaves the (unframed) order in `order`.
void IA(Engine& e, std::string& order);
bool EnoughInfoInPossession(Engine& e);
void Deciblage(Engine& e, std::string& order);

}  // namespace pellam
