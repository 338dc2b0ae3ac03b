#pragma once
// The run's summary for people (text) and for tools (one JSON object).
#include <cstdint>
#include <string>

#include "sim/Scenario.h"
#include "sim/Stats.h"

namespace pellam::sim {

// A simulated time as hours, minutes and seconds: "1:00:00".
std::string Clock(Ms ms);

// Texts from the scenario and the library are shown with their control bytes
// escaped (cli::ShownText), so that every line of the summary stays one line.
std::string SummaryText(const Scenario& scenario, uint64_t seed, const Summary& s);
// The fields simulated_seconds, kills, deaths, resurrections, loots, orders,
// casts (spell -> count), seconds_fighting, seconds_resting, seconds_walking,
// seconds_idle, stuck_recoveries, longest_idle_seconds, power_spent,
// message_boxes, unreadable_orders; and beside them seed, seconds_looting,
// seconds_dead and refused_casts ("spell: why" -> count).
std::string SummaryJson(uint64_t seed, const Summary& s);

}  // namespace pellam::sim
