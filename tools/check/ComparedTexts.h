#pragma once
// The game texts the behaviours compare with what the add-on sends. Each
// reaches the library by its index into the table of game texts, so a save
// file whose table lacks one leaves the text to arrive during play, if ever.
#include <cstdint>
#include <string>
#include <vector>

namespace pellam::check {

struct Character;

struct ComparedText {
  std::string text;         // Windows-1252
  std::string alternative;  // another form that serves as well (a feminine); may be empty
  std::string why;          // UTF-8: what the library does with it
};

// Always: "PasDeCible", "PasDePet", "Fantôme", "Nourriture" and "Boisson";
// the name of each zone given; with a character, its class's name (either
// form) and its race when a rule or a key depends on it.
std::vector<ComparedText> ComparedTexts(const std::vector<int32_t>& zones, const Character* character);

// The same list in words, for the help.
std::string ComparedTextsHelp();

}  // namespace pellam::check
