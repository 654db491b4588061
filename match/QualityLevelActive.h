#pragma once
// A scene object that only shows at or above a quality level. It registers
// with the game settings, which show or hide it when the level is applied.

#include <cstdint>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class QualityLevelActive : public Component {
  TORVANE_COMPONENT(QualityLevelActive)

  // Lowest quality level at which the object shows.
  int32_t m_iQualityLevel = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<QualityLevelActive> s_Registration;
};

}  // namespace torvane
