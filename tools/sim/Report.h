#pragma once
// The run's summary for people (text) and for tools (one JSON object).
#include <cstdint>
#include <string>

#include "pellam/Json.h"
#include "sim/Stats.h"
#include "sim/scenario/Scenario.h"

namespace pellam::sim {

// A simulated time as hours, minutes and seconds: "1:00:00".
std::string Clock(Ms ms);
// Seconds with one decimal, cut from whole milliseconds: "6.6 s"; written by
// hand so that every platform prints the same digits.
std::string Seconds(Ms ms);
// The same as a number: 6.6.
double SecondsValue(Ms ms);
// One decimal, from a value rounded once, so that every text and document
// reads the same digits everywhere; 0.0 for what rounds to nothing, never -0.0.
double Tenths(double v);
// The same as a text, "+" before a positive value when `sign`: "-3.5", "+0.2", "0.0".
std::string OneDecimal(double v, bool sign = false);

// Texts from the scenario and the library are shown with their control bytes
// escaped (cli::ShownText), so that every line of the summary stays one line.
std::string SummaryText(const Scenario& scenario, uint64_t seed, const Summary& s);
// The fields simulated_seconds, kills, deaths, resurrections, loots, orders,
// casts (spell -> count), seconds_fighting, seconds_resting, seconds_walking,
// seconds_idle, stuck_recoveries, longest_idle_seconds, power_spent,
// message_boxes, unreadable_orders; and beside them seed, deaths_by_cause
// (every cause -> count), seconds_looting, seconds_dead and refused_casts
// ("spell: why" -> count).
cli::Json SummaryObject(uint64_t seed, const Summary& s);
// The same object on one line, with its line's end.
std::string SummaryJson(uint64_t seed, const Summary& s);
// The causes of the deaths that happened, in the order of the list: "no-target 3, other 1".
std::string DeathCausesText(const std::array<int, kDeathCauseCount>& deaths_by_cause);
// Every cause, in the order of the list, with its count.
cli::Json DeathCausesJson(const std::array<int, kDeathCauseCount>& deaths_by_cause);

}  // namespace pellam::sim
