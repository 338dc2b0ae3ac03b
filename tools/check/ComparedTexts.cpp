#include "check/ComparedTexts.h"

#include "check/Checks.h"
#include "model/Zones.h"
#include "pellam/Cp1252Text.h"
#include "support/Cp1252.h"

namespace pellam::check {
namespace {

struct Fixed {
  std::string_view text;
  const char* why;
};

const Fixed kAlways[] = {
    {"PasDeCible", "the add-on's name for no target, by which the library knows it has none"},
    {"PasDePet", "the add-on's name for no pet, by which the library knows the pet is missing"},
    {"Fantôme"_w, "the ghost's aura, by which the library knows it must walk back to its corpse"},
    {"Nourriture", "the aura of eating, by which the library knows it is eating already"},
    {"Boisson", "the aura of drinking, by which the library knows it is drinking already"},
};

}  // namespace

std::vector<ComparedText> ComparedTexts(const std::vector<int32_t>& zones, const Character* character) {
  std::vector<ComparedText> out;
  for (const Fixed& f : kAlways) out.push_back({std::string(f.text), "", f.why});
  for (const int32_t zone : zones) {
    out.push_back(
        {std::string(ZoneName(zone)), "", "a zone whose path file and circuit the library loads by its name"});
  }
  if (character != nullptr) {
    if (const GameName* row = character->class_name.row) {
      out.push_back(
          {std::string(row->game), std::string(row->feminine), "the class, by which the library picks its rules"});
    }
    if (character->race.row != nullptr) {
      out.push_back({character->race.game, "", "the race, for which some rules or keys are kept"});
    }
  }
  return out;
}

std::string ComparedTextsHelp() {
  // The races come from the name table, so a race added there shows up in the help by itself.
  std::string races;
  for (const GameName& row : GameNames()) {
    if (row.kind == NameKind::kRace) races += (races.empty() ? "" : ", ") + cli::Cp1252ToUtf8Text(row.game);
  }
  return "\"PasDeCible\" and \"PasDePet\" (the add-on's names for no target and no pet), \"Fantôme\" (the "
         "ghost's aura), \"Nourriture\" and \"Boisson\" (eating and drinking); the name of the zone given with "
         "--zone, or of each zone whose path file is present; with --class, the class's name (either form); with "
         "--race, a race that rules or keys depend on (" +
         races + ")";
}

}  // namespace pellam::check
