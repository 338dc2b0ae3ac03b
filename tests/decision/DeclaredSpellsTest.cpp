// Each rule declares the spells and items its action may cast or use; tools
// rely on that list to tell what a class needs. Every action runs here in a
// range of situations that reach each of its branches (its condition is not
// asked), and what it casts must be exactly what it declares.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "abilities/AbilitiesState.h"
#include "decision/Classes.h"
#include "decision/Scene.h"
#include "decision/Situation.h"
#include "support/Cp1252.h"
#include "support/Text.h"

namespace pellam::testing {
namespace {

using NameSet = std::set<std::string, std::less<>>;

struct Variant {
  std::string_view what;
  std::vector<std::string> unknown_spells;  // left out of the spell file
  std::function<void(Scene&)> setup;
};

// Situations that take the actions down each of their branches.
const std::vector<Variant>& Variants() {
  static const std::vector<Variant> kVariants = {
      {"as the scene is", {}, [](Scene&) {}},
      {"a small wound", {}, [](Scene& s) { s.Health(900); }},
      {"hurt, low on mana",
       {},
       [](Scene& s) {
         s.Health(300);
         s.Power(100);
       }},
      {"nearly dead", {}, [](Scene& s) { s.Health(100); }},
      {"no wand", {}, [](Scene& s) { s.player().EquippedItems[TCreature::kRangedSlot].Equipped = 0; }},
      {"a Troll", {}, [](Scene& s) { s.player().RaceName = "Troll"; }},
      {"a Mort-vivant", {}, [](Scene& s) { s.player().RaceName = "Mort-vivant"; }},
      {"no pet", {}, [](Scene& s) { s.NoPet(); }},
      {"a pet just called", {}, [](Scene& s) { s.pet().HP = 1; }},
      {"a soulstone in the bags", {}, [](Scene& s) { s.Bag(1, "Pierre d'âme"_w, 1); }},
      {"eight soul shards", {}, [](Scene& s) { s.Bag(1, "Fragment d'âme"_w, 8); }},
      {"bear shape", {}, [](Scene& s) { Scene::Aura(s.player(), "Forme d'ours"); }},
      {"cat shape", {}, [](Scene& s) { Scene::Aura(s.player(), "Forme de félin"_w); }},
      {"moonkin shape", {}, [](Scene& s) { Scene::Aura(s.player(), "Forme de sélénien"_w); }},
      {"every shape's aura at once",
       {},
       [](Scene& s) {
         Scene::Aura(s.player(), "Forme d'ours");
         Scene::Aura(s.player(), "Forme de félin"_w);
         Scene::Aura(s.player(), "Forme de sélénien"_w);
       }},
      {"level 10", {}, [](Scene& s) { s.player().Level = 10; }},
      {"level 31", {}, [](Scene& s) { s.player().Level = 31; }},
      {"no cat shape to take", {std::string("Forme de félin"_w)}, [](Scene&) {}},
      {"no finisher but the rip", {std::string("Morsure féroce"_w)}, [](Scene&) {}},
      {"no pyroblast", {"Explosion pyrotechnique"}, [](Scene&) {}},
      {"no raptor's strike", {"Attaque du raptor"}, [](Scene&) {}},
  };
  return kVariants;
}

// What one action did: the spells it cast (each starts its cooldown) and
// whether it used a bag item.
struct Done {
  NameSet spells;
  bool used_item = false;
};

// Runs every action from the same starting state in every variant of the class.
std::map<std::string, Done> RunEverywhere(
    std::string_view class_name, const std::vector<std::pair<std::string, std::function<void(Situation&)>>>& actions) {
  std::map<std::string, Done> done;
  // One scene per spell file; the variants and the actions write only to its
  // three creatures and the running cooldowns, which are put back each time.
  std::map<std::vector<std::string>, std::unique_ptr<Scene>> scenes;
  for (const Variant& v : Variants()) {
    auto& made = scenes[v.unknown_spells];
    if (!made) made = std::make_unique<Scene>(class_name, v.unknown_spells);
    Scene& scene = *made;
    Engine& e = scene.e();
    const TCreature player = scene.player(), target = scene.target(), pet = scene.pet();
    const auto cooldowns = e.abilities.ActiveCooldowns;
    auto start_again = [&] {
      scene.player() = player;
      scene.target() = target;
      scene.pet() = pet;
      e.abilities.ActiveCooldowns = cooldowns;
      e.abilities.FormChangeTime = 0;
    };
    for (const auto& [label, action] : actions) {
      start_again();
      v.setup(scene);
      const std::size_t mark = scene.t.Mark();
      Situation s(e);
      action(s);
      Done& d = done[label];
      for (const TCooldown& c : e.abilities.ActiveCooldowns) {
        if (!c.Name.empty()) d.spells.insert(c.Name);
      }
      for (const std::string& line : scene.t.LinesSince(mark)) d.used_item = d.used_item || line == "UseInventoryItem";
    }
    start_again();
  }
  return done;
}

std::string Show(const NameSet& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + Cp1252ToUtf8(n);
  return out.empty() ? "(none)" : out;
}

NameSet Declared(const Names& names) { return NameSet(names.begin(), names.end()); }

TEST(DeclaredSpells, EveryRuleCastsExactlyWhatItDeclares) {
  for (const ClassRules& c : ClassTable()) {
    SCOPED_TRACE(Cp1252ToUtf8(c.name));
    struct Declaration {
      NameSet spells;
      bool items = false;
    };
    std::vector<std::pair<std::string, std::function<void(Situation&)>>> actions;
    std::map<std::string, Declaration> declared;
    auto add_rows = [&](std::string_view section, std::span<const Rule> rows) {
      for (const Rule& row : rows) {
        const std::string key = Cat(section, " ", row.label);
        actions.emplace_back(key, [&row](Situation& s) {
          std::string order;
          row.then(s, order);
        });
        declared[key] = {Declared(row.spells), row.items.view().size() > 0};
      }
    };
    for (const RuleList& list : c.combat) add_rows(list.title, list.rows);
    add_rows("out of combat", c.out_of_combat);
    add_rows("closing", ClosingRules());
    if (const Pull* pull = c.pull) {
      const std::string key = Cat("pull ", pull->label);
      actions.emplace_back(key, [pull](Situation& s) {
        std::string order;
        if (pull->prepare != nullptr) pull->prepare(s, order);
        pull->opening(s);
      });
      declared[key] = {Declared(pull->spells), false};
    }

    const std::map<std::string, Done> done = RunEverywhere(c.name, actions);
    for (const auto& [key, d] : declared) {
      SCOPED_TRACE(Cp1252ToUtf8(key));
      const Done& what = done.at(key);
      EXPECT_EQ(Show(what.spells), Show(d.spells)) << "cast (left) against declared (right)";
      EXPECT_EQ(what.used_item, d.items) << "an item used, or declared";
    }
  }
}

// The tools' view of the same declarations: the sections in the order the
// behaviours try them, the closing rules last; a class outside the table has
// only those.
TEST(DeclaredSpells, RulesOfAClassInTheOrderTheyRun) {
  auto sections = [](const ClassRules* c) {
    std::vector<std::string_view> out;
    for (const RuleEntry& r : RulesOf(c)) {
      if (out.empty() || out.back() != r.section) out.push_back(r.section);
    }
    return out;
  };
  const std::span<const ClassRules> table = ClassTable();
  EXPECT_EQ(sections(&table[0]), (std::vector<std::string_view>{"combat", "out of combat", "pull", "closing"}));
  EXPECT_EQ(sections(&table[1]), (std::vector<std::string_view>{"out of combat", "closing"}));  // the shaman
  EXPECT_EQ(sections(&table[4]).size(), 6u + 3u);                                               // the druid's shapes

  const std::vector<RuleEntry> none = RulesOf(nullptr);
  ASSERT_EQ(none.size(), 3u);
  EXPECT_EQ(none[0].label, "Boire");
  ASSERT_EQ(none[0].spells.size(), 1u);
  EXPECT_EQ(none[0].spells[0], "Boire eau");
}

}  // namespace
}  // namespace pellam::testing
