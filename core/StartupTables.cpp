/*
 * Each step requests the StaticInfo instance, which builds it if none exists yet.
 */
#include "core/StartupTables.h"

#include "core/StaticInfo.h"

namespace torvane {

void StartupTableA::Init() { StaticInfo::Instance(); }
void StartupTableB::Init() { StaticInfo::Instance(); }
void StartupTableC::Init() { StaticInfo::Instance(); }

}  // namespace torvane
