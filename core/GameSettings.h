#pragma once
// The player's settings and what applying them touches. For now only the
// scene's quality-bound objects, which register themselves here.

#include <vector>

#include "core/Singleton.h"
#include "platform/Object.h"

namespace torvane {

class QualityLevelActive;

class GameSettings : public Singleton<GameSettings> {
 public:
  // The scene's quality-bound objects; each adds itself when created and
  // removes itself when destroyed. Held as handles so that an object whose
  // scene went without its destruction callback reads null, not dangling.
  std::vector<Ref<QualityLevelActive>> m_pQualityLevelActiveList;

 private:
  friend class Singleton<GameSettings>;
  GameSettings() = default;
};

}  // namespace torvane
