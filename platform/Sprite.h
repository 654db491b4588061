#pragma once
// An image that UI widgets show. Nothing is drawn headless: a sprite is its
// name, so tests can read which icon a widget shows. Shared, immutable.

#include <memory>
#include <string>
#include <utility>

namespace torvane {

class Sprite {
 public:
  explicit Sprite(std::string name) : m_sName(std::move(name)) {}
  const std::string& name() const { return m_sName; }

 private:
  std::string m_sName;
};

using SpriteHandle = std::shared_ptr<const Sprite>;

}  // namespace torvane
