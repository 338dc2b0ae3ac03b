#include "sim/bridge/Addon.h"

#include <algorithm>
#include <cmath>

#include "sim/world/Plane.h"

namespace pellam::sim {
namespace {

// The loot window's point as the inventory line carries it: rows of 0.96744
// pixel counted from the bottom of the 768-pixel screen.
constexpr double kLootRow = 0.96744;

// The aura records of the target and of the pet, read as the player's.
constexpr int32_t kTargetAuras = 7, kPetAuras = 9;

}  // namespace

void Addon::NameFixedTexts(const Scenario& s, GameTexts& texts) {
  texts.Fixed("PasDeCible");
  texts.Fixed("PasDePet");
  for (const std::string* t :
       {&s.world.zone, &s.world.ghost_aura, &s.character.name, &s.character.class_name, &s.character.race}) {
    texts.Fixed(*t);
  }
  if (s.pet) texts.Fixed(s.pet->name);
  for (const MemberKind& m : s.members) texts.Fixed(m.name);
  for (const ShapeKind& shape : s.shapes) texts.Fixed(shape.aura);
  for (const CreatureKind& kind : s.creatures) {
    if (!kind.spell.empty()) texts.Fixed(kind.spell);
  }
  for (const Binding& b : s.bindings) texts.Fixed(b.spell);
  for (const Spell& spell : s.spells) {
    texts.Fixed(spell.name);
    for (const Effect& e : spell.effects) {
      if (!e.aura.empty()) texts.Fixed(e.aura);
    }
  }
}

Addon::Addon(const Scenario& scenario, GameTexts& texts)
    : scenario_(scenario),
      texts_(texts),
      feeder_(scenario.radix),
      no_target_id_(texts.FixedIndex("PasDeCible")),
      no_pet_id_(texts.FixedIndex("PasDePet")) {}

int32_t Addon::Index(const std::string& text) const { return texts_.FixedIndex(text); }

int64_t Addon::TenthsOfSeconds(Ms t) const {
  return t / 100 % (scenario_.MaxOf(5) + 1);  // the cast block's 5 digits
}

int32_t Addon::Clamp(double value, int digits) const {
  const double v = std::floor(value);
  if (v <= 0) return 0;
  return static_cast<int32_t>(std::min<double>(v, static_cast<double>(scenario_.MaxOf(digits))));
}

encoder::CastBlock Addon::PlayerCast(const Character& me) const {
  encoder::CastBlock b;
  if (me.casting == nullptr) return b;
  const int64_t start = TenthsOfSeconds(me.cast_start), end = TenthsOfSeconds(me.cast_end);
  if (me.channel) {
    b.channel_spell = Index(me.casting->name);
    b.channel_value1 = start;
    b.channel_value2 = end;
  } else {
    b.cast_spell = Index(me.casting->name);
    b.cast_value1 = start;
    b.cast_value2 = end;
  }
  return b;
}

Addon::Line Addon::AuraLine(int32_t type, const Body& body) const {
  encoder::Auras r;
  r.type = type;
  r.id = body.id;
  for (const Aura& a : body.auras) {
    if (r.buffs.size() + r.debuffs.size() >= 16) break;  // the line holds sixteen
    (a.debuff ? r.debuffs : r.buffs).push_back({Index(a.name), 0});
  }
  return {type, encoder::Payload(scenario_.radix, r)};
}

std::vector<Addon::Line> Addon::Records(const World& world) {
  const int32_t radix = scenario_.radix;
  const Character& me = world.character();
  const Pet& pet = world.pet();
  const Creature* creature = world.TargetCreature();
  const Body* target = world.TargetBody();
  const bool combat = world.InCombat();
  const bool dead = me.dead;
  std::vector<Line> lines;

  encoder::TargetStatus t;
  t.id = target != nullptr ? target->id : no_target_id_;
  if (target != nullptr) {
    t.hp = Clamp(target->health, 2);
    t.max_hp = Clamp(target->max_health, 2);
    t.power = Clamp(target->power, 2);
  }
  if (creature != nullptr && creature->state == Creature::kEngaged) {
    t.in_combat = 1;
    t.target_id = creature->victim.kind == UnitRef::kPet ? pet.id : me.id;
    if (creature->cast_end > 0) {
      t.cast.cast_spell = Index(scenario_.creatures[static_cast<std::size_t>(creature->kind)].spell);
      t.cast.cast_value1 = TenthsOfSeconds(creature->cast_start);
      t.cast.cast_value2 = TenthsOfSeconds(creature->cast_end);
    }
  }
  lines.push_back({encoder::kTargetStatus, encoder::Payload(radix, t)});

  encoder::PlayerStatus p;
  p.id = me.id;
  p.hp = dead ? (me.ghost ? 1 : 0) : Clamp(me.health, 3);
  p.power = dead ? 0 : Clamp(me.power, 3);
  p.combo_points = me.target == me.combo_target ? me.combo : 0;
  p.flag_a = 1;
  p.in_combat = combat ? 1 : 0;
  p.cast = PlayerCast(me);
  p.x = std::max(1, Clamp(me.pos.x, 3));
  p.y = std::max(1, Clamp(me.pos.y, 3));
  p.target_id = t.id;
  p.shooting = me.wand != nullptr ? 1 : 0;
  // The game says each complaint once: the line shows those that came since it was last drawn.
  const Complaints& said = me.complaints;
  p.out_of_range = said.out_of_range > shown_.out_of_range ? 1 : 0;
  p.turn_requested = said.turn_needed > shown_.turn_needed ? 1 : 0;
  p.too_close = said.too_close > shown_.too_close ? 1 : 0;
  shown_ = said;
  if (dead) {
    p.corpse_x = Clamp(me.corpse.x, 3);
    p.corpse_y = Clamp(me.corpse.y, 3);
  }
  lines.push_back({encoder::kPlayerStatus, encoder::Payload(radix, p)});

  encoder::PlayerProfile profile;
  profile.id = me.id;
  profile.class_text = Index(scenario_.character.class_name);
  profile.race_text = Index(scenario_.character.race);
  profile.level = scenario_.character.level;
  profile.max_hp = Clamp(me.max_health, 3);
  profile.power_kind = me.power_kind;  // a shape brings its own
  profile.max_power = Clamp(me.max_power, 3);
  profile.zone_text = Index(scenario_.world.zone);
  profile.is_dead = dead ? 1 : 0;
  lines.push_back({encoder::kPlayerProfile, encoder::Payload(radix, profile)});

  encoder::PetStatus ps;
  ps.id = pet.present ? pet.id : no_pet_id_;
  if (pet.present) {
    ps.hp = Clamp(pet.health, 3);
    ps.max_hp = Clamp(pet.max_health, 3);
    ps.power = Clamp(pet.power, 3);
    ps.max_power = Clamp(pet.max_power, 3);
    ps.in_combat = world.PetInCombat() ? 1 : 0;
    if (pet.target >= 0) ps.target_id = world.creatures()[static_cast<std::size_t>(pet.target)].id;
    for (const Aura& a : pet.auras) {
      if (a.kind == EffectKind::kPetHeal) ps.cast.channel_spell = Index(a.name);  // the pet channels it
    }
    ps.happiness = pet.happiness;
  }
  lines.push_back({encoder::kPetStatus, encoder::Payload(radix, ps)});

  // With no target or no pet, the placeholder creature's auras: none.
  Body no_target, no_pet;
  no_target.id = no_target_id_;
  no_pet.id = no_pet_id_;
  lines.push_back(AuraLine(encoder::kAuras, me));
  lines.push_back(AuraLine(kTargetAuras, target != nullptr ? *target : no_target));
  lines.push_back(AuraLine(kPetAuras, pet.present ? static_cast<const Body&>(pet) : no_pet));

  encoder::Inventory inv;
  inv.soul_shards = me.items[static_cast<int>(Item::kSoulShard)];
  inv.healthstones = me.items[static_cast<int>(Item::kHealthstone)];
  inv.mana_gems = me.items[static_cast<int>(Item::kManaGem)];
  inv.ranged_equipped = scenario_.character.wand ? 1 : 0;
  if (me.loot_open) {
    inv.loot_x = Whole(scenario_.world.loot_point.x);
    inv.loot_n = static_cast<int32_t>(std::floor((768.0 - scenario_.world.loot_point.y) / kLootRow + 0.5));
  }
  lines.push_back({encoder::kInventory, encoder::Payload(radix, inv)});

  // The party, frame by frame, each member with its auras, and the character
  // herself as the party's last place, so that the library counts her in.
  const std::vector<Member>& members = world.members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Member& m = members[i];
    encoder::PartyMember pm;
    pm.id = m.id;
    pm.position = static_cast<int32_t>(i + 1);
    pm.hp = Clamp(m.health, 3);
    pm.max_hp = Clamp(m.max_health, 3);
    pm.power = Clamp(m.power, 3);
    pm.max_power = Clamp(m.max_power, 3);
    pm.in_combat = m.target >= 0 ? 1 : 0;
    pm.x = std::max(1, Clamp(m.pos.x, 3));
    pm.y = std::max(1, Clamp(m.pos.y, 3));
    lines.push_back({encoder::kPartyMember, encoder::Payload(radix, pm)});
    lines.push_back(AuraLine(encoder::kAuras, m));
  }
  if (!members.empty()) {
    encoder::PartyMember self;
    self.id = me.id;
    self.position = static_cast<int32_t>(members.size() + 1);
    self.hp = p.hp;
    self.max_hp = profile.max_hp;
    self.power = p.power;
    self.max_power = profile.max_power;
    self.in_combat = p.in_combat;
    self.cast = p.cast;
    self.x = p.x;
    self.y = p.y;
    lines.push_back({encoder::kPartyMember, encoder::Payload(radix, self)});
  }
  return lines;
}

