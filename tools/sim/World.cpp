// The world's frame: the character's movement and upkeep, auras, damage and
// death, loot, and the host's targeting and dialog commands.
#include "sim/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/Plane.h"

namespace pellam::sim {
namespace {

// How far from the loot window's item, in screen pixels, a click still takes it.
constexpr int32_t kLootClickTolerance = 12;

// A zero vector has no direction, so it becomes (1, 0) instead of dividing by zero; callers can
// count on a unit vector.
Point Normalised(Point v) {
  const double n = std::sqrt(v.x * v.x + v.y * v.y);
  return n == 0 ? Point{1, 0} : Point{v.x / n, v.y / n};
}

// The facing turned left (counterclockwise on the map) by `degrees`.
Point Turned(Point facing, double degrees) {
  // The sign of r.y is flipped back to get sin d. With y growing downward on the map, (1, 0)
  // turned by 90 degrees gives (0, -1).
  const Point r = HeadingVector(degrees);  // (cos d, -sin d)
  const double c = r.x, s = -r.y;
  return Normalised({facing.x * c + facing.y * s, facing.y * c - facing.x * s});
}

}  // namespace

bool Body::Has(const std::string& aura) const {
  return std::any_of(auras.begin(), auras.end(), [&](const Aura& a) { return a.name == aura; });
}

// Keeps at most one aura per name: a new one takes over with its own times and amount, and moves
// to the end of the list. The parameter is a copy, so its name stays valid while the old entry is
// erased.
void Body::Put(Aura aura) {
  Remove(aura.name);
  auras.push_back(std::move(aura));
}

void Body::Remove(const std::string& aura) {
  auras.erase(std::remove_if(auras.begin(), auras.end(), [&](const Aura& a) { return a.name == aura; }),
              auras.end());
}

World::World(const Scenario& scenario, std::map<std::string, Price> prices, GameTexts& texts, Random& random,
             EventSink& events, ClassCombat combat)
    : scenario_(scenario),
      prices_(std::move(prices)),
      texts_(texts),
      random_(random),
      events_(events),
      combat_(std::move(combat)) {
  none_target_id_ = texts_.Fixed("PasDeCible");
  no_pet_id_ = texts_.Fixed("PasDePet");
}

// Stamps the event with the character's position, whoever it is about. An event that belongs
// elsewhere has to be built by hand, as Kill does.
void World::Emit(EventKind kind, Ms t, std::string what, std::string detail, double amount) {
  Event e;
  e.t = t;
  e.kind = kind;
  e.what = std::move(what);
  e.detail = std::move(detail);
  e.amount = amount;
  e.at = me_.pos;
  events_.OnEvent(e);
}

// Call once, before the first Step: members and creatures are appended to their lists, not
// replaced.
void World::Start() {
  const CharacterSheet& c = scenario_.character;
  me_.name = c.name;
  me_.id = texts_.Fixed(c.name);
  me_.pos = c.position;
  me_.facing = HeadingVector(c.heading);
  me_.health = me_.max_health = c.health;
  me_.power = me_.max_power = c.power;
  me_.power_kind = c.power_kind;
  std::copy(std::begin(c.items), std::end(c.items), std::begin(me_.items));
  if (scenario_.pet) {
    const PetKind& kind = *scenario_.pet;
    pet_.name = kind.name;
    pet_.id = texts_.Fixed(pet_.name);
    pet_.max_health = kind.health;
    pet_.max_power = kind.power;
    pet_.happiness = kind.happiness;
    pet_.next_happiness_loss = kind.happiness_loss;
    if (kind.at_start) {
      pet_.present = true;
      pet_.health = pet_.max_health;
      pet_.power = pet_.max_power;
      pet_.pos = me_.pos;
    }
  }
  for (const MemberKind& kind : scenario_.members) {
    Member m;
    m.name = kind.name;
    m.id = texts_.Fixed(m.name);
    m.health = m.max_health = kind.health;
    m.power = m.max_power = kind.power;
    m.pos = me_.pos;
    m.present = true;
    members_.push_back(std::move(m));
  }
  numbers_.assign(scenario_.creatures.size(), 1);
  for (std::size_t k = 0; k < scenario_.creatures.size(); ++k) {
    const CreatureKind& kind = scenario_.creatures[k];
    // One entry per creature, kind by kind and area by area: areas with counts 2 and 3 give five
    // entries. UnitRef::index, the followers' targets and loot_corpse are positions in this list,
    // so removing or reordering entries would point them at another creature.
    for (std::size_t a = 0; a < kind.spawns.size(); ++a) {
      for (int n = 0; n < kind.spawns[a].count; ++n) {
        Creature creature;
        creature.kind = static_cast<int>(k);
        creature.area = static_cast<int>(a);
        creatures_.push_back(creature);
      }
    }
  }
  for (Creature& creature : creatures_) Spawn(creature, 0);
}

void World::Step(Ms now, Ms dt) {
  const Ms end = now + dt;
  const double seconds = static_cast<double>(dt) / 1000.0;
  StepCharacter(now, end, seconds);
  StepPet(now, end, seconds);
  StepMembers(now, end, seconds);
  for (std::size_t i = 0; i < creatures_.size(); ++i) StepCreature(static_cast<int>(i), now, end, seconds);
  StepLoot(end);
  if (!me_.dead) witness_.Frame(end, HasLivingTarget(), PowerShort());
}

bool World::Moving(Ms now) const { return me_.forward != me_.backward || me_.approaching || now < me_.coast_until; }

void World::NoteMoving(Ms now) {
  if (!Moving(now)) {
    me_.moving_since = -1;
  } else if (me_.moving_since < 0) {
    me_.moving_since = now;
  }
}

bool World::MovedLongEnough(Ms now) const {
  return Moving(now) && me_.moving_since >= 0 && now - me_.moving_since >= scenario_.world.moving_refusal;
}

bool World::Resting() const {
  return std::any_of(me_.auras.begin(), me_.auras.end(), [](const Aura& a) {
    return a.kind == EffectKind::kEat || a.kind == EffectKind::kDrink;
  });
}

// A creature counts only while engaged with her or her pet; one that has given up and is evading
// no longer keeps her in combat.
bool World::InCombat() const {
  if (me_.dead) return false;
  return std::any_of(creatures_.begin(), creatures_.end(), [](const Creature& c) {
    return c.state == Creature::kEngaged &&
           (c.victim.kind == UnitRef::kCharacter || c.victim.kind == UnitRef::kPet);
  });
}

bool World::PetInCombat() const {
  if (!pet_.present) return false;
  // A target is enough: the pet is in combat on its way there, before any creature has turned on
  // it.
  if (pet_.target >= 0) return true;
  return std::any_of(creatures_.begin(), creatures_.end(), [](const Creature& c) {
    return c.state == Creature::kEngaged && c.victim.kind == UnitRef::kPet;
  });
}

// May return a corpse, since death does not clear the target; use LivingCreature where the target
// has to be alive.
const Creature* World::TargetCreature() const {
  if (me_.target.kind != UnitRef::kCreature) return nullptr;
  return &creatures_[static_cast<std::size_t>(me_.target.index)];
}

const Body* World::TargetBody() const { return BodyOf(me_.target); }

Named World::NameOf(UnitRef who) const {
  const Body* body = BodyOf(who);
  if (body == nullptr) return {};
  return {body->name, body->id, who.kind == UnitRef::kCreature && !LivingCreature(who)};
}

const std::string& World::ShapeAura() const {
  // Static, so that the returned reference stays valid after the call when she is in her own
  // shape.
  static const std::string kOwn;
  return me_.shape < 0 ? kOwn : scenario_.shapes[static_cast<std::size_t>(me_.shape)].aura;
}

// Gives nullptr for nobody and for an absent pet, so callers must check. Creature and member
// indexes are used unchecked and have to be in range.
Body* World::BodyOf(UnitRef who) {
  switch (who.kind) {
    case UnitRef::kCharacter: return &me_;
    case UnitRef::kPet: return pet_.present ? &pet_ : nullptr;
    case UnitRef::kCreature: return &creatures_[static_cast<std::size_t>(who.index)];
    case UnitRef::kMember: return &members_[static_cast<std::size_t>(who.index)];
    default: return nullptr;
  }
}

// The cast is sound because the other overload only looks the body up and changes nothing.
const Body* World::BodyOf(UnitRef who) const { return const_cast<World*>(this)->BodyOf(who); }

// An evading creature counts as living although Damage ignores it, so PetAttack and the repeating
// shot test for evading separately.
bool World::LivingCreature(UnitRef who) const {
  if (who.kind != UnitRef::kCreature) return false;
  const Creature& c = creatures_[static_cast<std::size_t>(who.index)];
  return c.state == Creature::kIdle || c.state == Creature::kEngaged || c.state == Creature::kEvading;
}

bool World::Blocked(Point from, Point to) const {
  return std::any_of(scenario_.world.obstacles.begin(), scenario_.world.obstacles.end(),
                     [&](const Segment& w) { return Crosses(from, to, w); });
}

Point World::MoveToward(Point from, Point to, double step, double stop_short) const {
  const double d = Distance(from, to);
  if (d <= stop_short || d == 0) return from;
  // Never goes past the stopping distance: 10 away with a step of 3 and stop_short 8, it moves 2.
  // A step that would cross a wall is dropped whole, not shortened to the wall.
  const double go = std::min(step, d - stop_short);
  const Point next{from.x + (to.x - from.x) / d * go, from.y + (to.y - from.y) / d * go};
  return Blocked(from, next) ? from : next;
}

Point World::MoveAround(Point from, Point to, double step, double stop_short) const {
  const double d = Distance(from, to);
  if (d <= stop_short || d == 0) return from;
  const double go = std::min(step, d - stop_short);
  const Point next{from.x + (to.x - from.x) / d * go, from.y + (to.y - from.y) / d * go};
  // Only this step's stretch is tested, so a wall matters once the next step would cross it. The
  // first wall crossed, in the scenario's order, decides the detour.
  for (const Segment& w : scenario_.world.obstacles) {
    if (!Crosses(from, next, w)) continue;
    // Round the end that makes the shorter way, a little beyond it.
    const bool by_a = Distance(from, w.a) + Distance(w.a, to) <= Distance(from, w.b) + Distance(w.b, to);
    // For a wall from (0, 0) to (10, 0), a walker at (3, -1) bound for (3, 5) has about 9.0 by the
    // first end and 15.7 by the second. It takes the first and aims at (-2, 0), 2 beyond that end.
    const Point end = by_a ? w.a : w.b, other = by_a ? w.b : w.a;
    const Point out = Normalised({end.x - other.x, end.y - other.y});
    constexpr double kClearance = 2;
    return MoveToward(from, {end.x + out.x * kClearance, end.y + out.y * kClearance}, step, 0);
  }
  return next;
}

void World::StepCharacter(Ms now, Ms end, double seconds) {
  const CharacterSheet& sheet = scenario_.character;
  leaving_target_ = false;
  if (me_.dead && !me_.ghost) return;  // a body lies still

  // Turning and walking.
  if (me_.left != me_.right) {
    me_.facing = Turned(me_.facing, (me_.left ? 1.0 : -1.0) * kTurnDegreesPerSecond * seconds);
  }
  NoteMoving(now);
  const Point before = me_.pos;
  const Creature* target = TargetCreature();
  const bool living_target = HasLivingTarget();
  const double own = me_.shape >= 0 && scenario_.shapes[static_cast<std::size_t>(me_.shape)].speed > 0
                         ? scenario_.shapes[static_cast<std::size_t>(me_.shape)].speed
                         : sheet.speed;
  // Walks along her facing for `time` seconds, forward or back.
  const auto walk = [&](bool forward, double time) {
    const double speed = forward ? (me_.ghost ? sheet.ghost_speed : own) : -sheet.backward_speed;
    const Point next{me_.pos.x + me_.facing.x * speed * time, me_.pos.y + me_.facing.y * speed * time};
    if (!Blocked(me_.pos, next)) me_.pos = next;
  };
  if (me_.approaching) {
    if (target == nullptr || !LivingCreature(me_.target) || me_.ghost) {
      me_.approaching = false;
    } else if (Distance(me_.pos, target->pos) <= scenario_.world.approach_range) {
      me_.approaching = false;
    } else {
      me_.facing = Normalised({target->pos.x - me_.pos.x, target->pos.y - me_.pos.y});
      const Point from = me_.pos;
      me_.pos = MoveToward(me_.pos, target->pos, std::min(sheet.speed * seconds, me_.approach_left),
                           scenario_.world.approach_range);
      me_.approach_left -= Distance(from, me_.pos);
      if (me_.approach_left <= 0) me_.approaching = false;  // as far as one press walks
    }
  } else if (me_.forward != me_.backward) {
    walk(me_.forward, seconds);
  } else if (me_.coast_until > now) {
    walk(me_.coast_forward, static_cast<double>(std::min(me_.coast_until, end) - now) / 1000.0);
  }
  const Ms moving_since = me_.moving_since;  // she moved this frame: since then
  NoteMoving(end);
  if (me_.ghost) return;

  const bool moved = me_.pos.x != before.x || me_.pos.y != before.y;
  leaving_target_ = moved && living_target && Distance(me_.pos, target->pos) > Distance(before, target->pos);
  const bool combat = InCombat();
  if (moved || combat) {
    // Moving or a fight ends eating and drinking; moving ends a feigned death.
    me_.auras.erase(std::remove_if(me_.auras.begin(), me_.auras.end(),
                                   [moved](const Aura& a) {
                                     return a.kind == EffectKind::kEat || a.kind == EffectKind::kDrink ||
                                            (moved && a.kind == EffectKind::kFeign);
                                   }),
                    me_.auras.end());
  }
  const bool moved_long_enough = moving_since >= 0 && end - moving_since >= scenario_.world.moving_refusal;
  if (moved && moved_long_enough && me_.casting != nullptr && (me_.channel || me_.casting->cast > 0)) {
    const Spell& interrupted = *me_.casting;
    me_.casting = nullptr;
    // Listed with the refusals; to the witness of her deaths it is no new cast.
    Emit(EventKind::kCastRefused, now, interrupted.name, "interrupted by moving");
  }

  // Health and power come back, faster out of combat and while eating or
  // drinking. In a shape the shape's power follows its own rates (rage ebbs),
  // and her own power comes back aside at hers.
  const double own_rate = combat ? sheet.power_regen_in_combat : sheet.power_regen;
  double health_rate = combat ? sheet.health_regen_in_combat : sheet.health_regen;
  double power_rate = own_rate;
  if (me_.shape >= 0) {
    const ShapeKind& shape = scenario_.shapes[static_cast<std::size_t>(me_.shape)];
    power_rate = combat ? shape.power_regen_in_combat : shape.power_regen;
    me_.own_power = std::min<double>(sheet.power, me_.own_power + own_rate * seconds);
  }
  for (const Aura& a : me_.auras) {
    if (a.kind == EffectKind::kEat) health_rate += a.amount;
    if (a.kind == EffectKind::kDrink) power_rate += a.amount;
  }
  me_.health = std::min(me_.max_health, me_.health + health_rate * seconds);
  me_.power = std::clamp(me_.power + power_rate * seconds, 0.0, me_.max_power);

  StepCasting(now, end);
  StepAuras(me_, {UnitRef::kCharacter, 0}, end);
  StepSwing(end);

  // The repeating shot.
  if (me_.wand != nullptr && !me_.dead) {
    if (!LivingCreature(me_.wand_target) ||
        creatures_[static_cast<std::size_t>(me_.wand_target.index)].state == Creature::kEvading) {
      StopWand();
    } else {
      const Creature& c = creatures_[static_cast<std::size_t>(me_.wand_target.index)];
      for (const Effect& e : me_.wand->effects) {
        if (e.kind != EffectKind::kWand) continue;
        while (me_.wand != nullptr && me_.next_shot <= end) {
          const double d = Distance(me_.pos, c.pos);
          if (d > me_.wand->range) {
            StopWand();
            break;
          }
          // Too close, the shot waits.
          if (d >= me_.wand->min_range) Damage(me_.wand_target, e.amount, {UnitRef::kCharacter, 0}, me_.next_shot);
          me_.next_shot += e.every;
        }
      }
    }
  }
}

// Pays out the ticks due by `end`, then drops the auras that have run out. Ticks come first and
// one falling exactly on the end time counts: every 3000 from 3000 with `ends` 12000 makes four
// ticks. Auras with `every` 0 have no ticks and only expire.
void World::StepAuras(Body& body, UnitRef who, Ms end) {
  for (std::size_t i = 0; i < body.auras.size(); ++i) {
    Aura& a = body.auras[i];
    if (a.every <= 0) continue;
    while (a.next_tick <= end && (a.ends == 0 || a.next_tick <= a.ends)) {
      const Ms at = a.next_tick;
      // Moved on before Damage is called, since a killing tick clears the list and `a` with it.
      a.next_tick += a.every;
      if (a.kind == EffectKind::kDot) {
        const double amount = a.amount;
        Damage(who, amount, {UnitRef::kCharacter, 0}, at);
        if (i >= body.auras.size()) return;  // the holder died and lost its auras
      } else if (a.kind == EffectKind::kPetHeal || a.kind == EffectKind::kHot) {
        body.health = std::min(body.max_health, body.health + a.amount);
      }
    }
  }
  // A feeding that has run its time makes the pet happier.
  if (who.kind == UnitRef::kPet) {
    // Has to run before the erase below, which removes the finished feeding. Happiness stops at 3.
    for (const Aura& a : body.auras) {
      if (a.kind == EffectKind::kFeed && a.ends <= end) pet_.happiness = std::min(3, pet_.happiness + Whole(a.amount));
    }
  }
  body.auras.erase(std::remove_if(body.auras.begin(), body.auras.end(),
                                  [end](const Aura& a) { return a.ends != 0 && a.ends <= end; }),
                   body.auras.end());
}

void World::Damage(UnitRef victim, double amount, UnitRef source, Ms now) {
  if (victim.kind == UnitRef::kCreature) {
    Creature& c = creatures_[static_cast<std::size_t>(victim.index)];
    if (c.state == Creature::kDead || c.state == Creature::kGone || c.state == Creature::kEvading) return;
    if (source.kind == UnitRef::kCharacter || source.kind == UnitRef::kPet || source.kind == UnitRef::kMember) {
      c.tagged = true;
    }
    c.health -= amount;
    if (amount > 0) {
      EmitHit(victim, source, amount, now);
      if (source.kind == UnitRef::kCharacter && me_.shape >= 0) {
        GainShapePower(scenario_.shapes[static_cast<std::size_t>(me_.shape)].power_per_hit_dealt);
      }
    }
    if (c.health <= 0) {
      Kill(victim.index, now);
      return;
    }
    if (c.state == Creature::kIdle) Engage(c, source, now);
    return;
  }
  if (victim.kind == UnitRef::kCharacter) {
    if (me_.dead) return;
    for (Aura& a : me_.auras) {
      if (a.kind != EffectKind::kShield || amount <= 0) continue;
      const double absorbed = std::min(a.amount, amount);
      a.amount -= absorbed;
      amount -= absorbed;
    }
    me_.auras.erase(std::remove_if(me_.auras.begin(), me_.auras.end(),
                                   [](const Aura& a) { return a.kind == EffectKind::kShield && a.amount <= 0; }),
                    me_.auras.end());
    if (me_.shape >= 0 && amount > 0) {
      const ShapeKind& shape = scenario_.shapes[static_cast<std::size_t>(me_.shape)];
      amount *= shape.damage_taken;
      GainShapePower(shape.power_per_hit_taken);
    }
    me_.health -= amount;
    if (source.kind == UnitRef::kCreature) witness_.Struck(now, NameOf(source), amount, HasLivingTarget());
    EmitHit(victim, source, amount, now);
    if (me_.health <= 0) Die(now);
    return;
  }
  if (victim.kind == UnitRef::kPet && pet_.present) {
    pet_.health -= amount;
    EmitHit(victim, source, amount, now);
    if (pet_.health <= 0) {
      pet_.present = false;
      pet_.health = 0;
      pet_.target = -1;
      pet_.auras.clear();
    }
  }
}

void World::EmitHit(UnitRef victim, UnitRef source, double amount, Ms now) {
  Event e;
  e.t = now;
  e.kind = EventKind::kHit;
  e.target = NameOf(victim);
  e.by = NameOf(source);
  e.what = e.target.name;
  e.detail = e.by.name;
  e.amount = amount;
  e.at = me_.pos;
  events_.OnEvent(e);
}

void World::EmitTargeted(Named from, Named to, const char* why, Ms now) {
  Event e;
  e.t = now;
  e.kind = EventKind::kTargeted;
  e.from = std::move(from);
  e.target = std::move(to);
  e.detail = why;
  e.at = me_.pos;
  events_.OnEvent(e);
}

void World::SetTarget(UnitRef to, const char* why, Ms now) {
  if (to == me_.target) return;
  Named from = NameOf(me_.target);
  me_.target = to;
  EmitTargeted(std::move(from), NameOf(to), why, now);
}

void World::Kill(int index, Ms now) {
  Creature& c = creatures_[static_cast<std::size_t>(index)];
  // Her target stays on the corpse; she has no living one now.
  if (me_.target == UnitRef{UnitRef::kCreature, index}) {
    EmitTargeted(NameOf(me_.target), {c.name, c.id, true}, "died", now);
  }
  c.state = Creature::kDead;
  c.health = 0;
  c.auras.clear();
  c.victim = {};
  c.corpse_until = now + scenario_.world.corpse_time;
  c.respawn_at = now + scenario_.creatures[static_cast<std::size_t>(c.kind)].respawn;
  const UnitRef who{UnitRef::kCreature, index};
  if (me_.casting != nullptr && me_.cast_target == who) {
    // A soul drained at the moment of death fills a shard.
    for (const Effect& e : me_.casting->effects) {
      if (me_.channel && e.kind == EffectKind::kShardOnKill) {
        int& shards = me_.items[static_cast<int>(Item::kSoulShard)];
        shards = std::min(shards + 1, scenario_.radix - 1);  // one digit on the inventory line
      }
    }
    me_.casting = nullptr;
  }
  if (me_.wand_target == who) StopWand();
  if (me_.combo_target == who) me_.combo = 0;
  for (Member& m : members_) {
    if (m.target == index) m.target = -1;
  }
  if (pet_.target == index) pet_.target = -1;
  if (c.tagged) {
    Event e;
    e.t = now;
    e.kind = EventKind::kKill;
    e.what = c.name;
    e.at = c.pos;  // where it fell
    events_.OnEvent(e);
  }
}

void World::Die(Ms now) {
  me_.dead = true;
  me_.health = 0;
  me_.corpse = me_.pos;
  me_.casting = nullptr;
  me_.approaching = false;
  me_.coast_until = 0;
  LeaveShape();
  me_.auras.clear();
  me_.loot_corpse = -1;
  me_.loot_open = false;
  me_.swing = nullptr;
  me_.combo = 0;
  StopWand();
  // The pet goes with its master, and the creatures give up the fight.
  pet_.present = false;
  pet_.target = -1;
  pet_.auras.clear();
  for (Creature& c : creatures_) {
    if (c.state == Creature::kEngaged) Evade(c);
  }
  // Why she died, from what the world saw of her last seconds.
  auto evidence = std::make_shared<DeathEvidence>(witness_.Judge(now, combat_.has_rules, HasLivingTarget()));
  Event e;
  e.t = now;
  e.kind = EventKind::kDeath;
  e.what = me_.name;
  e.detail = DeathCauseName(evidence->cause);
  e.at = me_.pos;
  e.death = std::move(evidence);
  events_.OnEvent(e);
}

void World::SetKey(Key key, bool down, Ms now) {
  const bool walking = me_.forward != me_.backward, forward = me_.forward;
  switch (key) {
    case Key::kForward: me_.forward = down; break;
    case Key::kBackward: me_.backward = down; break;
    case Key::kLeft: me_.left = down; break;
    case Key::kRight: me_.right = down; break;
  }
  if (key == Key::kForward || key == Key::kBackward) {
    if (down) {
      me_.approaching = false;  // a movement key pressed takes the walk back from the approach
      me_.coast_until = 0;
    } else if (walking && me_.forward == me_.backward) {
      // Released, she stops only after the game's delay.
      me_.coast_until = now + scenario_.world.stop_delay;
      me_.coast_forward = forward;
    }
  }
  NoteMoving(now);
}

void World::Jump() {
  // A jump leaves the character where she stands: walls are too high to jump.
}

void World::TargetNearest(Ms now) {
  if (me_.dead) return;
  int best = -1;
  double best_distance = 0;
  for (std::size_t i = 0; i < creatures_.size(); ++i) {
    const Creature& c = creatures_[i];
    if (c.state != Creature::kIdle && c.state != Creature::kEngaged) continue;
    const double d = Distance(me_.pos, c.pos);
    if (d > scenario_.world.tab_range) continue;
    if (!InFront(me_.pos, me_.facing, c.pos, scenario_.world.front_arc)) continue;
    if (Blocked(me_.pos, c.pos)) continue;  // out of sight behind a wall
    if (best < 0 || d < best_distance) {
      best = static_cast<int>(i);
      best_distance = d;
    }
  }
  if (best >= 0) SetTarget({UnitRef::kCreature, best}, "target key", now);
}

void World::ClearTarget(Ms now) { SetTarget({}, "clear key", now); }

void World::TargetMember(int position, Ms now) {
  if (me_.dead || position < 1 || position > static_cast<int>(members_.size())) return;
  SetTarget({UnitRef::kMember, position - 1}, "party frame", now);
}

void World::TargetSelf(Ms now) {
  if (!me_.dead) SetTarget({UnitRef::kCharacter, 0}, "own frame", now);
}

void World::ClickDialog(Ms now) {
  if (me_.dead && !me_.ghost) {
    me_.ghost = true;
    me_.pos = scenario_.world.graveyard;
    me_.health = 1;
    SetTarget({}, "released", now);
    me_.forward = me_.backward = false;
    NoteMoving(now);
    me_.Put({scenario_.world.ghost_aura, false, 0});
    Emit(EventKind::kRelease, now, me_.name);
    return;
  }
  if (me_.ghost && Distance(me_.pos, me_.corpse) <= scenario_.world.rez_range) {
    me_.dead = me_.ghost = false;
    me_.auras.clear();
    me_.health = me_.max_health * scenario_.world.rez_fraction;
    me_.power = me_.max_power * scenario_.world.rez_fraction;
    Emit(EventKind::kResurrection, now, me_.name);
  }
}

void World::PetAttack() {
  if (!pet_.present || me_.dead) return;
  if (me_.target.kind == UnitRef::kCreature && LivingCreature(me_.target) &&
      creatures_[static_cast<std::size_t>(me_.target.index)].state != Creature::kEvading) {
    pet_.target = me_.target.index;
  }
}

void World::Approach(Ms now) {
  if (me_.dead || me_.ghost) return;
  if (!LivingCreature(me_.target)) return;
  me_.approaching = true;
  const double limit = scenario_.world.approach_distance;
  me_.approach_left = limit > 0 ? limit : std::numeric_limits<double>::infinity();
  NoteMoving(now);
}

// First of three steps: this picks the corpse, StepLoot opens the window after loot_delay, and
// LootClick takes the item. While one loot is pending, further presses are ignored.
void World::LootKey(Ms now) {
  if (me_.dead || me_.loot_open || me_.loot_corpse >= 0) return;
  // The target's corpse first, else the nearest one she may loot.
  int best = -1;
  double best_distance = 0;
  for (std::size_t i = 0; i < creatures_.size(); ++i) {
    const Creature& c = creatures_[i];
    if (c.state != Creature::kDead || !c.tagged || c.looted) continue;
    const double d = Distance(me_.pos, c.pos);
    if (d > scenario_.world.loot_range) continue;
    const bool is_target = me_.target == UnitRef{UnitRef::kCreature, static_cast<int>(i)};
    if (best < 0 || is_target || d < best_distance) {
      best = static_cast<int>(i);
      // No real distance is below -1, so once the target's corpse is chosen no later one replaces
      // it.
      best_distance = is_target ? -1 : d;
    }
  }
  if (best < 0) return;
  me_.loot_corpse = best;
  me_.loot_at = now + scenario_.world.loot_delay;
}

void World::StepLoot(Ms end) {
  if (me_.loot_corpse < 0) return;
  const Creature& c = creatures_[static_cast<std::size_t>(me_.loot_corpse)];
  // Checked each step, so walking off, dying or the corpse fading closes the window or cancels the
  // wait for it.
  if (me_.dead || c.state != Creature::kDead || c.looted ||
      Distance(me_.pos, c.pos) > scenario_.world.loot_range) {
    me_.loot_corpse = -1;
    me_.loot_open = false;
    return;
  }
  if (!me_.loot_open && end >= me_.loot_at) me_.loot_open = true;
}

void World::LootClick(int32_t x, int32_t y, Ms now) {
  if (!me_.loot_open) return;
  const Point item = scenario_.world.loot_point;
  // The tolerance applies to each axis, which makes a square: with the item at x 400, clicks from
  // 388 to 412 count.
  if (std::abs(x - Whole(item.x)) > kLootClickTolerance || std::abs(y - Whole(item.y)) > kLootClickTolerance) {
    return;
  }
  Creature& c = creatures_[static_cast<std::size_t>(me_.loot_corpse)];
  c.looted = true;
  // The minimum only ever shortens the time: with corpse_until 10000, looting at 5000 brings it to
  // 8000, and looting at 8000 leaves it at 10000.
  c.corpse_until = std::min(c.corpse_until, now + 3000);  // a looted corpse soon fades
  me_.loot_open = false;
  me_.loot_corpse = -1;
  Emit(EventKind::kLoot, now, c.name);
}

}  // namespace pellam::sim
