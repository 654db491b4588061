#pragma once
// The 32 physics layers by name. The engine starts with its built-in names
// (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI");
// the game installs its own table of 32 at start-up. Templates name layers,
// code builds masks from names. Main thread only.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace torvane {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  // Layer number of the name, -1 when no layer has it (the empty name included).
  static int NameToLayer(std::string_view name);
  // Name of the layer, empty for an unnamed layer or a number outside 0..31.
  static const std::string& LayerToName(int layer);
  // Bits of the named layers; an unknown name adds no bit.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int32_t GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }

  // A name belongs to one layer at a time, so NameToLayer is never ambiguous.
  // Replaces the whole table: layer i gets names[i], layers past the end get
  // no name. More than 32 names, or a name given twice, changes nothing and
  // returns false.
  static bool SetLayerNames(std::span<const std::string_view> names);
  // Names one layer; a layer that had the name loses it. False (and nothing
  // changed) for a number outside 0..31.
  static bool SetLayerName(int layer, std::string_view name);
  // Back to the engine's built-in names.
  static void ResetLayerNames();
};

}  // namespace torvane
