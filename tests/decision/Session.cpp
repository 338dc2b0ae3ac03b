/*
 * Plays the host's part against a started library: it encodes texts and records as lines, feeds
 * them in, and asks for orders through the export. The constructor sends the texts first, since
 * later records name creatures, class, race and zone by text index. Tests then send a profile,
 * statuses and auras before calling Ordre.
 */
#include "decision/Session.h"

#include "decision/Scene.h"
#include "host/Exports.h"
#include "support/Cp1252.h"

namespace pellam::testing {

Session::Session(std::string_view cls) : class_name(cls) {
  // Written before the start, so that the spells are there when the engine comes up.
  t.dir.Write("ManaCooldowns.txt", SpellFile());
  t.Start();
  Text(kMe, "Moi");
  Text(kBoar, "Sanglier");
  Text(kPet, "Familier");
  Text(kNoTarget, "PasDeCible");
  Text(kClass, class_name);
  Text(kRace, "Tauren");
  Text(kZone, "Durotar");
  Text(kGhost, "Fantôme"_w);
}

void Session::Text(int32_t index, std::string_view bytes) {
  for (const encoder::StringChunk& chunk : encoder::ChunksOf(index, std::string(bytes))) Send(chunk);
}

void Session::Profile(int32_t is_dead) {
  encoder::PlayerProfile p;
  p.id = kMe;
  p.class_text = kClass;
  p.race_text = kRace;
  p.level = 60;
  p.max_hp = 1000;
  p.power_kind = 0;
  p.max_power = 1000;
  p.zone_text = kZone;
  p.is_dead = is_dead;
  Send(p);
}

// Returns a copy: change the fields a case needs, then pass it to Status.
encoder::PlayerStatus Session::BaseStatus() const {
  encoder::PlayerStatus s;
  s.id = kMe;
  s.hp = 1000;
  s.power = 1000;
  s.flag_a = 1;
  s.x = 4000;
  s.y = 4000;
  s.target_id = kBoar;
  return s;
}

void Session::Status(encoder::PlayerStatus status) { Send(status); }

void Session::Target(int32_t hp, int32_t max_hp, int32_t id) {
  encoder::TargetStatus s;
  s.id = id;
  s.hp = hp;
  s.max_hp = max_hp;
  Send(s);
}

void Session::PetRecord(int32_t hp, int32_t max_hp, int32_t id) {
  encoder::PetStatus s;
  s.id = id;
  s.hp = hp;
  s.max_hp = max_hp;
  s.power = 100;
  s.max_power = 100;
  s.happiness = 3;
  Send(s);
}

void Session::Auras(int32_t id, std::vector<int32_t> buffs, std::vector<int32_t> debuffs) {
  encoder::Auras a;
  a.id = id;
  for (int32_t b : buffs) a.buffs.push_back({b, 0});
  for (int32_t d : debuffs) a.debuffs.push_back({d, 0});
  Send(a);
}

std::string Session::Ordre(double ms) {
  // The clock moves before the export runs, so the decision sees the new time.
  t.platform.AdvanceMs(ms);
  return boundary::Ordre(t.e());
}

// Goes through the library's own framing, so tests can spell out the bare order.
std::string Framed(std::string_view order) { return boundary::FrameOrder(std::string(order)); }

}  // namespace pellam::testing
