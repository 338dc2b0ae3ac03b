// libFuzzer target: any bytes as ManaCooldowns.txt, loaded into the spell
// tables; the first spells are then tested, cast and left to expire for a
// player of a level and mana drawn from the input.
//
// One engine serves every input (making one costs more than a load): each
// input starts from empty spell tables. The logs run on, bounded by their limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "abilities/SpellTable.h"
#include "engine/Engine.h"
#include "fuzz/InputFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static pellam::fuzz::InputFiles files("ManaCooldowns.txt");
  static pellam::Engine e(files);
  files.SetInput(data, size);
  for (auto& cost : e.abilities.ManaCosts) cost = pellam::TManaCost{};
  for (auto& cooldown : e.abilities.Cooldowns) cooldown = pellam::TCooldown{};
  e.abilities.ActiveCooldowns.fill(pellam::TCooldown{});
  e.settings.TraceRep = "";

  pellam::LoadManaCooldowns(e);
  e.world.PlayerSlot = 1;
  pellam::TCreature& player = e.world.CreaturesTab[1];
  player.Level = size > 0 ? data[0] % 80 : 1;
  player.Mana = size > 1 ? data[1] * 40 : 0;
  for (std::size_t k = 1; k <= 6; ++k) {
    const std::string spell = e.abilities.ManaCosts[k].Name;
    const bool castable = pellam::EnoughManaForSpell(e.world, e.abilities, e.logs, spell) &&
                          pellam::CooldownDispo(e.abilities, e.logs, spell);
    if (castable) pellam::AddCooldown(e, spell);
    files.AdvanceMs(700.0 * static_cast<double>(k));
    pellam::MiseAJourCooldown(e);
  }
  return 0;
}
