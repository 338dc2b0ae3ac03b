// The scenario file: sections of `field = value` lines.
//
//   # a comment, to the end of the line
//   [world]
//   zone = Durotar
//   [creature Sanglier tacheté]
//   health = 70
//   spawn = 4075 4040 70 4
//
// Section headers name the section's kind and, for creatures, pets and
// spells, the name. Every fault names the file, the line and the field.
// docs/formats/scenarios.md lists every section and field.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"
#include "platform/Platform.h"
#include "sim/scenario/Scenario.h"
#include "sim/scenario/ScenarioError.h"

namespace pellam::sim {
namespace {

namespace fs = std::filesystem;

struct Field {
  std::string key;
  std::string value;
  int line = 0;
  bool used = false;
};

struct Section {
  std::string kind;  // "world", "creature", ...
  std::string name;  // the rest of the header, UTF-8
  int line = 0;
  std::vector<Field> fields;
};

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::optional<int64_t> ParseInteger(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Sections and their fields, before any value is read.
std::vector<Section> SplitSections(const std::string& text, const std::string& file) {
  std::vector<Section> sections;
  const std::vector<std::string> lines = SplitLines(text);
  // A Windows-1252, Latin-1 or UTF-16 file is named as such, once, rather than text by text.
  if (cli::LooksLikeUtf16(lines)) throw ScenarioError(file, 0, "", "this file looks like UTF-16 (save it as UTF-8)");
  if (const auto bad = cli::FirstNotUtf8(lines)) throw ScenarioError(file, bad->line, "", cli::NotUtf8Message(*bad));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::string line = lines[i];
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() != ']') throw ScenarioError(file, number, "", "a section header ends with ']'");
      const std::string inner = Trim(line.substr(1, line.size() - 2));
      const auto space = inner.find_first_of(" \t");
      Section s;
      s.kind = inner.substr(0, space);
      s.name = space == std::string::npos ? "" : Trim(inner.substr(space));
      s.line = number;
      sections.push_back(std::move(s));
      continue;
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos) {
      throw ScenarioError(file, number, "", "expected 'field = value' or a [section] header");
    }
    if (sections.empty()) throw ScenarioError(file, number, "", "a field before the first [section]");
    Field f;
    f.key = Trim(line.substr(0, equals));
    f.value = Trim(line.substr(equals + 1));
    f.line = number;
    if (f.key.empty()) throw ScenarioError(file, number, "", "a field needs a name before '='");
    sections.back().fields.push_back(std::move(f));
  }
  return sections;
}

// A game text: UTF-8 in the file (\xHH for a raw byte), Windows-1252 for the
// library; nullopt with `why` for a text that cannot be one, in a field or a
// section's name alike.
std::optional<std::string> GameText(const std::string& text, std::string* why) {
  if (const std::string bad = cli::FindBadByteEscape(text); !bad.empty()) {
    *why = "'" + bad + "' is no byte escape (\\xHH, two hex digits)";
    return std::nullopt;
  }
  auto cp = cli::Utf8ToCp1252(cli::ExpandByteEscapes(text));
  if (!cp) *why = "'" + text + "' has a character that Windows-1252 lacks";
  else if (cp->empty()) *why = "needs a text";
  else if (cp->find('\0') != std::string::npos) *why = "a game text cannot hold a NUL byte";
  // The add-on's save file quotes its texts.
  else if (cp->find('"') != std::string::npos) *why = "a game text cannot hold a double quote";
  else return cp;
  return std::nullopt;
}

// Reads the fields of one section; any field left unread is unknown.
class Fields {
 public:
  Fields(Section& section, const std::string& file) : section_(section), file_(file) {}

  [[noreturn]] void Fail(const Field& f, const std::string& message) const {
    throw ScenarioError(file_, f.line, f.key, message);
  }
  [[noreturn]] void FailSection(const std::string& message) const {
    throw ScenarioError(file_, section_.line, "", message);
  }

  // All values of a field (a field that may repeat).
  std::vector<Field*> All(const std::string& key) {
    std::vector<Field*> out;
    for (Field& f : section_.fields) {
      if (f.key == key) {
        f.used = true;
        out.push_back(&f);
      }
    }
    return out;
  }
  // The one value of a field, nullptr when it is not given.
  Field* One(const std::string& key) {
    const auto all = All(key);
    if (all.size() > 1) Fail(*all[1], "given twice (first on line " + std::to_string(all[0]->line) + ")");
    return all.empty() ? nullptr : all[0];
  }
  Field& Required(const std::string& key) {
    Field* f = One(key);
    if (f == nullptr) FailSection("[" + section_.kind + "] needs the field '" + key + "'");
    return *f;
  }

  // Every field, all read: for a section whose field names are its data ([files], [bindings]).
  std::vector<Field>& Every() {
    for (Field& f : section_.fields) f.used = true;
    return section_.fields;
  }

