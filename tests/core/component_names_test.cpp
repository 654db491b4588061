#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace torvane {
namespace {

// Templates name components by their registered names and the game finds them
// by TypeName(); a class whose two names disagree loads but is never found.
TEST(ComponentNamesTest, EveryRegisteredTypeMakesAComponentThatReadsItsNameBack) {
  size_t iMade = 0;
  for (const ComponentType* pType : ComponentRegistry::All()) {
    SCOPED_TRACE(pType->name());
    EXPECT_EQ(ComponentRegistry::Find(pType->name()), pType);
    const std::unique_ptr<Component> pComponent = pType->Create();
    if (!pComponent) continue;  // abstract: only its derived classes are made
    ++iMade;
    EXPECT_EQ(std::string(pComponent->TypeName()), pType->name());
    EXPECT_TRUE(pType->IsInstance(pComponent.get()));
    // Made as the registered class itself, not a base that lent its name.
    EXPECT_EQ(ComponentRegistry::Find(typeid(*pComponent)), pType);
  }
  EXPECT_GT(iMade, 0u) << "the game's components are linked into this binary";
}

}  // namespace
}  // namespace torvane
