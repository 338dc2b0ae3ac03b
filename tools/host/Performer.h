#pragma once
// Carries out an order's plan step by step as its times come, and keeps
// account of the keys and buttons it holds down, so that every one of them
// can be released at once: on a pause, a stop, a lost focus, or (from another
// thread) while the library's message box blocks the loop.
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "host/OrderPlan.h"
#include "host/Ports.h"

namespace pellam::host {

class Performer {
 public:
  explicit Performer(InputPort& input) : input_(input) {}
  // Whatever ends its owner (an exception too), nothing stays held down.
  ~Performer() { ReleaseAll(); }
  Performer(const Performer&) = delete;
  Performer& operator=(const Performer&) = delete;

  // A new order's plan, arriving at `now_ms`; the rest of an order not
  // finished is dropped (what it holds stays held until released).
  void Start(OrderPlan plan, int64_t now_ms);
  // Sends the steps due by `now_ms`. False when the input port refused one
  // (the game window left the front): the order is then dropped.
  bool Perform(int64_t now_ms);
  // An order is being carried out: a step or its end is still to come.
  bool Busy(int64_t now_ms) const;
  // When the next step or the order's end is due; nullopt when idle.
  std::optional<int64_t> NextAt() const;
  // Drops the rest of the order.
  void Abandon();

  // Releases every key and button held down; safe from any thread.
  void ReleaseAll();
  std::size_t held() const;

 private:
  InputPort& input_;
  OrderPlan plan_;
  std::size_t next_ = 0;
  int64_t start_ms_ = 0;
  bool active_ = false;
  mutable std::mutex held_mutex_;
  std::vector<KeyStroke> keys_;  // held down, in the order pressed
  std::vector<char> buttons_;
};

}  // namespace pellam::host