  void CheckAllRead() const {
    for (const Field& f : section_.fields) {
      if (!f.used) Fail(f, "no such field in [" + section_.kind + "]");
    }
  }

  int64_t Integer(const Field& f, int64_t min, int64_t max) const {
    const auto v = ParseInteger(f.value);
    if (!v) Fail(f, "'" + f.value + "' is not a whole number");
    if (*v < min || *v > max) {
      Fail(f, f.value + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    }
    return *v;
  }
  double Decimal(const Field& f, const std::string& text, double min, double max) const {
    const auto v = ParseDecimal(text);
    if (!v) Fail(f, "'" + text + "' is not a number");
    if (!(*v >= min && *v <= max)) Fail(f, text + " is out of range");
    return *v;
  }
  Ms Duration(const Field& f, const std::string& text) const {
    const auto v = ParseDuration(text);
    if (!v) Fail(f, "'" + text + "' is not a duration (give a unit: 2.5s, 1500ms, 30m, 1h)");
    return *v;
  }
  Point PointOf(const Field& f) const {
    const auto w = Words(f.value);
    if (w.size() != 2) Fail(f, "expected two numbers, x and y");
    return {Decimal(f, w[0], -1e9, 1e9), Decimal(f, w[1], -1e9, 1e9)};
  }
  bool Flag(const Field& f) const {
    static const std::set<std::string> kYes = {"yes", "true", "on", "1"};
    static const std::set<std::string> kNo = {"no", "false", "off", "0"};
    if (kYes.count(f.value) != 0) return true;
    if (kNo.count(f.value) != 0) return false;
    Fail(f, "'" + f.value + "' is not yes or no");
  }
  std::string Text(const Field& f, const std::string& text) const {
    std::string why;
    const auto cp = GameText(text, &why);
    if (!cp) Fail(f, why);
    return *cp;
  }

  int64_t IntegerOr(const std::string& key, int64_t fallback, int64_t min, int64_t max) {
    const Field* f = One(key);
    return f ? Integer(*f, min, max) : fallback;
  }
  double DecimalOr(const std::string& key, double fallback, double min, double max) {
    const Field* f = One(key);
    return f ? Decimal(*f, f->value, min, max) : fallback;
  }
  Ms DurationOr(const std::string& key, Ms fallback) {
    const Field* f = One(key);
    return f ? Duration(*f, f->value) : fallback;
  }
  // A pair "OUT IN" of rates, the second optional.
  std::pair<double, double> Rates(const std::string& key, double min = 0,
                                  const char* meaning = "out of combat, in combat") {
    const Field* f = One(key);
    if (f == nullptr) return {0, 0};
    const auto w = Words(f->value);
    if (w.empty() || w.size() > 2) Fail(*f, std::string("expected one or two numbers: ") + meaning);
    const double first = Decimal(*f, w[0], min, 1e6);
    return {first, w.size() == 2 ? Decimal(*f, w[1], min, 1e6) : 0.0};
  }

  const Section& section() const { return section_; }
  const std::string& file() const { return file_; }

 private:
  Section& section_;
  const std::string& file_;
};

std::optional<Item> ItemNamed(const std::string& word) {
  if (word == "soul_shard") return Item::kSoulShard;
  if (word == "healthstone") return Item::kHealthstone;
  if (word == "mana_gem") return Item::kManaGem;
  if (word == "food") return Item::kFood;
  if (word == "water") return Item::kWater;
  return std::nullopt;
}

// What each effect kind takes: how many numbers, whether it needs `every`
// and `for`, and the aura it shows when none is named.
struct EffectRule {
  const char* word;
  EffectKind kind;
  int numbers;
  bool every;
  bool duration;
  bool on;           // takes `on self|target|pet`
  bool item;         // takes `item NAME`
  const char* aura;  // default aura: nullptr none, "" the spell's name
};

constexpr EffectRule kEffectRules[] = {
    {"damage", EffectKind::kDamage, 1, false, false, false, false, nullptr},
    {"dot", EffectKind::kDot, 1, true, true, false, false, ""},
    {"drain", EffectKind::kDrain, 1, true, false, false, false, nullptr},
    {"drain_power", EffectKind::kDrainPower, 1, true, false, false, false, nullptr},
    {"heal", EffectKind::kHeal, 1, false, false, false, false, nullptr},
    {"transfer", EffectKind::kTransfer, 1, true, false, false, false, nullptr},
    {"pet_heal", EffectKind::kPetHeal, 1, true, true, false, false, ""},
    {"shield", EffectKind::kShield, 1, false, true, false, false, ""},
    {"aura", EffectKind::kAura, 0, false, true, true, false, ""},
    {"summon", EffectKind::kSummon, 0, false, false, false, false, nullptr},
    {"drink", EffectKind::kDrink, 1, false, true, false, false, "Boisson"},
    {"eat", EffectKind::kEat, 1, false, true, false, false, "Nourriture"},
    {"wand", EffectKind::kWand, 1, true, false, false, false, nullptr},
    {"fear", EffectKind::kFear, 0, false, true, false, false, ""},
    {"lifetap", EffectKind::kLifeTap, 2, false, false, false, false, nullptr},
    {"assist", EffectKind::kAssist, 0, false, false, false, false, nullptr},
    {"soul_shard_on_kill", EffectKind::kShardOnKill, 0, false, false, false, false, nullptr},
    {"create", EffectKind::kCreate, 1, false, false, false, true, nullptr},
    {"none", EffectKind::kNone, 0, false, false, false, false, nullptr},
    {"hot", EffectKind::kHot, 1, true, true, false, false, ""},
    {"power", EffectKind::kPower, 1, false, false, false, false, nullptr},
    {"shape", EffectKind::kShape, 0, false, false, false, false, ""},
    {"combo", EffectKind::kCombo, 1, false, false, false, false, nullptr},
    {"finisher", EffectKind::kFinisher, 1, false, false, false, false, nullptr},
    {"attack", EffectKind::kAttack, 1, true, false, false, false, nullptr},
    {"stun", EffectKind::kStun, 0, false, true, false, false, ""},
    {"feign", EffectKind::kFeign, 0, false, true, false, false, ""},
    {"feed", EffectKind::kFeed, 1, false, true, false, false, ""},
    {"interrupt", EffectKind::kInterrupt, 0, false, false, false, false, nullptr},
};

class ScenarioReader {
 public:
  ScenarioReader(std::string file, std::string base_dir) : file_(std::move(file)), base_(std::move(base_dir)) {}

