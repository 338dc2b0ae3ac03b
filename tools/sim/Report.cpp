#include "sim/Report.h"

#include <cmath>
#include <cstdlib>

#include "pellam/Cp1252Text.h"
#include "pellam/Files.h"
#include "pellam/Json.h"
#include "pellam/ShownText.h"

namespace pellam::sim {

// Seconds with one decimal, from whole milliseconds: written by hand so that
// every platform prints the same digits.
std::string Seconds(Ms ms) {
  // The division cuts and does not round: 1990 ms gives 19 tenths and prints "1.9 s".
  const Ms tenths = ms / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// Cuts to tenths before going to floating point, so the JSON agrees with what Seconds prints.
double SecondsValue(Ms ms) { return static_cast<double>(ms / 100) / 10.0; }

double Tenths(double v) {
  const double tenths = std::round(v * 10) / 10;
  return tenths == 0 ? 0.0 : tenths;
}

std::string OneDecimal(double v, bool sign) {
  const long long tenths = std::llround(v * 10);
  const long long whole = std::llabs(tenths);
  const std::string digits = std::to_string(whole / 10) + "." + std::to_string(whole % 10);
  if (tenths < 0) return "-" + digits;
  return (sign && tenths > 0 ? "+" : "") + digits;
}

namespace {

std::string Counts(const std::map<std::string, int>& counts) {
  std::string out;
  for (const auto& [name, n] : counts) {
    out += (out.empty() ? "" : ", ") + cli::ShownText(cli::Cp1252ToUtf8Text(name)) + " " + std::to_string(n);
  }
  return out.empty() ? "none" : out;
}

cli::Json CountsJson(const std::map<std::string, int>& counts) {
  // Starting from an explicit object makes empty counts an empty object, so readers find the same
  // type in every run.
  cli::Json j = cli::Json::object();
  for (const auto& [name, n] : counts) j[cli::Cp1252ToUtf8Text(name)] = n;
  return j;
}

}  // namespace

// Hours are neither padded nor wrapped into days: 3661999 ms gives "1:01:01" and 90000000 ms gives
// "25:00:00".
std::string Clock(Ms ms) {
  const Ms s = ms / 1000;
  auto two = [](Ms v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
}

std::string DeathCausesText(const std::array<int, kDeathCauseCount>& deaths_by_cause) {
  std::string out;
  for (const DeathCause cause : DeathCauses()) {
    const int n = deaths_by_cause[static_cast<std::size_t>(cause)];
    if (n > 0) out += (out.empty() ? "" : ", ") + std::string(DeathCauseName(cause)) + " " + std::to_string(n);
  }
  return out;
}

cli::Json DeathCausesJson(const std::array<int, kDeathCauseCount>& deaths_by_cause) {
  cli::Json j = cli::Json::object();
  for (const DeathCause cause : DeathCauses()) {
    j[DeathCauseName(cause)] = deaths_by_cause[static_cast<std::size_t>(cause)];
  }
  return j;
}

std::string SummaryText(const Scenario& scenario, uint64_t seed, const Summary& s) {
  std::string out;
  // The scenario's title and name, and the library's texts, may hold any byte.
  const std::string name = cli::ShownText(cli::FileNameOf(scenario.file));
  out += (scenario.title.empty() ? name : cli::ShownText(scenario.title)) + "\n";
  out += "  " + name + ", seed " + std::to_string(seed) + ", " + Clock(s.simulated_ms) + " simulated\n";
  out += "  kills " + std::to_string(s.kills) + ", deaths " + std::to_string(s.deaths) +
         (s.deaths > 0 ? " (" + DeathCausesText(s.deaths_by_cause) + ")" : "") + ", resurrections " +
         std::to_string(s.resurrections) + ", loots " + std::to_string(s.loots) + "\n";
  out += "  fighting " + Seconds(s.fighting) + ", resting " + Seconds(s.resting) + ", walking " + Seconds(s.walking) +
         ", looting " + Seconds(s.looting) + ", idle " + Seconds(s.idle) + " (longest " + Seconds(s.longest_idle) +
         "), dead " + Seconds(s.dead) + "\n";
  out += "  orders " + std::to_string(s.orders) + ", unreadable " + std::to_string(s.unreadable_orders) +
         ", stuck recoveries " + std::to_string(s.stuck_recoveries) + ", message boxes " +
         std::to_string(s.message_boxes) + ", power spent " + std::to_string(static_cast<int64_t>(s.power_spent)) +
         "\n";
  out += "  casts: " + Counts(s.casts) + "\n";
  out += "  refused by the game: " + Counts(s.refused) + "\n";
  for (const auto& [order, n] : s.unreadable) {
    out += "  unreadable order (" + std::to_string(n) + "x): " + cli::ShownText(cli::Cp1252ToUtf8Text(order)) + "\n";
  }
  for (const auto& [text, n] : s.boxes) {
    out += "  message box (" + std::to_string(n) + "x): " + cli::ShownText(cli::Cp1252ToUtf8Text(text)) + "\n";
  }
  return out;
}

cli::Json SummaryObject(uint64_t seed, const Summary& s) {
  cli::Json j;
  j["simulated_seconds"] = SecondsValue(s.simulated_ms);
  j["seed"] = seed;
  j["kills"] = s.kills;
  j["deaths"] = s.deaths;
  j["deaths_by_cause"] = DeathCausesJson(s.deaths_by_cause);
  j["resurrections"] = s.resurrections;
  j["loots"] = s.loots;
  j["orders"] = s.orders;
  j["casts"] = CountsJson(s.casts);
  j["seconds_fighting"] = SecondsValue(s.fighting);
  j["seconds_resting"] = SecondsValue(s.resting);
  j["seconds_walking"] = SecondsValue(s.walking);
  j["seconds_looting"] = SecondsValue(s.looting);
  j["seconds_idle"] = SecondsValue(s.idle);
  j["seconds_dead"] = SecondsValue(s.dead);
  j["stuck_recoveries"] = s.stuck_recoveries;
  j["longest_idle_seconds"] = SecondsValue(s.longest_idle);
  j["power_spent"] = static_cast<int64_t>(s.power_spent);
  j["message_boxes"] = s.message_boxes;
  j["unreadable_orders"] = s.unreadable_orders;
  j["refused_casts"] = CountsJson(s.refused);
  return j;
}

std::string SummaryJson(uint64_t seed, const Summary& s) { return cli::DumpLine(SummaryObject(seed, s)) + "\n"; }

}  // namespace pellam::sim
