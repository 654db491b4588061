/*
 * Clears a town label's reference when the label is pushed back.
 */
#include "ui/InfoUITown.h"

#include "story/Town.h"

namespace torvane {

const RegisterComponent<InfoUITown, PoolMonoBase> InfoUITown::s_Registration{{}};

void InfoUITown::OnPush() { m_pTown = nullptr; }

}  // namespace torvane