  Scenario Read(std::string_view text) {
    scenario_.file = file_;
    text = cli::WithoutByteOrderMark(text);
    std::vector<Section> sections = SplitSections(std::string(text), file_);
    // The radix bounds the other sections' numbers: [scenario] is read first, wherever it stands.
    std::stable_partition(sections.begin(), sections.end(), [](const Section& s) { return s.kind == "scenario"; });
    std::set<std::string> once_seen;
    for (Section& s : sections) {
      static const std::set<std::string> kOnce = {"scenario", "files", "world", "character", "pet"};
      if (kOnce.count(s.kind) != 0 && !once_seen.insert(s.kind).second) {
        throw ScenarioError(file_, s.line, "", "a second [" + s.kind + "] section");
      }
      // One bar of bindings for her own shape, one for each other.
      if (s.kind == "bindings" && !once_seen.insert("bindings " + s.name).second) {
        throw ScenarioError(file_, s.line, "",
                            "a second [" + s.kind + (s.name.empty() ? "" : " " + s.name) + "] section");
      }
      using Reader = void (ScenarioReader::*)(Fields&);
      static const std::pair<const char*, Reader> kSections[] = {
          {"scenario", &ScenarioReader::ReadScenario}, {"files", &ScenarioReader::ReadFiles},
          {"world", &ScenarioReader::ReadWorld},       {"character", &ScenarioReader::ReadCharacter},
          {"pet", &ScenarioReader::ReadPet},           {"creature", &ScenarioReader::ReadCreature},
          {"spell", &ScenarioReader::ReadSpell},       {"bindings", &ScenarioReader::ReadBindings},
          {"member", &ScenarioReader::ReadMember},     {"shape", &ScenarioReader::ReadShape},
      };
      Reader read = nullptr;
      std::string kinds;
      for (const auto& [kind, reader] : kSections) {
        if (s.kind == kind) read = reader;
        kinds += std::string(kinds.empty() ? "" : ", ") + kind;
      }
      if (read == nullptr) {
        throw ScenarioError(file_, s.line, "", "unknown section [" + s.kind + "]; sections are " + kinds);
      }
      Fields f(s, file_);
      (this->*read)(f);
      f.CheckAllRead();
    }
    for (const char* needed : {"world", "character"}) {
      if (once_seen.count(needed) == 0) {
        throw ScenarioError(file_, 1, "", std::string("the scenario needs a [") + needed + "] section");
      }
    }
    if (scenario_.files.count("ManaCooldowns.txt") == 0) {
      throw ScenarioError(file_, files_line_ ? files_line_ : 1, "",
                          "[files] must give ManaCooldowns.txt, the spell costs the library reads");
    }
    CheckSpells();
    scenario_.item_cap = scenario_.radix - 1;  // one digit on the inventory line
    return std::move(scenario_);
  }

 private:
  void ReadScenario(Fields& f) {
    if (const Field* t = f.One("title")) scenario_.title = t->value;
    scenario_.seed = static_cast<uint64_t>(f.IntegerOr("seed", 1, 0, static_cast<int64_t>(kLargestSeed)));
    scenario_.duration = f.DurationOr("duration", scenario_.duration);
    if (scenario_.duration <= 0) f.FailSection("the duration must be above 0");
    scenario_.radix = static_cast<int32_t>(f.IntegerOr("radix", 86, 2, 86));
  }

