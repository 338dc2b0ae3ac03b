#include "sim/bridge/GameTexts.h"

#include <algorithm>
#include <stdexcept>

namespace pellam::sim {
namespace {

constexpr char kNamedLate[] = "a game text named after the save file was written";

}  // namespace

GameTexts::GameTexts(int32_t max_index) : max_index_(std::min(max_index, kMostTexts)) {}

int32_t GameTexts::FixedIndex(const std::string& text) const {
  const auto it = fixed_index_.find(text);
  if (it == fixed_index_.end()) throw std::logic_error(kNamedLate);
  return it->second;
}

int32_t GameTexts::Fixed(const std::string& text) {
  const auto it = fixed_index_.find(text);
  if (it != fixed_index_.end()) return it->second;
  if (sealed_) throw std::logic_error(kNamedLate);
  fixed_.push_back(text);
  const auto index = static_cast<int32_t>(fixed_.size());
  fixed_index_[text] = index;
  return index;
}

bool GameTexts::Seal() {
  sealed_ = true;
  for (auto i = static_cast<int32_t>(fixed_.size()) + 1; i <= max_index_; ++i) free_.push_back(i);
  return !free_.empty();
}

int32_t GameTexts::Fresh(const std::string& name) {
  if (free_.empty()) throw std::runtime_error("the table of game texts has no room for another creature name");
  const int32_t index = free_.front();
  free_.pop_front();
  named_.insert(index);
  new_names_.emplace_back(index, name);
  return index;
}

void GameTexts::Release(int32_t index) {
  if (named_.erase(index) != 0) free_.push_back(index);
}

std::vector<std::pair<int32_t, std::string>> GameTexts::TakeNewNames() {
  std::vector<std::pair<int32_t, std::string>> out;
  out.swap(new_names_);
  return out;
}

}  // namespace pellam::sim
