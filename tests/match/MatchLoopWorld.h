#pragma once
// A running battle for the frame-loop and roster tests: the role world with
// scene settings, the scene table, a result panel that notes the winner it
// was opened with, and helpers that place flags (one spawn position each)
// and field characters of pooled fighter kinds.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/RoleTestWorld.h"
#include "core/SceneData.h"
#include "core/SceneDataManager.h"
#include "match/Flag.h"
#include "platform/Diagnostics.h"
#include "platform/Transform.h"
#include "ui/UIBase.h"

namespace torvane {

// The result panel of these tests: it keeps what the round end opened it with.
class WinnerProbePanel : public UIBase {
  TORVANE_COMPONENT(WinnerProbePanel)
  void InitArgs(const UIArgs& pArgs) override {
    ++m_iOpened;
    m_eWinner = !pArgs.empty() && pArgs[0].type() == typeid(ETeam) ? std::any_cast<ETeam>(pArgs[0]) : ETeam::End;
  }
  int m_iOpened = 0;
  ETeam m_eWinner = ETeam::End;

 private:
  static const RegisterComponent<WinnerProbePanel, UIBase> s_Registration;
};

namespace test {

class MatchLoopWorld : public RoleTestWorld {
 protected:
  void BeforeMatch() override {
    GameObject* pObject = GameObject::Create("SceneData");
    pObject->SetActive(false);
    m_pSceneData = pObject->AddComponent<SceneData>();
    pObject->SetActive(true);
    m_pScenes = GameObject::Create("SceneDataManager")->AddComponent<SceneDataManager>();
    const std::string sPanel = R"({ "name": "MatchSettlePanel", "components": [ { "type": "WinnerProbePanel" } ] })";
    for (const char* sDir : {"UI", "Torvane/UI"}) {
      std::filesystem::create_directories(m_sDir / sDir);
      Write(std::string(sDir) + "/MatchSettlePanel", sPanel);
    }
    ResetReportedOnce();
    m_iOldMaxPlayerCount = StaticInfo::MaxPlayerCount;
    StaticInfo::MaxPlayerCount = 50;
    BeforeLoopMatch();
  }

  void TearDown() override {
    StaticInfo::MaxPlayerCount = m_iOldMaxPlayerCount;
    RoleTestWorld::TearDown();
  }

  // More objects the match's start should find.
  virtual void BeforeLoopMatch() {}

  // A flag of the team at the position, whose one spawn position lies 1 m
  // along +X; it faces fYaw degrees.
  Flag* MakeFlag(const std::string& sName, ETeam eTeam, Vector3 vPosition, float fYaw = 0.0f) {
    GameObject* pObject = GameObject::Create(sName);
    pObject->SetActive(false);
    pObject->transform()->SetLocalPosition(vPosition);
    pObject->transform()->SetLocalRotation(Quaternion::Euler(0.0f, fYaw, 0.0f));
    GameObject* pRoot = GameObject::Create("SpawnRoot");
    pRoot->transform()->SetParent(pObject->transform(), false);
    GameObject* pSpawn = GameObject::Create(sName + "Spawn");
    pSpawn->transform()->SetParent(pRoot->transform(), false);
    pSpawn->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    Flag* pFlag = pObject->AddComponent<Flag>();
    pFlag->m_eTeam = eTeam;
    pObject->SetActive(true);
    return pFlag;
  }

  // A pooled fighter kind: it has a backpack slot (so it counts as a
  // fighter) and health.
  CharacterInitial& DefineFighter(ECharacterType eType) {
    CharacterInitial& definition = DefineCharacter(eType);
    definition.m_iBackPackCount = 1;
    definition.m_fHealth = 100.0f;
    if (!m_pFighterPool) m_pFighterPool = std::make_shared<UnitPool<Character>>("Fighter");
    m_pMatch->m_pCharacterPoolDict[eType] = m_pFighterPool;
    return definition;
  }

  // Fields iCount characters of the team at the position, ids from iFirstId.
  void Field(ETeam eTeam, ECharacterType eType, int iCount, int32_t iFirstId, Vector3 vPosition = {}) {
    for (int i = 0; i < iCount; ++i)
      m_pMatch->CreateCharacter(iFirstId + i, eType, eTeam, vPosition, Quaternion::identity(), false, false, nullptr,
                                nullptr, false, false);
  }

  size_t TeamCount(ETeam eTeam) { return m_pMatch->m_pAllCharacterDict[eTeam].size(); }

  // Takes characters out of the battle, at once.
  void Kill(ETeam eTeam, size_t iCount) {
    std::vector<Character*> pList = m_pMatch->m_pAllCharacterDict[eTeam];
    for (size_t i = 0; i < iCount && i < pList.size(); ++i) DestroyImmediate(pList[i]->gameObject());
  }

  WinnerProbePanel* Panel() const { return m_pUi->GetUIBase<WinnerProbePanel>(EUIType::MatchSettlePanel); }

  // Runs frames until the round ends (at most iMost); the frame count it ended on, or -1.
  int32_t RunUntilRoundEnd(int iMost) {
    for (int i = 0; i < iMost; ++i) {
      Frames(1);
      if (m_pMatch->m_eMatchState != EMatchState::Start) return GameManager::m_iTimeframeCount;
    }
    return -1;
  }

  DiagnosticCollector m_Reports;
  SceneData* m_pSceneData = nullptr;
  SceneDataManager* m_pScenes = nullptr;
  std::shared_ptr<UnitPool<Character>> m_pFighterPool;
  int32_t m_iOldMaxPlayerCount = 50;
};

}  // namespace test
}  // namespace torvane