  void ReadFiles(Fields& f) {
    files_line_ = f.section().line;
    for (const Field& field : f.Every()) {
      // The library joins these names to its TraceRep: plain names only.
      if (field.key.find_first_of(std::string_view("/\\:\0", 4)) != std::string::npos || field.key == "." ||
          field.key == "..") {
        f.Fail(field, "the name the library reads must be a plain file name");
      }
      // The system reads a path only up to a NUL: another file.
      if (field.value.find('\0') != std::string::npos) f.Fail(field, "a path cannot hold a NUL byte");
      const std::string path = cli::NameOf(cli::PathOf(base_) / cli::PathOf(field.value));
      std::string reason;
      const auto bytes = cli::ReadFileBytes(path, &reason);
      if (!bytes) f.Fail(field, cli::CannotRead(path, reason));
      scenario_.files[field.key] = *bytes;
    }
  }

  void ReadWorld(Fields& f) {
    WorldRules& w = scenario_.world;
    w.line = f.section().line;
    const Field& zone = f.Required("zone");
    w.zone = f.Text(zone, zone.value);
    const Field& graveyard = f.Required("graveyard");
    w.graveyard = f.PointOf(graveyard);
    CheckPosition(f, graveyard, w.graveyard, "the graveyard");
    const Field* ghost = f.One("ghost_aura");
    w.ghost_aura = ghost ? f.Text(*ghost, ghost->value) : cli::Utf8ToCp1252("Fantôme").value();
    w.tab_range = f.DecimalOr("tab_range", 100, 0, 1e6);
    w.front_arc = f.DecimalOr("front_arc", 180, 0, 360);
    w.melee_range = f.DecimalOr("melee_range", 5, 0, 1e6);
    w.approach_range = f.DecimalOr("approach_range", 40, 0, 1e6);
    if (const Field* a = f.One("approach_distance"); a != nullptr && a->value != "none") {
      w.approach_distance = f.Decimal(*a, a->value, 0.1, 1e6);
    }
    w.moving_refusal = f.DurationOr("moving_refusal", 0);
    w.stop_delay = f.DurationOr("stop_delay", 0);
    w.loot_range = f.DecimalOr("loot_range", 40, 0, 1e6);
    w.loot_delay = f.DurationOr("loot_delay", 500);
    w.loot_point = {812, 400};
    if (const Field* p = f.One("loot_point")) w.loot_point = f.PointOf(*p);
    if (w.loot_point.x < 1 || w.loot_point.x > 1023 || w.loot_point.y < 1 || w.loot_point.y > 767) {
      f.FailSection("the loot point must lie inside the 1024 x 768 window");
    }
    w.corpse_time = f.DurationOr("corpse_time", 90000);
    w.leash = f.DecimalOr("leash", 250, 0, 1e6);
    w.rez_range = f.DecimalOr("rez_range", 40, 0, 1e6);
    w.rez_fraction = f.DecimalOr("rez_fraction", 0.5, 0.01, 1);
    for (Field* o : f.All("obstacle")) {
      const auto words = Words(o->value);
      if (words.size() != 4) f.Fail(*o, "expected four numbers: x1 y1 x2 y2");
      Segment s{{f.Decimal(*o, words[0], -1e9, 1e9), f.Decimal(*o, words[1], -1e9, 1e9)},
                {f.Decimal(*o, words[2], -1e9, 1e9), f.Decimal(*o, words[3], -1e9, 1e9)}};
      w.obstacles.push_back(s);
    }
  }

  // Positions travel as 3 digits and 0 means "no position".
  void CheckPosition(Fields& f, const Field& near, Point p, const std::string& what) const {
    const double max = static_cast<double>(scenario_.MaxOf(3));
    if (p.x < 1 || p.y < 1 || p.x > max || p.y > max) {
      f.Fail(near, what + " must lie within 1 to " + std::to_string(scenario_.MaxOf(3)) + " on both axes (3 digits)");
    }
  }

