#pragma once
// The five exports' work on an engine. Nothing escapes: a failure inside a
// call is traced and journaled, and the log files are written before return.
#include <cstdint>
#include <string>

namespace pellam {

struct Engine;

namespace boundary {

const char* Tooltip(Engine& e);
void SavePathTree(Engine& e);
void RegisterPathPoint(Engine& e);
const char* Ordre(Engine& e);
void SaisieInfo(Engine& e, int32_t value);

// Frames an order: two-digit length (capped at 99), the order, "abcdef".
std::string FrameOrder(const std::string& order);

// The empty order framed, "nothing to do": Ordre's answer when a call fails,
// and the shared library's before its engine exists.
inline constexpr char kEmptyOrder[] = "06abcdef";

}  // namespace boundary
}  // namespace pellam
