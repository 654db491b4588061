/*
 * Runs small scene components in a live test engine and checks their visible effect after a
 * counted number of frames. The fixture fixes the frame length, adds a GameManager, runs one frame
 * and then routes log output into two lists that the later tests compare. A typical test creates
 * an object with the component under test, sets its fields, steps the engine and looks at the
 * object, its transform or those lists. When fields are set matters: some components act as soon
 * as they are enabled, others not before a frame runs. Time scale, log switch, resource root and
 * log handler are reached through static calls, so whatever changes them puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SmallBehaviours.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Rotations are compared through the single angle between them, so rounding in the quaternion's
// four components does not fail a test.
float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

// GoogleTest builds a new fixture object for each test, so both message lists start empty every
// time.
class BehavioursTest : public test::EngineTest {
 protected:
  // The base call comes first because the lines after it need a running engine. The handler goes
  // in last, after the first frame, so whatever start-up logs stays out of the lists that tests
  // compare exactly.
  void SetUp() override {
    EngineTest::SetUp();
    // Quarter-second frames keep the sums exact.
    engine().SetFrameDelta(0.25f);
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    Frames(1);
    Debug::SetHandler(
        [this](LogType type, std::string_view s) { (type == LogType::Error ? m_pErrors : m_pLog).emplace_back(s); });
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to go before the fixture does. Removing it
    // ahead of the engine's shutdown also keeps shutdown messages out of the lists.
    Debug::SetHandler(nullptr);
    EngineTest::TearDown();
  }

  template <class T>
  static T* Make(const char* name) {
    // The object is already active when the component is added, so fields set on the returned
    // pointer come after anything the component does on being enabled. Use MakeTimed or an
    // inactive object when a value must be there earlier.
    return GameObject::Create(name)->AddComponent<T>();
  }
  // Authored before it wakes, as a template would have it.
  template <class T>
  static T* MakeTimed(const char* name, float fMaxTime) {
    return test::MakeAuthored<T>(name, [fMaxTime](T& t) { t.m_fMaxTime = fMaxTime; });
  }

  std::vector<std::string> m_pLog, m_pErrors;
};

// ---- timed switches ----

TEST_F(BehavioursTest, AutoDisableSwitchesOffOneFrameAfterItsTimeRunsOut) {
  // Frames on is the time divided by 0.25: 2.0 s gives 8 frames still on, and the ninth switches
  // it off. With a time of 0 the first frame already does.
  struct Row {
    float fMaxTime;
    int iActiveFrames;  // frames it stays on after it is enabled
  } rows[] = {{0.0f, 0}, {0.25f, 1}, {2.0f, 8}};
  for (const Row& row : rows) {
    GameObject* go = MakeTimed<AutoDisable>("Effect", row.fMaxTime)->gameObject();
    Frames(row.iActiveFrames);
    EXPECT_TRUE(go->activeSelf()) << row.fMaxTime;
    Frames(1);
    EXPECT_FALSE(go->activeSelf()) << row.fMaxTime;
  }
}

TEST_F(BehavioursTest, ReenablingAutoDisableRestartsTheFullTime) {
  GameObject* go = MakeTimed<AutoDisable>("Effect", 1.0f)->gameObject();
  // Only 0.25 s of the 1.0 s is left here. If the used time survived the off and on, the object
  // would be gone well within the next four frames; a full restart keeps it on for all four and
  // drops it on the fifth.
  Frames(3);  // 0.75 s used
  go->SetActive(false);
  go->SetActive(true);
  Frames(4);
  EXPECT_TRUE(go->activeSelf());
  Frames(1);
  EXPECT_FALSE(go->activeSelf());
  // And again after it switched itself off.
  go->SetActive(true);
  Frames(4);
  EXPECT_TRUE(go->activeSelf());
  Frames(1);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(BehavioursTest, AutoDestroyDestroysItsObjectOneFrameAfterItsTime) {
  // A Ref turns false once its object is destroyed, so it can be tested afterwards, where a raw
  // pointer would dangle. 0.5 s is two frames, and the third destroys.
  Ref<GameObject> go = MakeTimed<AutoDestroy>("Smoke", 0.5f)->gameObject();
  Frames(2);
  EXPECT_TRUE(go);
  Frames(1);
  EXPECT_FALSE(go);
}

// ---- turning and bobbing ----

TEST_F(BehavioursTest, AutoRotateTurnsAboutItsOwnAxis) {
  auto* r = Make<AutoRotate>("Fan");
  EXPECT_EQ(r->m_vAxis, Vector3(0, 1, 0));  // up by default
  r->m_vAxis = Vector3(1, 0, 0);
  // Degrees per second: two frames make 0.5 s, so the turn is 90 * 0.5 = 45 degrees.
  r->m_fAngle = 90.0f;
  Transform* t = r->transform();
  // The starting yaw tells the object's own axis from the world's. From an unrotated start both
  // would give the same result and the test could not tell them apart.
  const Quaternion start = Quaternion::Euler(0, 90, 0);
  t->SetRotation(start);
  Frames(2);
  // 45 degrees about its own x axis, which points along world -z.
  const Quaternion want = start * Quaternion::AngleAxis(45.0f, Vector3::right());
  EXPECT_LT(AngleBetween(t->rotation(), want), 0.01f);
}

TEST_F(BehavioursTest, RotatorAddsItsFlaggedAxesInOrder) {
  struct Row {
    bool fx, fy, fz, rx, ry, rz;
    Quaternion want;  // after one quarter-second frame at 90 degrees per second
    const char* sWhy;
  } rows[] = {
      {false, true, false, false, true, false, Quaternion::identity(), "Y forward and back cancel"},
      {true, false, false, false, false, false, Quaternion::AngleAxis(22.5f, Vector3::right()), "X forward"},
      {false, false, false, false, false, true, Quaternion::AngleAxis(-22.5f, Vector3::forward()), "Z reverse"},
      {true, true, false, false, false, false,
       Quaternion::AngleAxis(22.5f, Vector3::right()) * Quaternion::AngleAxis(22.5f, Vector3::up()), "X then Y"},
  };
  for (const Row& row : rows) {
    auto* r = Make<Rotator>("Sign");
    r->speed = 90.0f;
    r->ForwardX = row.fx;
    r->ForwardY = row.fy;
    r->ForwardZ = row.fz;
    r->ReverseX = row.rx;
    r->ReverseY = row.ry;
    r->ReverseZ = row.rz;
    Frames(1);
    EXPECT_LT(AngleBetween(r->transform()->rotation(), row.want), 0.01f) << row.sWhy;
    Destroy(r->gameObject());
  }
}

TEST_F(BehavioursTest, OscillatorFollowsTheEnginesTimeAboutItsStart) {
  auto* o = Make<Oscillator>("Buoy");
  EXPECT_FLOAT_EQ(o->m_Amplitude, 1.0f);
  EXPECT_FLOAT_EQ(o->m_Period, 1.0f);
  EXPECT_EQ(o->m_Direction, Vector3(0, 1, 0));
  // Set after the component is added but before its first frame, and still the centre of the
  // swing. With period 1 the quarter-second frames land on the sine's peaks and crossings: at 0.25
  // s the offset is 1, so y is 2; at 0.75 s it is -1, so y is 0.
  o->transform()->SetPosition({3, 1, 2});
  // The game clock's pause does not stop it.
  Time::SetTimeScale(0.0f);
  // Frames at 0.25, 0.5, ..., 2.0 s of engine time.
  const float want[] = {1, 0, -1, 0, 1, 0, -1, 0};
  for (float w : want) {
    Frames(1);
    const Vector3 p = o->transform()->position();
    EXPECT_NEAR(p.y, 1.0f + w, 1e-4f) << Time::realtimeSinceStartup();
    EXPECT_NEAR(p.x, 3.0f, 1e-6f);
    EXPECT_NEAR(p.z, 2.0f, 1e-6f);
  }
  // The scale is set through a static call, so it is put back here. The checks above are EXPECTs,
  // which let the test run on to this line even when one fails.
  Time::SetTimeScale(1.0f);
}

TEST_F(BehavioursTest, OscillatorWithNoPeriodStaysAtItsStart) {
  auto* o = Make<Oscillator>("Buoy");
  // A zero period cannot be divided by. The position is compared exactly, because no offset at all
  // may be added.
  o->m_Period = 0.0f;
  o->transform()->SetPosition({0, 5, 0});
  Frames(3);
  EXPECT_EQ(o->transform()->position(), Vector3(0, 5, 0));
}

// The first yaw is random, so no fixed rotation can be expected. The test checks that up stays up,
// then measures the turn between two successive frames: 40 * 0.25 = 10 degrees, positive about up.
TEST_F(BehavioursTest, RotateobjectStartsAtARandomYawAndTurnsAboutUp) {
  auto* r = Make<Rotateobject>("Crate");
  r->speed = 40.0f;
  Frames(1);  // Start (random yaw), then a first turn of 10 degrees
  const Quaternion first = r->transform()->rotation();
  EXPECT_LT(Vector3::Distance(first * Vector3::up(), Vector3::up()), 1e-4f);
  Frames(1);
  const Quaternion second = r->transform()->rotation();
  EXPECT_NEAR(Vector3::SignedAngle(first * Vector3::forward(), second * Vector3::forward(), Vector3::up()), 10.0f,
              0.01f);
}

// ---- object life ----

TEST_F(BehavioursTest, DontDestroyKeepsItsObjectAcrossSceneLoads) {
  // No frame is run: the object is already in the persistent scene when AddComponent returns.
  auto* d = Make<DontDestroy>("Keeper");
  EXPECT_EQ(d->gameObject()->scene(), engine().sceneManager().GetPersistentScene());
}

TEST_F(BehavioursTest, DestroyRemovesItsObjectWhenItStarts) {
  // The class keyword is needed because Destroy also names the function that other tests call;
  // without it the template argument would not name the type.
  Ref<GameObject> go = Make<class Destroy>("Placeholder")->gameObject();
  EXPECT_TRUE(go);
  Frames(1);
  EXPECT_FALSE(go);
}

TEST_F(BehavioursTest, DisableMeshSwitchesTheRendererOffWheneverEnabled) {
  GameObject* go = GameObject::Create("Marker");
  auto* renderer = go->AddComponent<MeshRenderer>();
  go->AddComponent<DisableMesh>();
  EXPECT_FALSE(renderer->enabled());
  // Turned on by hand, so that the later check proves the second enabling switched it off again,
  // not the first.
  renderer->SetEnabled(true);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FALSE(renderer->enabled());
  Make<DisableMesh>("NoRenderer");  // nothing to switch off
}

TEST_F(BehavioursTest, AddMeshColliderLeavesAColliderOfTheMeshAndGoes) {
  GameObject* go = GameObject::Create("Rock");
  auto mesh = std::make_shared<Mesh>("Rock");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 3, 1}, 0);
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  // While the object is inactive the component does not run, which leaves room to set m_bConvex.
  // Activation then does the whole job at once: collider added and helper gone before any frame.
  go->SetActive(false);
  go->AddComponent<AddMeshCollider>()->m_bConvex = true;
  go->SetActive(true);
  EXPECT_EQ(go->GetComponent<AddMeshCollider>(), nullptr);
  auto* collider = go->GetComponent<MeshCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->convex());
  // Even with the convex flag set, the collider reports the mesh's own four vertices and two
  // triangles, not a computed hull.
  EXPECT_EQ(collider->vertices().size(), 4u);
  EXPECT_EQ(collider->triangles(), (std::vector<int32_t>{0, 1, 2, 0, 3, 1}));
  Frames(1);
  EXPECT_NE(go->GetComponent<MeshCollider>(), nullptr);
}

TEST_F(BehavioursTest, StaticBatchRootBatchesTheMeshesBelowItAndGoes) {
  GameObject* root = GameObject::Create("Village");
  auto mesh = std::make_shared<Mesh>("Wall");
  // Parts are parented before the root gets its component. The three renderers cover the cases:
  // below the root with a mesh, below it without one, and outside it with a mesh. Just the first
  // may be batched.
  auto addPart = [&](const char* name, bool withMesh) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(root->transform());
    if (withMesh) go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    return go->AddComponent<MeshRenderer>();
  };
  MeshRenderer* wall = addPart("Wall", true);
  MeshRenderer* empty = addPart("Empty", false);
  MeshRenderer* outside = GameObject::Create("Outside")->AddComponent<MeshRenderer>();
  outside->gameObject()->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  root->AddComponent<StaticBatchRoot>();
  // Unlike AddMeshCollider, this component waits for a frame, so children added in the meantime
  // can still be included.
  EXPECT_FALSE(wall->isPartOfStaticBatch());
  Frames(1);
  EXPECT_TRUE(wall->isPartOfStaticBatch());
  EXPECT_FALSE(empty->isPartOfStaticBatch());
  EXPECT_FALSE(outside->isPartOfStaticBatch());
  EXPECT_EQ(root->GetComponent<StaticBatchRoot>(), nullptr);
}

TEST_F(BehavioursTest, TemplatesAuthorTheBehaviours) {
  const std::string sOldRoot = Resources::Root();
  Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
  TemplateHandle t = Resources::Load("pool/Decorations");
  // The root is restored before the first ASSERT, since a failed ASSERT leaves the test at once
  // and would leak the test root into later ones.
  Resources::SetRoot(sOldRoot);
  ASSERT_NE(t, nullptr) << Resources::LastError();
  GameObject* go = Instantiate(*t);
  ASSERT_NE(go, nullptr);
  ASSERT_NE(go->GetComponent<AutoDisable>(), nullptr);
  EXPECT_FLOAT_EQ(go->GetComponent<AutoDisable>()->m_fMaxTime, 1.5f);
  EXPECT_EQ(go->GetComponent<AutoRotate>()->m_vAxis, Vector3(1, 0, 0));
  EXPECT_TRUE(go->GetComponent<Rotator>()->ForwardX);
  EXPECT_TRUE(go->GetComponent<Rotator>()->ReverseZ);
  EXPECT_FLOAT_EQ(go->GetComponent<Oscillator>()->m_Period, 4.0f);
  EXPECT_FLOAT_EQ(go->GetComponent<Rotateobject>()->speed, 10.0f);
  EXPECT_NE(go->GetComponent<LodSizeTag>(), nullptr);
  EXPECT_NE(go->GetComponent<BehaviorTreeConst>(), nullptr);
  EXPECT_NE(go->GetComponent<IABCDEFGPMANGER>(), nullptr);
  // The reference authored in the template must point at the new object's own collider.
  EXPECT_EQ(go->GetComponent<TestScript>()->m_pCollider.Get(), go->GetComponent<BoxCollider>());
  Transform* hull = go->transform()->Find("Hull");
  ASSERT_NE(hull, nullptr);
  // No frame has run yet: Instantiate alone is enough for the hull's collider, while the batching
  // below Props needs the frame that follows.
  EXPECT_EQ(hull->gameObject()->GetComponent<AddMeshCollider>(), nullptr);
  ASSERT_NE(hull->gameObject()->GetComponent<MeshCollider>(), nullptr);
  EXPECT_TRUE(hull->gameObject()->GetComponent<MeshCollider>()->convex());
  Frames(1);
  EXPECT_EQ(go->transform()->Find("Props")->gameObject()->GetComponent<StaticBatchRoot>(), nullptr);
}

// ---- development aids ----

TEST_F(BehavioursTest, TestCombineSkinCombinesOntoTheSkeletonAndRemovesTheSources) {
  GameObject* skeleton = GameObject::Create("Skeleton");
  GameObject* hips = GameObject::Create("Hips");
  hips->transform()->SetParent(skeleton->transform());
  std::vector<Ref<GameObject>> sources;
  auto* combine = Make<TestCombineSkin>("Dresser");
  // Set after creation but before the first frame, which is when the combining takes place.
  combine->m_pSkeleton = skeleton;
  for (const char* name : {"Body", "Legs"}) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}});
    mesh->SetTriangles({0, 1, 2}, 0);
    r->SetSharedMesh(mesh);
    r->SetSharedMaterials({std::make_shared<Material>(Shader::Find("Standard"), name)});
    r->SetBones({hips->transform()});
    combine->m_pSkinnedMeshRendererArray.push_back(r);
    sources.push_back(go);
  }
  combine->m_pSkinnedMeshRendererArray.push_back(nullptr);  // an empty slot is passed over
  Frames(1);
  for (const Ref<GameObject>& s : sources) EXPECT_FALSE(s);
  auto* r = skeleton->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(r, nullptr);
  // Two sources of three vertices each give 6 vertices in one submesh, although their materials
  // differ. Bones are appended per source without merging duplicates, so Hips, used by both,
  // counts twice.
  EXPECT_EQ(r->sharedMesh()->subMeshCount(), 1);
  EXPECT_EQ(r->sharedMesh()->vertexCount(), 6);
  EXPECT_EQ(r->bones().size(), 2u);
  EXPECT_EQ(m_pLog, (std::vector<std::string>{"combine True"}));
}

TEST_F(BehavioursTest, TestScriptLogsCollisionsAndTriggerEntries) {
  // At this rate the 60 frames below cover two seconds, time for the ball to drop through the
  // sensor and reach the floor.
  engine().SetFrameDelta(1.0f / 30.0f);
  // A ball falls onto a floor that logs contacts, through a sensor that logs entries.
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  floor->AddComponent<TestScript>();
  GameObject* sensor = GameObject::Create("Sensor");
  sensor->transform()->SetPosition({0, 2, 0});
  auto* box = sensor->AddComponent<BoxCollider>();
  box->SetSize({4, 0.5f, 4});
  box->SetIsTrigger(true);
  sensor->AddComponent<TestScript>();
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 4, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
  ball->AddComponent<Rigidbody>();
  Frames(60);
  ASSERT_FALSE(m_pErrors.empty());
  // The sensor lies above the floor, so its entry message comes before any contact. rfind with
  // position 0 matches nowhere but at the start, which makes it a prefix test.
  const std::string& entry = m_pErrors.front();
  EXPECT_EQ(entry.rfind("SensorTBall (", 0), 0u) << entry;
  EXPECT_EQ(entry.back(), ')');
  EXPECT_NE(std::find(m_pErrors.begin(), m_pErrors.end(), "C"), m_pErrors.end());
}

TEST_F(BehavioursTest, TransformJobDemoMovesItsTransformByTheFrameTime) {
  auto* demo = Make<TransformJobSystemDemo>("Demo");
  Frames(2);
  // Two frames of 0.25 s at one unit per second on each axis give 0.5, and each frame logs its
  // message once.
  EXPECT_NEAR(Vector3::Distance(demo->transform()->localPosition(), {0.5f, 0.5f, 0.5f}), 0.0f, 1e-6f);
  EXPECT_EQ(m_pLog, (std::vector<std::string>(2, "Transform Job Completed!")));
}

TEST_F(BehavioursTest, RaycastSampleLogsWhatItsFirstRaysHitAndChangesNothing) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 0, 5});
  wall->AddComponent<BoxCollider>();
  GameObject* ceiling = GameObject::Create("Ceiling");
  ceiling->transform()->SetPosition({0, 5, 0});
  ceiling->SetLayer(2);  // ignored by the casts
  ceiling->AddComponent<BoxCollider>();
  Make<RaycasExample>("Sampler");
  Frames(1);
  // The exact count matters: a logged hit on the ceiling would make a second entry and fail here.
  ASSERT_EQ(m_pErrors.size(), 1u);
  EXPECT_EQ(m_pErrors[0].rfind("Wall ", 0), 0u) << m_pErrors[0];
  EXPECT_EQ(wall->transform()->position(), Vector3(0, 0, 5));
}

TEST_F(BehavioursTest, TheLogCanBeSwitchedOff) {
  // The handler stays installed, so the list would receive the line this demo logs every frame if
  // the switch did not hold it back. Logging goes on again before the check.
  Debug::SetLogEnabled(false);
  Make<TransformJobSystemDemo>("Demo");
  Frames(1);
  Debug::SetLogEnabled(true);
  EXPECT_TRUE(m_pLog.empty());
}

}  // namespace
}  // namespace torvane