  void ReadCharacter(Fields& f) {
    CharacterSheet& c = scenario_.character;
    c.line = f.section().line;
    for (auto [key, out] : {std::pair{"name", &c.name}, {"class", &c.class_name}, {"race", &c.race}}) {
      const Field& field = f.Required(key);
      *out = f.Text(field, field.value);
    }
    c.level = static_cast<int>(f.Integer(f.Required("level"), 1, scenario_.MaxOf(1)));
    const Field& position = f.Required("position");
    c.position = f.PointOf(position);
    CheckPosition(f, position, c.position, "the position");
    c.heading = f.DecimalOr("heading", 0, -3600, 3600);
    c.health = static_cast<int>(f.Integer(f.Required("health"), 1, scenario_.MaxOf(3)));
    std::tie(c.power_kind, c.power) = PowerOf(f, f.Required("power"));
    std::tie(c.health_regen, c.health_regen_in_combat) = f.Rates("health_regen");
    std::tie(c.power_regen, c.power_regen_in_combat) = f.Rates("power_regen");
    c.speed = f.DecimalOr("speed", 14, 0.1, 1000);
    c.backward_speed = f.DecimalOr("backward_speed", c.speed * 0.6, 0, 1000);
    c.ghost_speed = f.DecimalOr("ghost_speed", c.speed * 1.25, 0.1, 1000);
    c.global_cooldown = f.DurationOr("global_cooldown", kGameGlobalCooldown);
    if (const Field* wand = f.One("wand")) c.wand = f.Flag(*wand);
    const std::pair<const char*, Item> kBag[] = {{"soul_shards", Item::kSoulShard},
                                                 {"healthstones", Item::kHealthstone},
                                                 {"mana_gems", Item::kManaGem},
                                                 {"food", Item::kFood},
                                                 {"water", Item::kWater}};
    for (const auto& [key, item] : kBag) {
      // The add-on draws the first three as one digit each.
      const int64_t max = item == Item::kFood || item == Item::kWater ? 1000000 : scenario_.MaxOf(1);
      c.items[static_cast<int>(item)] = static_cast<int>(f.IntegerOr(key, 0, 0, max));
    }
  }

  void ReadPet(Fields& f) {
    PetKind p;
    p.line = f.section().line;
    if (f.section().name.empty()) f.FailSection("[pet NAME]: the pet needs a name");
    ReadFollower(f, p);
    if (const Field* s = f.One("at_start")) p.at_start = f.Flag(*s);
    p.happiness = static_cast<int>(f.IntegerOr("happiness", 0, 0, 3));
    p.happiness_loss = f.DurationOr("happiness_loss", 0);
    scenario_.pet = p;
  }

  void ReadMember(Fields& f) {
    MemberKind m;
    m.line = f.section().line;
    if (f.section().name.empty()) f.FailSection("[member NAME]: the party member needs a name");
    // Four party frames; the character herself is the fifth of the party.
    if (scenario_.members.size() == 4) f.FailSection("a party has at most four members beside the character");
    ReadFollower(f, m);
    scenario_.members.push_back(std::move(m));
  }

  // The fields a pet and a party member share; the name is the section's.
  void ReadFollower(Fields& f, FollowerKind& out) const {
    out.name = HeaderText(f);
    out.health = static_cast<int>(f.Integer(f.Required("health"), 1, scenario_.MaxOf(3)));
    out.power = static_cast<int>(f.IntegerOr("power", 0, 0, scenario_.MaxOf(3)));
    out.damage = static_cast<int>(f.Integer(f.Required("damage"), 0, 1000000));
    out.attack_every = f.DurationOr("attack_every", 2000);
    if (out.attack_every <= 0) f.FailSection("attack_every must be above 0");
    out.speed = f.DecimalOr("speed", 15, 0.1, 1000);
    out.health_regen = f.DecimalOr("health_regen", 0, 0, 1e6);
  }

  void ReadShape(Fields& f) {
    ShapeKind shape;
    shape.line = f.section().line;
    if (f.section().name.empty()) f.FailSection("[shape AURA]: the shape needs the aura that shows it");
    shape.aura = HeaderText(f);
    if (scenario_.FindShape(shape.aura) >= 0) f.FailSection("a second [shape] of this name");
    const Field& power = f.Required("power");
    std::tie(shape.power_kind, shape.power) = PowerOf(f, power);
    shape.start_power = static_cast<int>(f.IntegerOr("start_power", 0, 0, shape.power));
    std::tie(shape.power_regen, shape.power_regen_in_combat) = f.Rates("power_regen", -1e6);
    std::tie(shape.power_per_hit_taken, shape.power_per_hit_dealt) =
        f.Rates("power_per_hit", 0, "per hit taken, per hit dealt");
    shape.speed = f.DecimalOr("speed", 0, 0, 1000);
    shape.damage_taken = f.DecimalOr("damage_taken", 1, 0, 10);
    scenario_.shapes.push_back(std::move(shape));
  }

  // "KIND MAX": the kind of power (mana, rage, focus, energy) and its maximum.
  std::pair<int, int> PowerOf(Fields& f, const Field& power) const {
    const auto words = Words(power.value);
    static const std::map<std::string, int> kKinds = {{"mana", 0}, {"rage", 1}, {"focus", 2}, {"energy", 3}};
    if (words.size() != 2 || kKinds.count(words[0]) == 0) {
      f.Fail(power, "expected a kind (mana, rage, focus, energy) and a maximum");
    }
    const auto max_power = ParseInteger(words[1]);
    if (!max_power || *max_power < 0 || *max_power > scenario_.MaxOf(3)) {
      f.Fail(power, "the maximum must be a whole number from 0 to " + std::to_string(scenario_.MaxOf(3)));
    }
    return {kKinds.at(words[0]), static_cast<int>(*max_power)};
  }

