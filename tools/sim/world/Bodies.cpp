#include "sim/world/Bodies.h"

#include <algorithm>

namespace pellam::sim {

bool Body::Has(const std::string& aura) const {
  return std::any_of(auras.begin(), auras.end(), [&](const Aura& a) { return a.name == aura; });
}

void Body::Put(Aura aura) {
  Remove(aura.name);
  auras.push_back(std::move(aura));
}

void Body::Remove(const std::string& aura) {
  auras.erase(std::remove_if(auras.begin(), auras.end(), [&](const Aura& a) { return a.name == aura; }), auras.end());
}

void Character::NoteMoving(Ms now) {
  if (!Moving(now)) {
    moving_since = -1;
  } else if (moving_since < 0) {
    moving_since = now;
  }
}

Body* Bodies::Of(UnitRef who) {
  switch (who.kind) {
    case UnitRef::kCharacter: return &me;
    case UnitRef::kPet: return pet.present ? &pet : nullptr;
    case UnitRef::kCreature: return &CreatureAt(who.index);
    case UnitRef::kMember: return &members[static_cast<std::size_t>(who.index)];
    default: return nullptr;
  }
}

const Body* Bodies::Of(UnitRef who) const { return const_cast<Bodies*>(this)->Of(who); }

bool Bodies::LivingCreature(UnitRef who) const {
  if (who.kind != UnitRef::kCreature) return false;
  const Creature& c = CreatureAt(who.index);
  return c.state == Creature::kIdle || c.state == Creature::kEngaged || c.state == Creature::kEvading;
}

Named Bodies::NameOf(UnitRef who) const {
  const Body* body = Of(who);
  if (body == nullptr) return {};
  return {body->name, body->id, who.kind == UnitRef::kCreature && !LivingCreature(who)};
}

const Creature* Bodies::TargetCreature() const {
  if (me.target.kind != UnitRef::kCreature) return nullptr;
  return &CreatureAt(me.target.index);
}

bool Bodies::InCombat() const {
  if (me.dead) return false;
  return std::any_of(creatures.begin(), creatures.end(), [](const Creature& c) {
    return c.state == Creature::kEngaged && (c.victim.kind == UnitRef::kCharacter || c.victim.kind == UnitRef::kPet);
  });
}

bool Bodies::PetInCombat() const {
  if (!pet.present) return false;
  if (pet.target >= 0) return true;
  return std::any_of(creatures.begin(), creatures.end(),
                     [](const Creature& c) { return c.state == Creature::kEngaged && c.victim.kind == UnitRef::kPet; });
}

bool Bodies::Resting() const {
  return std::any_of(me.auras.begin(), me.auras.end(),
                     [](const Aura& a) { return a.kind == EffectKind::kEat || a.kind == EffectKind::kDrink; });
}

}  // namespace pellam::sim
