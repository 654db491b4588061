/*
 * Registers Cloth as a component without any fields of its own.
 */
#include "platform/Cloth.h"

namespace torvane {

const RegisterComponent<Cloth> Cloth::s_Registration{{}};

}  // namespace torvane