  // The section's name, a game text.
  std::string HeaderText(Fields& f) const {
    std::string why;
    const auto cp = GameText(f.section().name, &why);
    if (!cp) f.FailSection(why);
    return *cp;
  }

  void ReadCreature(Fields& f) {
    CreatureKind k;
    k.line = f.section().line;
    if (f.section().name.empty()) f.FailSection("[creature NAME]: the creature needs a name");
    k.name = HeaderText(f);
    for (const CreatureKind& other : scenario_.creatures) {
      if (other.name == k.name)
        f.FailSection("a second [creature] of this name (first on line " + std::to_string(other.line) + ")");
    }
    k.level = static_cast<int>(f.IntegerOr("level", 1, 1, 1000));
    // The target record draws health and power as 2 digits.
    k.health = static_cast<int>(f.Integer(f.Required("health"), 1, scenario_.MaxOf(2)));
    k.power = static_cast<int>(f.IntegerOr("power", 0, 0, scenario_.MaxOf(2)));
    k.damage = static_cast<int>(f.Integer(f.Required("damage"), 0, 1000000));
    k.attack_every = f.DurationOr("attack_every", 2000);
    if (k.attack_every <= 0) f.FailSection("attack_every must be above 0");
    k.aggro_radius = f.DecimalOr("aggro_radius", 15, 0, 1e6);
    k.speed = f.DecimalOr("speed", 12, 0.1, 1000);
    k.respawn = f.DurationOr("respawn", 60000);
    if (const Field* spell = f.One("spell")) {
      k.spell = f.Text(*spell, spell->value);
      k.spell_damage = static_cast<int>(f.Integer(f.Required("spell_damage"), 0, 1000000));
      const Field& cast = f.Required("spell_cast");
      k.spell_cast = f.Duration(cast, cast.value);
      k.spell_every = f.DurationOr("spell_every", 10000);
      k.spell_range = f.DecimalOr("spell_range", 30, 0, 1e6);
      if (k.spell_cast <= 0 || k.spell_every <= 0) f.FailSection("spell_cast and spell_every must be above 0");
    }
    for (Field* s : f.All("spawn")) {
      const auto w = Words(s->value);
      if (w.size() != 4) f.Fail(*s, "expected x y radius count");
      SpawnArea a;
      a.centre = {f.Decimal(*s, w[0], -1e9, 1e9), f.Decimal(*s, w[1], -1e9, 1e9)};
      a.radius = f.Decimal(*s, w[2], 0, 1e6);
      const auto count = ParseInteger(w[3]);
      if (!count || *count < 1 || *count > 50) f.Fail(*s, "the count must be a whole number from 1 to 50");
      a.count = static_cast<int>(*count);
      a.line = s->line;
      CheckPosition(f, *s, {a.centre.x - a.radius, a.centre.y - a.radius}, "the spawn area");
      CheckPosition(f, *s, {a.centre.x + a.radius, a.centre.y + a.radius}, "the spawn area");
      k.spawns.push_back(a);
    }
    if (k.spawns.empty()) f.FailSection("a creature needs at least one 'spawn = x y radius count'");
    scenario_.creatures.push_back(std::move(k));
  }

  void ReadSpell(Fields& f) {
    Spell s;
    s.line = f.section().line;
    if (f.section().name.empty()) f.FailSection("[spell NAME]: the spell needs the name the library casts it by");
    s.name = HeaderText(f);
    if (const Spell* other = scenario_.FindSpell(s.name)) {
      f.FailSection("a second [spell] of this name (first on line " + std::to_string(other->line) + ")");
    }
    static const std::map<std::string, SpellTarget> kTargets = {{"none", SpellTarget::kNone},
                                                                {"self", SpellTarget::kSelf},
                                                                {"enemy", SpellTarget::kEnemy},
                                                                {"pet", SpellTarget::kPet},
                                                                {"friend", SpellTarget::kFriend}};
    if (const Field* t = f.One("target")) {
      if (kTargets.count(t->value) == 0) f.Fail(*t, "expected none, self, enemy, pet or friend");
      s.target = kTargets.at(t->value);
    }
    if (s.target == SpellTarget::kEnemy && f.One("range") == nullptr) {
      f.FailSection("a spell aimed at an enemy needs its 'range'");
    }
    s.range = f.DecimalOr("range", 0, 0, 1e6);
    s.min_range = f.DecimalOr("min_range", 0, 0, s.range);
    for (Field* shape : f.All("shape")) {
      if (shape->value == "any") {
        s.any_shape = true;
      } else {
        s.shapes.push_back(shape->value == "none" ? std::string() : f.Text(*shape, shape->value));
        if (!s.shapes.back().empty()) pending_shapes_.emplace_back(s.shapes.back(), shape->line);
      }
    }
    s.cast = f.DurationOr("cast", 0);
    s.channel = f.DurationOr("channel", 0);
    if (s.cast > 0 && s.channel > 0) f.FailSection("a spell is cast or channelled, not both");
    for (Field* u : f.All("uses")) {
      const auto w = Words(u->value);
      const auto item = w.empty() ? std::nullopt : ItemNamed(w[0]);
      if (!item || w.size() > 2) {
        f.Fail(*u, "expected an item (soul_shard, healthstone, mana_gem, food, water) and a count");
      }
      const int count = w.size() == 2 ? static_cast<int>(f.Integer({u->key, w[1], u->line}, 1, 100)) : 1;
      s.uses.emplace_back(*item, count);
    }
    for (Field* e : f.All("effect")) s.effects.push_back(ReadEffect(f, *e, s));
    if (s.effects.empty()) {
      f.FailSection("a spell needs at least one 'effect' (use 'effect = none' for a key that does nothing)");
    }
    scenario_.spells.push_back(std::move(s));
  }

