#pragma once
// Test scenes keep some spawners switched off until a test wants what they
// make.

#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace torvane::test {

// Switches on the active scene's spawner root of that name and gives the one
// thing its Generator made two frames later; null when there is no such
// switched-off spawner or it made none or several.
template <class Generator>
auto* FromYardSpawner(Engine& engine, const std::string& sName) {
  using Made = decltype(std::declval<Generator&>().m_pGeneratedHashSet.First());
  // A copy: switching the spawner on adds roots.
  const std::vector<GameObject*> pRoots = engine.sceneManager().GetActiveScene()->rootGameObjects();
  GameObject* pSpawner = nullptr;
  for (GameObject* pObject : pRoots)
    if (pObject->name() == sName) pSpawner = pObject;
  if (!pSpawner || pSpawner->activeSelf()) return Made{};
  pSpawner->SetActive(true);
  engine.Run(2);
  auto* pGenerator = pSpawner->GetComponent<Generator>();
  if (!pGenerator || pGenerator->m_pGeneratedHashSet.Count() != 1) return Made{};
  return pGenerator->m_pGeneratedHashSet.First();
}

}  // namespace torvane::test
