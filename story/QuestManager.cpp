#include "story/QuestManager.h"

namespace torvane {

const RegisterComponent<QuestManager> QuestManager::s_Registration{"QuestManager", {}};

}  // namespace torvane