  Effect ReadEffect(Fields& f, const Field& field, const Spell& spell) {
    std::vector<std::string> w = Words(field.value);
    if (w.empty()) f.Fail(field, "expected an effect kind");
    const EffectRule* rule = nullptr;
    for (const EffectRule& r : kEffectRules) {
      if (w[0] == r.word) rule = &r;
    }
    if (rule == nullptr) {
      std::string kinds;
      for (const EffectRule& r : kEffectRules) kinds += std::string(kinds.empty() ? "" : ", ") + r.word;
      f.Fail(field, "unknown effect '" + w[0] + "'; effects are " + kinds);
    }
    Effect e;
    e.kind = rule->kind;
    e.line = field.line;
    e.on = rule->kind == EffectKind::kAura ? Who::kSelf : Who::kTarget;
    int numbers = 0;
    bool has_every = false, has_for = false, has_item = false;
    for (std::size_t i = 1; i < w.size(); ++i) {
      const std::string& word = w[i];
      const bool more = i + 1 < w.size();
      if (word == "every" && rule->every && more) {
        e.every = f.Duration(field, w[++i]);
        if (e.every <= 0) f.Fail(field, "'every' must be above 0");
        has_every = true;
      } else if (word == "for" && rule->duration && more) {
        e.duration = f.Duration(field, w[++i]);
        has_for = true;
      } else if (word == "on" && rule->on && more) {
        const std::string& who = w[++i];
        if (who == "self") e.on = Who::kSelf;
        else if (who == "target") e.on = Who::kTarget;
        else if (who == "pet") e.on = Who::kPet;
        else f.Fail(field, "'on' takes self, target or pet");
      } else if (word == "item" && rule->item && more) {
        const auto item = ItemNamed(w[++i]);
        if (!item) f.Fail(field, "unknown item '" + w[i] + "'");
        e.item = *item;
        has_item = true;
      } else if (word == "aura" && rule->aura != nullptr && more) {
        std::string name;
        for (std::size_t j = i + 1; j < w.size(); ++j) name += (j > i + 1 ? " " : "") + w[j];
        e.aura = f.Text(field, name);
        break;
      } else if (numbers < rule->numbers && ParseDecimal(word)) {
        (numbers == 0 ? e.amount : e.amount2) = f.Decimal(field, word, 0, 1e9);
        ++numbers;
      } else {
        f.Fail(field, "'" + word + "' does not belong in a '" + rule->word + "' effect");
      }
    }
    if (numbers < rule->numbers) {
      f.Fail(field, std::string("'") + rule->word + "' needs " + std::to_string(rule->numbers) +
                        (rule->numbers == 1 ? " number" : " numbers"));
    }
    if (rule->every && !has_every) f.Fail(field, std::string("'") + rule->word + "' needs 'every DURATION'");
    if (rule->duration && !has_for) f.Fail(field, std::string("'") + rule->word + "' needs 'for DURATION'");
    if (rule->item && !has_item) f.Fail(field, "'create' needs 'item NAME'");
    if (e.aura.empty() && rule->aura != nullptr) {
      e.aura = *rule->aura == '\0' ? spell.name : cli::Utf8ToCp1252(rule->aura).value();
    }
    const bool ticks = e.kind == EffectKind::kDrain || e.kind == EffectKind::kDrainPower ||
                       e.kind == EffectKind::kTransfer || e.kind == EffectKind::kShardOnKill;
    if (ticks && spell.channel <= 0) {
      f.Fail(field, std::string("'") + rule->word +
                        "' works while a spell is channelled: give the spell a 'channel' time first");
    }
    if ((e.kind == EffectKind::kSummon || e.kind == EffectKind::kPetHeal || e.kind == EffectKind::kTransfer ||
         e.kind == EffectKind::kAssist || e.kind == EffectKind::kFeed)) {
      pending_pet_effects_.push_back(field.line);
    }
    if (e.kind == EffectKind::kShape) pending_shapes_.emplace_back(e.aura, field.line);
    return e;
  }

