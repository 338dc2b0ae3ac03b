#include "sim/Timeline.h"

#include <cmath>

#include "pellam/Cp1252Text.h"
#include "pellam/Json.h"
#include "sim/Report.h"
#include "sim/world/DeathCauses.h"

namespace pellam::sim {
namespace {

// Rounds down, so 99.9 health reads as 99 and 0.4 as 0; a negative value moves away from zero,
// -0.5 to -1.
int64_t WholeValue(double v) { return static_cast<int64_t>(std::floor(v)); }

cli::Json At(Point p) { return cli::Json::array({Tenths(p.x), Tenths(p.y)}); }

std::string Utf8(const std::string& cp1252) { return cli::Cp1252ToUtf8Text(cp1252); }

const char* KindName(EventKind kind) {
  switch (kind) {
    case EventKind::kOrder: return "order";
    case EventKind::kUnreadableOrder: return "unreadable_order";
    case EventKind::kCast: return "cast";
    case EventKind::kCastRefused: return "refused";
    case EventKind::kHit: return "hit";
    case EventKind::kFight: return "fight";
    case EventKind::kKill: return "kill";
    case EventKind::kLoot: return "loot";
    case EventKind::kDeath: return "death";
    case EventKind::kRelease: return "release";
    case EventKind::kResurrection: return "resurrection";
    case EventKind::kStuckRecovery: return "stuck_recovery";
    case EventKind::kPosition: return "position";
    case EventKind::kMessageBox: return "message_box";
    case EventKind::kSpawn: return "spawn";
    case EventKind::kTargeted: return "targeted";
  }
  return "";
}

// A body by its name and id ("target", "target_id"), and "target_dead" for a
// corpse; nothing for nobody.
void PutNamed(cli::Json& j, const std::string& key, const Named& who) {
  if (who.name.empty()) return;
  j[key] = Utf8(who.name);
  j[key + "_id"] = who.id;
  if (who.dead) j[key + "_dead"] = true;
}

// What shows the cause of a death: her last casts and refusals, and who struck her.
cli::Json EvidenceJson(const DeathEvidence& d) {
  cli::Json casts = cli::Json::array();
  for (const DeathEvidence::Attempt& a : d.casts) {
    cli::Json c;
    c["t_ms"] = a.t;
    c["spell"] = Utf8(a.spell);
    if (!a.refused.empty()) c["refused"] = a.refused;
    casts.push_back(std::move(c));
  }
  cli::Json struck = cli::Json::array();
  for (const DeathEvidence::Striker& s : d.struck_by) {
    cli::Json by;
    by["name"] = Utf8(s.who.name);
    by["id"] = s.who.id;
    by["blows"] = s.blows;
    by["damage"] = Tenths(s.damage);
    struck.push_back(std::move(by));
  }
  cli::Json j;
  j["casts"] = std::move(casts);
  j["struck_by"] = std::move(struck);
  return j;
}

}  // namespace

const char* PowerKindName(int kind) {
  static const char* const kNames[] = {"mana", "rage", "focus", "energy"};
  // A kind outside 0 to 3 reads as mana, which keeps the index inside the array.
  return kind >= 0 && kind < 4 ? kNames[kind] : "mana";
}

std::string TimelineLine(const Event& e) {
  cli::Json j;
  j["t_ms"] = e.t;
  j["event"] = KindName(e.kind);
  switch (e.kind) {
    case EventKind::kOrder:
    case EventKind::kUnreadableOrder:
      j["order"] = Utf8(e.what);
      PutNamed(j, "target", e.target);
      break;
    case EventKind::kCast:
      j["spell"] = Utf8(e.what);
      j["cost"] = WholeValue(e.amount);
      break;
    case EventKind::kCastRefused:
      j["spell"] = Utf8(e.what);
      j["why"] = e.detail;
      break;
    case EventKind::kHit:
      PutNamed(j, "target", e.target);
      PutNamed(j, "by", e.by);
      j["amount"] = Tenths(e.amount);
      break;
    case EventKind::kFight:
      PutNamed(j, "enemy", e.target);
      j["at"] = At(e.at);
      break;
    case EventKind::kTargeted:
      PutNamed(j, "from", e.from);
      PutNamed(j, "to", e.target);
      j["why"] = e.detail;
      break;
    case EventKind::kKill:
    case EventKind::kSpawn:
      j["creature"] = Utf8(e.what);
      j["at"] = At(e.at);
      break;
    case EventKind::kLoot: j["creature"] = Utf8(e.what); break;
    case EventKind::kStuckRecovery: j["at"] = At(e.at); break;
    case EventKind::kDeath:
    case EventKind::kRelease:
    case EventKind::kResurrection:
      j["x"] = Tenths(e.at.x);
      j["y"] = Tenths(e.at.y);
      j["dead"] = e.kind != EventKind::kResurrection;
      j["ghost"] = e.kind == EventKind::kRelease;
      if (e.death) {
        j["cause"] = DeathCauseName(e.death->cause);
        j["evidence"] = EvidenceJson(*e.death);
      }
      break;
    case EventKind::kPosition: {
      const Vitals& v = e.vitals;
      j["x"] = Tenths(e.at.x);
      j["y"] = Tenths(e.at.y);
      j["health"] = WholeValue(v.health);
      j["max_health"] = WholeValue(v.max_health);
      j["power"] = WholeValue(v.power);
      j["max_power"] = WholeValue(v.max_power);
      j["power_kind"] = PowerKindName(v.power_kind);
      j["combat"] = v.combat;
      j["dead"] = v.dead;
      j["ghost"] = v.ghost;
      PutNamed(j, "target", e.target);
      break;
    }
    case EventKind::kMessageBox: j["text"] = Utf8(e.what); break;
  }
  return cli::DumpLine(j);
}

}  // namespace pellam::sim
