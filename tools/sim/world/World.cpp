// The world's frame: the character's movement and upkeep, and the commands
// that target, loot and answer the dialog of the dead.
#include "sim/world/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/world/Plane.h"
#include "sim/world/Shapes.h"

namespace pellam::sim {
namespace {

// How far from the loot window's item, in screen pixels, a click still takes it.
constexpr int32_t kLootClickTolerance = 12;

// The facing turned left (counterclockwise on the map) by `degrees`.
Point Turned(Point facing, double degrees) {
  const Point r = HeadingVector(degrees);  // (cos d, -sin d)
  const double c = r.x, s = -r.y;
  return Normalised({facing.x * c + facing.y * s, facing.y * c - facing.x * s});
}

}  // namespace

World::World(const WorldSetup& setup, std::map<std::string, Price> prices, BodyIds& ids, Random& random,
             EventSink& events, ClassCombat combat)
    : setup_(setup),
      ids_(ids),
      ground_(setup.world.obstacles),
      fights_(setup, bodies_, events, combat.has_rules),
      casting_(setup, bodies_, ground_, fights_, std::move(prices), combat.spells),
      wildlife_(setup, bodies_, ground_, fights_, ids, random, events),
      followers_(setup, bodies_, ground_, fights_) {}

const std::string& World::ShapeAura() const { return pellam::sim::ShapeAura(bodies_.me, setup_); }

void World::Start() {
  const CharacterSheet& c = setup_.character;
  Character& me = bodies_.me;
  me.name = c.name;
  me.id = ids_.Fixed(c.name);
  me.pos = c.position;
  me.facing = HeadingVector(c.heading);
  me.health = me.max_health = c.health;
  me.power = me.max_power = c.power;
  me.power_kind = c.power_kind;
  std::copy(std::begin(c.items), std::end(c.items), std::begin(me.items));
  if (setup_.pet) {
    const PetKind& kind = *setup_.pet;
    Pet& pet = bodies_.pet;
    pet.name = kind.name;
    pet.id = ids_.Fixed(pet.name);
    pet.max_health = kind.health;
    pet.max_power = kind.power;
    pet.happiness = kind.happiness;
    pet.next_happiness_loss = kind.happiness_loss;
    if (kind.at_start) {
      pet.present = true;
      pet.health = pet.max_health;
      pet.power = pet.max_power;
      pet.pos = me.pos;
    }
  }
  for (const MemberKind& kind : setup_.members) {
    Member m;
    m.name = kind.name;
    m.id = ids_.Fixed(m.name);
    m.health = m.max_health = kind.health;
    m.power = m.max_power = kind.power;
    m.pos = me.pos;
    m.present = true;
    bodies_.members.push_back(std::move(m));
  }
  wildlife_.Populate();
}

void World::Step(Ms now, Ms dt) {
  const Ms end = now + dt;
  const double seconds = static_cast<double>(dt) / 1000.0;
  StepCharacter(now, end, seconds);
  followers_.StepPet(now, end, seconds);
  followers_.StepMembers(now, end, seconds);
  for (std::size_t i = 0; i < bodies_.creatures.size(); ++i) {
    wildlife_.Step(static_cast<int>(i), now, end, seconds, leaving_target_);
  }
  StepLoot(end);
  if (!bodies_.me.dead) fights_.witness().Frame(end, HasLivingTarget(), PowerShort());
}

void World::StepCharacter(Ms now, Ms end, double seconds) {
  const CharacterSheet& sheet = setup_.character;
  Character& me = bodies_.me;
  leaving_target_ = false;
  if (me.dead && !me.ghost) return;  // a body lies still

  // Turning and walking.
  if (me.left != me.right) {
    me.facing = Turned(me.facing, (me.left ? 1.0 : -1.0) * kTurnDegreesPerSecond * seconds);
  }
  me.NoteMoving(now);
  const Point before = me.pos;
  const Creature* target = TargetCreature();
  const bool living_target = HasLivingTarget();
  const ShapeKind* shape = ShapeOf(me, setup_);
  const double own = shape != nullptr && shape->speed > 0 ? shape->speed : sheet.speed;
  // Walks along her facing for `time` seconds, forward or back.
  const auto walk = [&](bool forward, double time) {
    const double speed = forward ? (me.ghost ? sheet.ghost_speed : own) : -sheet.backward_speed;
    const Point next{me.pos.x + me.facing.x * speed * time, me.pos.y + me.facing.y * speed * time};
    if (!ground_.Blocked(me.pos, next)) me.pos = next;
  };
  if (me.approaching) {
    if (target == nullptr || !bodies_.LivingCreature(me.target) || me.ghost) {
      me.approaching = false;
    } else if (Distance(me.pos, target->pos) <= setup_.world.approach_range) {
      me.approaching = false;
    } else {
      me.facing = Normalised({target->pos.x - me.pos.x, target->pos.y - me.pos.y});
      const Point from = me.pos;
      me.pos = ground_.MoveToward(me.pos, target->pos, std::min(sheet.speed * seconds, me.approach_left),
                                  setup_.world.approach_range);
      me.approach_left -= Distance(from, me.pos);
      if (me.approach_left <= 0) me.approaching = false;  // as far as one press walks
    }
  } else if (me.forward != me.backward) {
    walk(me.forward, seconds);
  } else if (me.coast_until > now) {
    walk(me.coast_forward, static_cast<double>(std::min(me.coast_until, end) - now) / 1000.0);
  }
  const Ms moving_since = me.moving_since;  // she moved this frame: since then
  me.NoteMoving(end);
  if (me.ghost) return;

  const bool moved = me.pos.x != before.x || me.pos.y != before.y;
  leaving_target_ = moved && living_target && Distance(me.pos, target->pos) > Distance(before, target->pos);
  const bool combat = InCombat();
  if (moved || combat) {
    // Moving or a fight ends eating and drinking; moving ends a feigned death.
    me.auras.erase(std::remove_if(me.auras.begin(), me.auras.end(),
                                  [moved](const Aura& a) {
                                    return a.kind == EffectKind::kEat || a.kind == EffectKind::kDrink ||
                                           (moved && a.kind == EffectKind::kFeign);
                                  }),
                   me.auras.end());
  }
  const bool moved_long_enough = moving_since >= 0 && end - moving_since >= setup_.world.moving_refusal;
  if (moved && moved_long_enough && me.casting != nullptr && (me.channel || me.casting->cast > 0)) {
    const Spell& interrupted = *me.casting;
    me.casting = nullptr;
    // Listed with the refusals; to the witness of her deaths it is no new cast.
    fights_.Emit(EventKind::kCastRefused, now, interrupted.name, "interrupted by moving");
  }

  // Health and power come back, faster out of combat and while eating or
  // drinking. In a shape the shape's power follows its own rates (rage ebbs),
  // and her own power comes back aside at hers.
  const double own_rate = combat ? sheet.power_regen_in_combat : sheet.power_regen;
  double health_rate = combat ? sheet.health_regen_in_combat : sheet.health_regen;
  double power_rate = own_rate;
  if (shape != nullptr) {
    power_rate = combat ? shape->power_regen_in_combat : shape->power_regen;
    me.own_power = std::min<double>(sheet.power, me.own_power + own_rate * seconds);
  }
  for (const Aura& a : me.auras) {
    if (a.kind == EffectKind::kEat) health_rate += a.amount;
    if (a.kind == EffectKind::kDrink) power_rate += a.amount;
  }
  me.health = std::min(me.max_health, me.health + health_rate * seconds);
  me.power = std::clamp(me.power + power_rate * seconds, 0.0, me.max_power);

  casting_.StepCast(now, end);
  fights_.StepAuras(me, {UnitRef::kCharacter, 0}, end);
  casting_.StepSwing(end);
  casting_.StepShots(end);
}

void World::SetKey(Key key, bool down, Ms now) {
  Character& me = bodies_.me;
  const bool walking = me.forward != me.backward, forward = me.forward;
  switch (key) {
    case Key::kForward: me.forward = down; break;
    case Key::kBackward: me.backward = down; break;
    case Key::kLeft: me.left = down; break;
    case Key::kRight: me.right = down; break;
  }
  if (key == Key::kForward || key == Key::kBackward) {
    if (down) {
      me.approaching = false;  // a movement key pressed takes the walk back from the approach
      me.coast_until = 0;
    } else if (walking && me.forward == me.backward) {
      // Released, she stops only after the game's delay.
      me.coast_until = now + setup_.world.stop_delay;
      me.coast_forward = forward;
    }
  }
  me.NoteMoving(now);
}

void World::Jump() {
  // A jump leaves the character where she stands: walls are too high to jump.
}

void World::TargetNearest(Ms now) {
  const Character& me = bodies_.me;
  if (me.dead) return;
  int best = -1;
  double best_distance = 0;
  for (std::size_t i = 0; i < bodies_.creatures.size(); ++i) {
    const Creature& c = bodies_.creatures[i];
    if (c.state != Creature::kIdle && c.state != Creature::kEngaged) continue;
    const double d = Distance(me.pos, c.pos);
    if (d > setup_.world.tab_range) continue;
    if (!InFront(me.pos, me.facing, c.pos, setup_.world.front_arc)) continue;
    if (ground_.Blocked(me.pos, c.pos)) continue;  // out of sight behind a wall
    if (best < 0 || d < best_distance) {
      best = static_cast<int>(i);
      best_distance = d;
    }
  }
  if (best >= 0) fights_.SetTarget({UnitRef::kCreature, best}, "target key", now);
}

void World::ClearTarget(Ms now) { fights_.SetTarget({}, "clear key", now); }

void World::TargetMember(int position, Ms now) {
  if (bodies_.me.dead || position < 1 || position > static_cast<int>(bodies_.members.size())) return;
  fights_.SetTarget({UnitRef::kMember, position - 1}, "party frame", now);
}

void World::TargetSelf(Ms now) {
  if (!bodies_.me.dead) fights_.SetTarget({UnitRef::kCharacter, 0}, "own frame", now);
}

void World::ClickDialog(Ms now) {
  Character& me = bodies_.me;
  if (me.dead && !me.ghost) {
    me.ghost = true;
    me.pos = setup_.world.graveyard;
    me.health = 1;
    fights_.SetTarget({}, "released", now);
    me.forward = me.backward = false;
    me.NoteMoving(now);
    me.Put({setup_.world.ghost_aura, false, 0});
    fights_.Emit(EventKind::kRelease, now, me.name);
    return;
  }
  if (me.ghost && Distance(me.pos, me.corpse) <= setup_.world.rez_range) {
    me.dead = me.ghost = false;
    me.auras.clear();
    me.health = me.max_health * setup_.world.rez_fraction;
    me.power = me.max_power * setup_.world.rez_fraction;
    fights_.Emit(EventKind::kResurrection, now, me.name);
  }
}

void World::PetAttack() {
  const Character& me = bodies_.me;
  Pet& pet = bodies_.pet;
  if (!pet.present || me.dead) return;
  if (me.target.kind == UnitRef::kCreature && bodies_.LivingCreature(me.target) &&
      bodies_.CreatureAt(me.target.index).state != Creature::kEvading) {
    pet.target = me.target.index;
  }
}

void World::Approach(Ms now) {
  Character& me = bodies_.me;
  if (me.dead || me.ghost) return;
  if (!bodies_.LivingCreature(me.target)) return;
  me.approaching = true;
  const double limit = setup_.world.approach_distance;
  me.approach_left = limit > 0 ? limit : std::numeric_limits<double>::infinity();
  me.NoteMoving(now);
}

void World::LootKey(Ms now) {
  Character& me = bodies_.me;
  if (me.dead || me.loot_open || me.loot_corpse >= 0) return;
  // The target's corpse first, else the nearest one she may loot.
  int best = -1;
  double best_distance = 0;
  for (std::size_t i = 0; i < bodies_.creatures.size(); ++i) {
    const Creature& c = bodies_.creatures[i];
    if (c.state != Creature::kDead || !c.tagged || c.looted) continue;
    const double d = Distance(me.pos, c.pos);
    if (d > setup_.world.loot_range) continue;
    const bool is_target = me.target == UnitRef{UnitRef::kCreature, static_cast<int>(i)};
    if (best < 0 || is_target || d < best_distance) {
      best = static_cast<int>(i);
      best_distance = is_target ? -1 : d;
    }
  }
  if (best < 0) return;
  me.loot_corpse = best;
  me.loot_at = now + setup_.world.loot_delay;
}

void World::StepLoot(Ms end) {
  Character& me = bodies_.me;
  if (me.loot_corpse < 0) return;
  const Creature& c = bodies_.CreatureAt(me.loot_corpse);
  if (me.dead || c.state != Creature::kDead || c.looted || Distance(me.pos, c.pos) > setup_.world.loot_range) {
    me.loot_corpse = -1;
    me.loot_open = false;
    return;
  }
  if (!me.loot_open && end >= me.loot_at) me.loot_open = true;
}

void World::LootClick(int32_t x, int32_t y, Ms now) {
  Character& me = bodies_.me;
  if (!me.loot_open) return;
  const Point item = setup_.world.loot_point;
  if (std::abs(x - Whole(item.x)) > kLootClickTolerance || std::abs(y - Whole(item.y)) > kLootClickTolerance) {
    return;
  }
  Creature& c = bodies_.CreatureAt(me.loot_corpse);
  c.looted = true;
  c.corpse_until = std::min(c.corpse_until, now + 3000);  // a looted corpse soon fades
  me.loot_open = false;
  me.loot_corpse = -1;
  fights_.Emit(EventKind::kLoot, now, c.name);
}

void World::Cast(const std::string& spell, Ms now) { casting_.Cast(spell, now); }

}  // namespace pellam::sim
