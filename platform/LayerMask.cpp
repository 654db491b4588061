/*
 * Keeps one table of 32 layer names, filled on first use, and answers lookups by scanning it. An
 * empty string marks an unnamed layer. Both setters keep a non-empty name on one layer at most, so
 * the scan can stop at its first match.
 */
#include "platform/LayerMask.h"

#include <array>

namespace torvane {
namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> s_names = BuiltInNames();
  return s_names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this test an empty name would match the first of
  // them, layer 3 in the built-in table.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? Names()[static_cast<size_t>(layer)] : none;
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Unsigned so that layer 31 can set the top bit; "Default" and "Water" give 1 | 16 = 17.
  uint32_t bits = 0;
  for (std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) bits |= 1u << layer;
  return static_cast<int32_t>(bits);
}

bool LayerMask::SetLayerNames(std::span<const std::string_view> names) {
  if (names.size() > static_cast<size_t>(kLayerCount)) return false;
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (!names[i].empty() && names[i] == names[j]) return false;
  auto& table = Names();
  for (size_t i = 0; i < table.size(); ++i) table[i] = i < names.size() ? std::string(names[i]) : std::string();
  return true;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) return false;
  auto& table = Names();
  // Clearing comes before the write, so a layer given the name it already has still ends up with
  // it.
  if (!name.empty())
    for (std::string& other : table)
      if (other == name) other.clear();
  table[static_cast<size_t>(layer)] = std::string(name);
  return true;
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace torvane