  void ReadBindings(Fields& f) {
    const std::string shape = f.section().name.empty() ? std::string() : HeaderText(f);
    if (!shape.empty()) pending_shapes_.emplace_back(shape, f.section().line);
    std::map<std::string, int> bound;  // key -> its line
    for (const Field& field : f.Every()) {
      Binding b;
      // A key may be the double quote, which no game text holds.
      const auto key = cli::Utf8ToCp1252(field.key);
      if (!key || key->size() != 1) f.Fail(field, "a binding names one key character");
      if (const auto [first, added] = bound.emplace(*key, field.line); !added) {
        f.Fail(field, "the key is bound twice in this bar (first on line " + std::to_string(first->second) + ")");
      }
      b.key = *key;
      b.spell = f.Text(field, field.value);
      b.shape = shape;
      b.line = field.line;
      scenario_.bindings.push_back(std::move(b));
    }
  }

  void CheckSpells() {
    if (!scenario_.pet && !pending_pet_effects_.empty()) {
      throw ScenarioError(file_, pending_pet_effects_.front(), "effect", "this effect needs a [pet NAME] section");
    }
    if (scenario_.pet && scenario_.pet->name == scenario_.character.name) {
      throw ScenarioError(file_, scenario_.pet->line, "", "the pet and the character need different names");
    }
    for (const auto& [aura, line] : pending_shapes_) {
      if (scenario_.FindShape(aura) < 0) {
        throw ScenarioError(file_, line, "",
                            "no [shape " + cli::Cp1252ToUtf8Text(aura) + "] section describes this shape");
      }
    }
    std::set<std::string> names = {scenario_.character.name};
    if (scenario_.pet) names.insert(scenario_.pet->name);
    for (const MemberKind& m : scenario_.members) {
      if (!names.insert(m.name).second) {
        throw ScenarioError(file_, m.line, "", "each member of the party needs a name of its own");
      }
    }
  }

  std::string file_;
  std::string base_;
  Scenario scenario_;
  int files_line_ = 0;
  std::vector<int> pending_pet_effects_;                     // lines of effects that need a pet, checked at the end
  std::vector<std::pair<std::string, int>> pending_shapes_;  // shapes named, and where, checked at the end
};

}  // namespace

std::optional<double> ParseDecimal(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t mantissa = 0;
  int64_t scale = 1;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    if (mantissa > 100000000000000LL) return std::nullopt;  // 15 significant digits at most
    if (point && scale >= 1000000000000000LL) return std::nullopt;  // and 15 after the point, zeros too
    mantissa = mantissa * 10 + (c - '0');
    if (point) scale *= 10;
    digits = true;
  }
  if (!digits) return std::nullopt;
  // Both are exact doubles, and one division rounds the same everywhere.
  const double value = static_cast<double>(mantissa) / static_cast<double>(scale);
  return negative ? -value : value;
}

std::optional<Ms> ParseDuration(const std::string& text) {
  static const std::pair<const char*, int64_t> kUnits[] = {{"ms", 1}, {"s", 1000}, {"m", 60000}, {"h", 3600000}};
  for (const auto& [unit, factor] : kUnits) {
    const std::string suffix(unit);
    if (text.size() <= suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const std::string number = text.substr(0, text.size() - suffix.size());
    // Whole and fractional parts read as integers: 2.5s is 2500 ms exactly.
    const auto dot = number.find('.');
    const std::string whole = number.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : number.substr(dot + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (whole.size() > 9 || fraction.size() > 6) return std::nullopt;
    for (const char c : whole + fraction) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    int64_t ms = (whole.empty() ? 0 : std::stoll(whole)) * factor;
    int64_t denominator = 1;
    int64_t numerator = 0;
    for (const char c : fraction) {
      numerator = numerator * 10 + (c - '0');
      denominator *= 10;
    }
    if ((numerator * factor) % denominator != 0) return std::nullopt;  // finer than a millisecond
    ms += numerator * factor / denominator;
    return ms;
  }
  return std::nullopt;
}

Scenario ParseScenarioText(const std::string& text, const std::string& file_name, const std::string& base_dir) {
  return ScenarioReader(file_name, base_dir).Read(text);
}

Scenario ParseScenarioFile(const std::string& path) {
  std::string reason;
  const auto bytes = cli::ReadFileBytes(path, &reason);
  if (!bytes) throw std::runtime_error(cli::CannotRead(path, reason));
  const fs::path p = cli::PathOf(path);
  return ParseScenarioText(*bytes, path, p.has_parent_path() ? cli::NameOf(p.parent_path()) : ".");
}

}  // namespace pellam::sim
