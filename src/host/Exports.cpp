#include "host/Exports.h"

#include <exception>
#include <string>

#include "decision/Cycle.h"
#include "engine/Engine.h"
#include "intake/LineProtocol.h"
#include "navigation/PathStore.h"
#include "support/Text.h"

namespace pellam::boundary {
namespace {

// Runs an export's work; a failure is written to the trace and the journal.
// Returns false when the work failed.
template <class Work>
bool Guarded(Engine& e, const char* export_name, Work&& work) {
  bool ok = true;
  try {
    work();
  } catch (const std::exception& ex) {
    ok = false;
    try {
      e.logs.Report(Cat("Erreur dans ", export_name, " : ", ex.what()), false);
    } catch (...) {
    }
  } catch (...) {
    ok = false;
    try {
      e.logs.Report(Cat("Erreur dans ", export_name), false);
    } catch (...) {
    }
  }
  try {
    e.logs.Flush();
  } catch (...) {
  }
  return ok;
}

}  // namespace

std::string FrameOrder(const std::string& order) {
  std::string body = order + "abcdef";
  std::size_t n = body.size();
  if (n > 99) n = 99;
  std::string framed;
  framed.reserve(body.size() + 2);
  framed.push_back(static_cast<char>('0' + n / 10));
  framed.push_back(static_cast<char>('0' + n % 10));
  framed += body;
  return framed;
}

const char* Tooltip(Engine& e) {
  const bool ok = Guarded(e, "Tooltip", [&] {
    e.logs.Trace("Tooltip");
    e.tooltip_result = e.logs.TakeTooltip() + std::string(12, ' ');
  });
  if (!ok) {
    // The message still reaches the host.
    try {
      e.tooltip_result = e.logs.TakeTooltip() + std::string(12, ' ');
    } catch (...) {
      e.tooltip_result.clear();
    }
  }
  return e.tooltip_result.c_str();
}

void SavePathTree(Engine& e) {
  Guarded(e, "SavePathTree", [&] { pellam::SavePathTree(e); });
}

void RegisterPathPoint(Engine& e) {
  Guarded(e, "RegisterPathPoint", [&] { pellam::RegisterPathPoint(e); });
}

const char* Ordre(Engine& e) {
  const bool ok = Guarded(e, "Ordre", [&] {
    e.logs.Trace("Ordre");
    std::string order;
    IA(e, order);
    if (order.empty()) e.logs.Trace("Ordre vide");
    e.ordre_result = FrameOrder(order);
  });
  // Never a partly built order.
  if (!ok) e.ordre_result = kEmptyOrder;
  return e.ordre_result.c_str();
}

void SaisieInfo(Engine& e, int32_t value) {
  const bool ok = Guarded(e, "SaisieInfo", [&] { SaisieInfoValue(e, value); });
  // The buffer is emptied after every -1, also when the line's processing
  // failed, so the next line does not run on from this one.
  if (!ok && value == -1) e.intake.LigneInfoCourante.fill(-1);
}

}  // namespace pellam::boundary
