#pragma once
// The library seen from the host: game texts and records go in as coloured
// lines through the SaisieInfo export (built by the line encoder), orders come
// out of the Ordre export, framed.
#include <string>
#include <string_view>

#include "common/TestEngine.h"
#include "encoder/Encoder.h"

namespace pellam::testing {

class Session {
 public:
  // Text indexes; creature ids are the indexes of their names.
  static constexpr int32_t kMe = 10;
  static constexpr int32_t kBoar = 11;
  static constexpr int32_t kPet = 12;
  static constexpr int32_t kNoTarget = 13;
  static constexpr int32_t kClass = 20;
  static constexpr int32_t kRace = 21;
  static constexpr int32_t kZone = 22;
  static constexpr int32_t kGhost = 30;

  // Starts the library with every action castable; the player is "Moi" of
  // `class_name` in Durotar at (4000, 4000) with 1000 health and mana, level
  // 60, and the texts above. No record has been sent yet.
  explicit Session(std::string_view class_name);

  Engine& e() { return t.e(); }
  // The text of an index, sent in chunks.
  void Text(int32_t index, std::string_view bytes);
  template <class Record>
  void Send(const Record& r) {
    feeder.Send(testing::Input(t.e()), r);
  }
  void Profile(int32_t is_dead = 0);
  // The player's status; the other fields as in `status` (default: standing, out of combat).
  void Status(encoder::PlayerStatus status);
  encoder::PlayerStatus BaseStatus() const;
  void Target(int32_t hp, int32_t max_hp = 80, int32_t id = kBoar);
  void PetRecord(int32_t hp, int32_t max_hp = 500, int32_t id = kPet);
  // Auras of a creature by text index.
  void Auras(int32_t id, std::vector<int32_t> buffs, std::vector<int32_t> debuffs = {});

  // Advances the clock, then the Ordre export; returns the framed text.
  std::string Ordre(double ms = 1100);

  TestEngine t;
  encoder::LineFeeder feeder{86};
  std::string class_name;
};

// The framed form of an order.
std::string Framed(std::string_view order);

}  // namespace pellam::testing
