#include "decision/Facts.h"

#include "abilities/Queries.h"
#include "model/World.h"

namespace pellam {
namespace {

TCreature MakeStandIn(const char* name) {
  TCreature c;
  c.Name = name;
  c.StatusFlagA = false;
  return c;
}

const TCreature& NoPet() {
  static const TCreature kNoPet = MakeStandIn("PasDePet");
  return kNoPet;
}

const TCreature& NoTarget() {
  static const TCreature kNoTarget = MakeStandIn("PasDeCible");
  return kNoTarget;
}

}  // namespace

double Fraction(int32_t current, int32_t maximum) {
  if (maximum == 0) return 0.0;
  return static_cast<double>(current) / static_cast<double>(maximum);
}

Facts::Facts(const World& w, const AbilitiesState& a, const DecisionState& d, double time)
    : world(w), abilities(a), decision(d), now(time), player(*w.Player()) {}

int32_t Facts::PetSlot() const { return world.At(player.PetSlot) ? player.PetSlot : 0; }
int32_t Facts::TargetSlot() const { return world.At(player.TargetSlot) ? player.TargetSlot : 0; }
int32_t Facts::EnemySlot() const { return world.At(world.CurrentTargetSlot) ? world.CurrentTargetSlot : 0; }

const TCreature& Facts::Pet() const {
  const TCreature* c = world.At(player.PetSlot);
  return c ? *c : NoPet();
}
const TCreature& Facts::Target() const {
  const TCreature* c = world.At(player.TargetSlot);
  return c ? *c : NoTarget();
}
const TCreature& Facts::Enemy() const {
  const TCreature* c = world.At(world.CurrentTargetSlot);
  return c ? *c : NoTarget();
}

double Facts::H() const { return Fraction(player.HP, player.MaxHP); }
double Facts::M() const { return Fraction(player.Mana, player.MaxMana); }
double Facts::P() const { return Fraction(Pet().HP, Pet().MaxHP); }
double Facts::T() const { return Fraction(Target().HP, Target().MaxHP); }
double Facts::E() const { return Fraction(Enemy().HP, Enemy().MaxHP); }
bool Facts::WandEquipped() const { return player.EquippedItems[TCreature::kRangedSlot].Equipped != 0; }

bool Facts::Has(QueryLog log, std::string_view aura) const { return ChercheBuff(world, log, world.PlayerSlot, aura); }
bool Facts::PetHas(QueryLog log, std::string_view aura) const { return ChercheBuff(world, log, PetSlot(), aura); }
bool Facts::TargetHas(QueryLog log, std::string_view aura) const { return ChercheBuff(world, log, TargetSlot(), aura); }
bool Facts::EnemyHas(QueryLog log, std::string_view aura) const { return ChercheBuff(world, log, EnemySlot(), aura); }
int32_t Facts::Count(QueryLog log, std::string_view item) const { return CountSacADosItem(world, log, item); }

bool NoLivingPet(const Facts& f) { return f.Pet().HP <= 0 || f.Pet().Name == "PasDePet"; }

}  // namespace pellam
