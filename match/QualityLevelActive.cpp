#include "match/QualityLevelActive.h"

#include <algorithm>

#include "core/GameSettings.h"

namespace torvane {

const RegisterComponent<QualityLevelActive> QualityLevelActive::s_Registration{{
    {"m_iQualityLevel", &QualityLevelActive::m_iQualityLevel},
}};

void QualityLevelActive::Awake() { GameSettings::Instance().m_pQualityLevelActiveList.push_back(this); }

void QualityLevelActive::OnDestroy() {
  // Handles of objects already gone are dropped on the way.
  std::erase_if(GameSettings::Instance().m_pQualityLevelActiveList,
                [this](const Ref<QualityLevelActive>& pEntry) { return !pEntry || pEntry.Get() == this; });
}

}  // namespace torvane