std::vector<std::vector<int32_t>> Addon::Frame(const World& world) {
  std::vector<std::vector<int32_t>> out;
  if (first_) {
    encoder::Bindings b;
    b.id = world.character().id;
    b.start = 1;
    const int64_t pair_max = scenario_.MaxOf(2);  // two digits each
    for (const Binding& binding : scenario_.bindings) {
      const int32_t spell = Index(binding.spell), key = static_cast<unsigned char>(binding.key[0]);
      if (spell <= pair_max && key <= pair_max && b.pairs.size() < 16) b.pairs.emplace_back(spell, key);
    }
    out.push_back(feeder_.NextLine(b));
  }
  for (const auto& [index, name] : texts_.TakeNewNames()) {
    for (const encoder::StringChunk& chunk : encoder::ChunksOf(index, name)) out.push_back(feeder_.NextLine(chunk));
  }
  const std::vector<Line> lines = Records(world);
  if (last_.size() != lines.size()) last_.assign(lines.size(), {});
  const std::size_t again = refresh_++ % lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!first_ && i != again && lines[i].payload == last_[i]) continue;
    last_[i] = lines[i].payload;
    out.push_back(feeder_.NextLine(lines[i].type, lines[i].payload));
  }
  first_ = false;
  return out;
}

}  // namespace pellam::sim
