/*
 * Checks the scene helpers in GameUtility and the mesh combiner against small scenes built in
 * code. The navigation tests lay out box floors, bake them and compare path lengths and
 * reachability with values worked out from the geometry. They share a corner buffer that lives
 * outside the fixture, so it is reset before each of them. The combiner tests build a named
 * skeleton and separate parts with bones of their own, combine them, and then inspect the renderer
 * left on the skeleton.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameUtility.h"
#include "core/SkinnedMeshCombiner.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshBuilder.h"
#include "platform/NavMeshSurface.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Texture2D.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

using test::EngineTest;

// ---- components, bodies, positions ----

class SceneHelpersTest : public EngineTest {};

TEST_F(SceneHelpersTest, GetOrAddComponentAddsOnlyOnce) {
  GameObject* go = GameObject::Create("Holder");
  Rigidbody* first = GameUtility::GetOrAddComponent<Rigidbody>(go);
  Rigidbody* second = GameUtility::GetOrAddComponent<Rigidbody>(go);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  std::vector<Rigidbody*> bodies;
  // Counting the components catches a second body that comparing the two pointers could miss.
  go->GetComponents(bodies);
  EXPECT_EQ(bodies.size(), 1u);
  // A null object gives null back instead of a new component.
  EXPECT_EQ(GameUtility::GetOrAddComponent<Rigidbody>(nullptr), nullptr);
}

TEST_F(SceneHelpersTest, FreezeRigidbodyMakesItKinematicInertAndAsleep) {
  Rigidbody* body = GameObject::Create("Crate")->AddComponent<Rigidbody>();
  GameUtility::FreezeRigidbody(body);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->detectCollisions());
  EXPECT_TRUE(body->IsSleeping());
  // There is nothing to check afterwards: the call only has to return when given no body.
  GameUtility::FreezeRigidbody(nullptr);
}

TEST_F(SceneHelpersTest, PositionSettersChangeOneWorldCoordinate) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 20, 30});
  // The quarter turn makes the parent's axes differ from the world's. A setter that wrote the
  // local x would move the child along world z, and the checks below would fail.
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  child->transform()->SetPosition({1, 2, 3});
  Transform* t = child->transform();

  GameUtility::SetPositionX(t, -5);
  // The distance covers all three coordinates at once, so a setter that disturbs another axis
  // fails too. The tolerance allows for rounding through the turned parent.
  EXPECT_NEAR(Vector3::Distance(t->position(), {-5, 2, 3}), 0.0f, 1e-4f);
  GameUtility::SetPositionY(t, 7);
  EXPECT_NEAR(Vector3::Distance(t->position(), {-5, 7, 3}), 0.0f, 1e-4f);
  GameUtility::SetPositionZ(t, 0.5f);
  EXPECT_NEAR(Vector3::Distance(t->position(), {-5, 7, 0.5f}), 0.0f, 1e-4f);
  // The flat position drops the height: {-5, 7, 0.5} becomes {-5, 0, 0.5}.
  EXPECT_NEAR(Vector3::Distance(GameUtility::FlatPosition(t), {-5, 0, 0.5f}), 0.0f, 1e-4f);
}

// ---- navigation ----

class NavHelpersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The buffer keeps its size between calls, so without this a test that made it grow would
    // change the starting size for the next one.
    GameUtility::ResetNavigationBuffersForTests();
  }

  // A corridor of legs turning left and right in turn (east, north, east, ...),
  // so a path through it bends at every inner corner.
  static void BuildStaircase(int iLegs, float fLeg, float fWidth) {
    // x and z track the middle line at the start of the next leg. Even legs run along +x and odd
    // ones along +z. Each box is 1 high and centred at -0.5, which puts the floor surface at
    // height 0.
    NavMeshBuilder b;
    float x = 0, z = 0;
    for (int i = 0; i < iLegs; ++i) {
      if (i % 2 == 0) {
        // The extra width lets the box reach half a width past both ends of the leg, so neighbours
        // overlap and fill the corner. With a leg of 6 and a width of 3, the first box spans x
        // from -1.5 to 7.5, and the second, centred on x = 6, spans 4.5 to 7.5.
        b.AddBox({x + fLeg * 0.5f, -0.5f, z}, {fLeg + fWidth, 1, fWidth});
        x += fLeg;
      } else {
        b.AddBox({x, -0.5f, z + fLeg * 0.5f}, {fWidth, 1, fLeg + fWidth});
        z += fLeg;
      }
    }
    NavMeshBuildSettings settings;
    // The same radius that MakeAgent gives its agents.
    settings.agentRadius = 0.2f;
    std::string error;
    ASSERT_TRUE(b.Build(settings, &error)) << error;
  }
  // The first leg goes east, so an odd count has one more east leg than north legs. 16 legs of 2
  // end at {16, 0, 16}, and 3 legs of 2 end at {4, 0, 2}. This must stay in step with the turns in
  // BuildStaircase.
  static Vector3 StaircaseEnd(int iLegs, float fLeg) {
    const float fEast = static_cast<float>((iLegs + 1) / 2) * fLeg;
    const float fNorth = static_cast<float>(iLegs / 2) * fLeg;
    return {fEast, 0, fNorth};
  }

  NavMeshAgent* MakeAgent(Vector3 at) {
    GameObject* go = GameObject::Create("Walker");
    // Placed before the agent component is added, so the agent begins at its starting point on the
    // mesh.
    go->transform()->SetPosition(at);
    NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
    agent->SetRadius(0.2f);
    agent->SetSpeed(0.0f);  // stays where it is, so its path stays whole
    return agent;
  }

  // Gives up after 60 frames and returns false, so a path that never arrives fails the test
  // instead of hanging it.
  bool WaitForPath(NavMeshAgent* agent) {
    for (int i = 0; i < 60 && agent->pathPending(); ++i) Frames(1);
    return !agent->pathPending();
  }
};

TEST_F(NavHelpersTest, PathLengthIsMinusOneWithoutAFinishedPath) {
  BuildStaircase(2, 6.0f, 3.0f);
  EXPECT_FLOAT_EQ(GameUtility::NavAgentPathLength(nullptr), -1.0f);
  NavMeshAgent* agent = MakeAgent({0, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(GameUtility::NavAgentPathLength(agent), -1.0f);  // no destination
  ASSERT_TRUE(agent->SetDestination(StaircaseEnd(2, 6.0f)));
  // Setting a destination only requests the path. No frame has run since, so the length must still
  // read -1.
  ASSERT_TRUE(agent->pathPending());
  EXPECT_FLOAT_EQ(GameUtility::NavAgentPathLength(agent), -1.0f);
  ASSERT_TRUE(WaitForPath(agent));
  // The end lies at {6, 0, 6}, about 8.5 away in a straight line, so any path that gets there is
  // longer than 6.
  EXPECT_GT(GameUtility::NavAgentPathLength(agent), 6.0f);
}

// Start, end and two corners for each bend give 2 + 2 * 15 = 32 corners for 16 legs, and 2 + 2 *
// 61 = 124 for 62 legs. The first path outgrows 30 and fits in 60. The second outgrows 60 and also
// 120, so it needs two doublings within a single call.
TEST_F(NavHelpersTest, PathLengthOfALongPathSumsEverySegmentAfterTheBufferGrows) {
  // Each bend of the corridor gives the path two corners. Growing the buffer
  // once would still cut the second path short: it keeps doubling.
  struct Row {
    int iLegs;
    size_t uMoreCornersThan;  // than the buffer holds, or twice that
    // The expected size after the call, which is also a strict upper limit for the number of
    // corners.
    size_t uBufferAfter;
  } rows[] = {{16, 30u, 60u}, {62, 120u, 240u}};
  // The rows depend on their order: the first needs the starting size of 30, and the second begins
  // with the 60 that the first leaves behind.
  ASSERT_EQ(GameUtility::NavCornerBufferSize(), 30u);
  for (const Row& row : rows) {
    constexpr float kLeg = 2.0f;
    BuildStaircase(row.iLegs, kLeg, 1.2f);
    NavMeshAgent* agent = MakeAgent({0, 0, 0});
    Frames(1);
    ASSERT_TRUE(agent->SetDestination(StaircaseEnd(row.iLegs, kLeg)));
    ASSERT_TRUE(WaitForPath(agent));
    ASSERT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    const std::vector<Vector3> corners = agent->path().corners();
    // These two checks guard the test itself. If the mesh or the path finder gave fewer or more
    // corners, the row would no longer force the growth it is meant to show.
    ASSERT_GT(corners.size(), row.uMoreCornersThan) << row.iLegs;
    ASSERT_LT(corners.size(), row.uBufferAfter) << row.iLegs;
    // The expected length is summed from the agent's full corner list, which does not pass through
    // the helper's buffer. A path cut short there would come out smaller than this.
    float fWant = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) fWant += Vector3::Distance(corners[i - 1], corners[i]);

    EXPECT_NEAR(GameUtility::NavAgentPathLength(agent), fWant, 1e-3f) << row.iLegs;
    EXPECT_EQ(GameUtility::NavCornerBufferSize(), row.uBufferAfter);
    // Grown, it stays: the same path needs no new buffer.
    EXPECT_NEAR(GameUtility::NavAgentPathLength(agent), fWant, 1e-3f);
    EXPECT_EQ(GameUtility::NavCornerBufferSize(), row.uBufferAfter);

    // The winding way is longer than the straight line, so it counts as a way.
    EXPECT_TRUE(GameUtility::CanReachByNavMesh({0, 0, 0}, StaircaseEnd(row.iLegs, kLeg)));
    // The agent goes before the next row lays a different floor.
    DestroyImmediate(agent->gameObject());
  }
}

TEST_F(NavHelpersTest, CanReachByNavMesh) {
  // This has to come before the build below, while there is still no floor to walk on.
  EXPECT_FALSE(GameUtility::CanReachByNavMesh({0, 0, 0}, {1, 0, 0}));  // no mesh at all

  NavMeshBuilder b;
  b.AddBox({0, -0.5f, 0}, {20, 1, 20});   // open floor
  // The wall covers z from -5 to 5 on a floor that reaches from -10 to 10. A walk along z = 7
  // passes clear of it, while one along z = 0 has to go round an end.
  b.AddBox({0, 1, 0}, {0.4f, 2, 10});     // a wall across its middle
  // The island starts at x = 35 and the open floor ends at x = 10, so no path can join them.
  b.AddBox({40, -0.5f, 0}, {10, 1, 10});  // an island of its own
  std::string error;
  ASSERT_TRUE(b.Build(NavMeshBuildSettings{}, &error)) << error;

  struct Row {
    Vector3 from, to;
    bool bReach;
    const char* sWhy;
  } rows[] = {
      {{-5, 0, 7}, {5, 0, 7}, true, "open floor, straight"},
      {{-5, 0, 0}, {5, 0, 0}, true, "around the wall"},
      {{-5, 0, 0}, {40, 0, 0}, false, "to another island: the path stops short"},
      {{-5, 0, 0}, {100, 0, 0}, false, "to a point off the mesh"},
  };
  for (const Row& row : rows) EXPECT_EQ(GameUtility::CanReachByNavMesh(row.from, row.to), row.bReach) << row.sWhy;
}

// The second argument picks the build settings whose agent type the surfaces must match. Surfaces
// on inactive objects and on children are found as well, and one with a different agent type is
// left as it was.
TEST_F(NavHelpersTest, SurfacesOfTheSettingsAgentTypeAreSwitched) {
  NavMeshSurface* a = GameObject::Create("A")->AddComponent<NavMeshSurface>();
  GameObject* hidden = GameObject::Create("Hidden");
  NavMeshSurface* b = hidden->AddComponent<NavMeshSurface>();
  hidden->SetActive(false);
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  NavMeshSurface* c = child->AddComponent<NavMeshSurface>();
  NavMeshSurface* other = GameObject::Create("Other")->AddComponent<NavMeshSurface>();
  other->SetAgentTypeID(5);

  GameUtility::SetNavMeshSurfacesEnabled(false, 0);
  EXPECT_FALSE(a->enabled());
  EXPECT_FALSE(b->enabled());
  EXPECT_FALSE(c->enabled());
  EXPECT_TRUE(other->enabled());

  GameUtility::SetNavMeshSurfacesEnabled(true, 9);  // no such settings: nothing matches
  // Still off from the call before, which shows that the unknown settings switched nothing on.
  EXPECT_FALSE(a->enabled());

  GameUtility::SetNavMeshSurfacesEnabled(true, 0);
  EXPECT_TRUE(a->enabled());
  EXPECT_TRUE(b->enabled());
  EXPECT_TRUE(c->enabled());
}

// ---- skinned mesh combiner ----

class CombinerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log is collected so that tests can compare it as a whole, and any extra message makes
    // that comparison fail.
    Debug::SetHandler([this](LogType, std::string_view s) { m_pLog.emplace_back(s); });
    // The skeleton: Root / Hips / Spine / Head, and an inactive Hand.
    m_pSkeleton = GameObject::Create("Root");
    Transform* hips = Child(m_pSkeleton->transform(), "Hips");
    Transform* spine = Child(hips, "Spine");
    Child(spine, "Head");
    Child(spine, "Hand")->gameObject()->SetActive(false);
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture, so it has to go before the fixture does.
    Debug::SetHandler(nullptr);
    EngineTest::TearDown();
  }

  static Transform* Child(Transform* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go->transform();
  }

  // A quad per sub-mesh, with texture coordinates across 0..1.
  static MeshHandle PartMesh(const char* name, int subMeshes) {
    auto mesh = std::make_shared<Mesh>(name);
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    // The count is set first, so that each index passed to SetTriangles below names an existing
    // sub-mesh.
    mesh->SetSubMeshCount(subMeshes);
    for (int s = 0; s < subMeshes; ++s) {
      // Indices count from the start of the whole mesh. The second quad has base 4 and uses 4, 5,
      // 6, 4, 6, 7.
      const int32_t base = static_cast<int32_t>(v.size());
      const float z = static_cast<float>(s);
      v.insert(v.end(), {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}});
      uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
      // The vertices so far are handed over before the triangles that refer to them.
      mesh->SetVertices(v);
      mesh->SetTriangles({base, base + 1, base + 2, base, base + 2, base + 3}, s);
    }
    mesh->SetVertices(v);
    // One coordinate for each vertex, so they are set once the vertex list is complete.
    mesh->SetUV(uv);
    return mesh;
  }

  static std::shared_ptr<Material> Textured(const char* name, int size) {
    auto m = std::make_shared<Material>(Shader::Find("Standard"), name);
    // A size of 0 gives a material without a main texture, which the atlas test uses for its empty
    // slot.
    if (size > 0) m->SetTexture("_MainTex", std::make_shared<Texture>(name, size, size));
    return m;
  }

  // A part object of its own with bones named as given (its own copies).
  SkinnedMeshRenderer* Part(const char* name, MeshHandle mesh, std::vector<std::shared_ptr<Material>> materials,
                            std::vector<const char*> bones) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(std::move(mesh));
    r->SetSharedMaterials(std::move(materials));
    std::vector<Ref<Transform>> refs;
    // The bones are new objects below the part that merely share names with the skeleton's, so a
    // test can tell whether the combiner looked up the skeleton's own or kept these.
    for (const char* bone : bones) refs.push_back(Child(go->transform(), bone));
    r->SetBones(std::move(refs));
    return r;
  }

  GameObject* m_pSkeleton = nullptr;
  std::vector<std::string> m_pLog;
};

TEST_F(CombinerTest, KeepingSubMeshesApartGivesOneSubMeshAndMaterialPerSource) {
  auto m0 = Textured("Body", 128), m1 = Textured("Belt", 64), m2 = Textured("Hair", 64), m3 = Textured("Band", 32);
  MeshHandle body = PartMesh("Body", 2), hair = PartMesh("Hair", 2);
  // Tail has no namesake in the skeleton, and Hand's namesake is inactive. Both cases matter for
  // the bone list below.
  SkinnedMeshRenderer* parts[] = {Part("BodyPart", body, {m0, m1}, {"Hips", "Spine", "Tail"}),
                                  Part("HairPart", hair, {m2, m3}, {"Head", "Hand"})};
  SkinnedMeshCombiner::Instance().Combine(m_pSkeleton, parts, false);

  auto* r = m_pSkeleton->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->sharedMesh(), nullptr);
  EXPECT_EQ(r->sharedMesh()->subMeshCount(), 4);
  // Each sub-mesh brings its mesh's vertices: 2 x 8 + 2 x 8.
  EXPECT_EQ(r->sharedMesh()->vertexCount(), 32);
  ASSERT_EQ(r->sharedMaterials().size(), 4u);
  // Materials follow the order of the parts and, within a part, the order of its sub-meshes.
  EXPECT_EQ(r->sharedMaterials()[0], m0);
  EXPECT_EQ(r->sharedMaterials()[1], m1);
  EXPECT_EQ(r->sharedMaterials()[2], m2);
  EXPECT_EQ(r->sharedMaterials()[3], m3);
  // The third sub-mesh is the hair's first, its indices moved past the body's copies.
  EXPECT_EQ(r->sharedMesh()->GetTriangles(2), (std::vector<int32_t>{16, 17, 18, 16, 18, 19}));

  // Bones are the skeleton's own namesakes, the inactive one included; Tail has none.
  std::vector<std::string> names;
  for (const Ref<Transform>& b : r->bones()) {
    ASSERT_TRUE(b);
    // The name alone cannot tell the skeleton's bone from the part's copy, so the walk goes up to
    // the topmost parent. For a copy that would be BodyPart or HairPart.
    Transform* t = b.Get();
    while (t->parent()) t = t->parent();
    EXPECT_EQ(t, m_pSkeleton->transform());
    names.push_back(b->gameObject()->name());
  }
  // Five names went in and four come out: Tail is dropped without leaving an empty entry. A part's
  // bones are listed once, although it brings two sub-meshes.
  EXPECT_EQ(names, (std::vector<std::string>{"Hips", "Spine", "Head", "Hand"}));
  EXPECT_EQ(m_pLog, (std::vector<std::string>{"combine False"}));
}

TEST_F(CombinerTest, CombiningAllDrawsOneSubMeshWithAnAtlasAndLeavesSourcesAlone) {
  auto m0 = Textured("Body", 128), m1 = Textured("Belt", 64), m2 = Textured("Hair", 0), m3 = Textured("Band", 32);
  MeshHandle body = PartMesh("Body", 2), hair = PartMesh("Hair", 2);
  // Copies taken before combining, since the meshes themselves are what might be changed.
  const std::vector<Vector2> bodyUV = body->uv(), hairUV = hair->uv();
  SkinnedMeshRenderer* parts[] = {Part("BodyPart", body, {m0, m1}, {"Hips"}),
                                  Part("HairPart", hair, {m2, m3}, {"Head"})};
  SkinnedMeshCombiner::Instance().Combine(m_pSkeleton, parts, true);

  auto* r = m_pSkeleton->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(r, nullptr);
  const Mesh& mesh = *r->sharedMesh();
  EXPECT_EQ(mesh.subMeshCount(), 1);
  // Four quads of two triangles each, 24 indices, all in the one sub-mesh.
  EXPECT_EQ(mesh.GetTriangles(0).size(), 4u * 6u);
  ASSERT_EQ(r->sharedMaterials().size(), 1u);
  Material* atlasMaterial = r->sharedMaterial();
  ASSERT_NE(atlasMaterial, nullptr);
  ASSERT_NE(atlasMaterial->shader(), nullptr);
  EXPECT_EQ(atlasMaterial->shader()->name(), "Mobile/Diffuse");
  ASSERT_NE(atlasMaterial->GetTexture("_MainTex"), nullptr);
  // The combiner makes its atlas as a Texture2D.
  auto atlas = std::static_pointer_cast<Texture2D>(atlasMaterial->GetTexture("_MainTex"));
  EXPECT_EQ(atlas->width(), 512);
  EXPECT_EQ(atlas->height(), 512);
  EXPECT_EQ(atlas->format(), TextureFormat::RGBA32);
  EXPECT_GT(atlas->mipmapCount(), 1);

  // The shared source meshes keep their coordinates.
  EXPECT_EQ(body->uv(), bodyUV);
  EXPECT_EQ(hair->uv(), hairUV);

  // Piece i (8 vertices each) lies in rectangle i; the hair without a main
  // texture had an empty slot, so its piece shrinks to the corner.
  const std::vector<std::shared_ptr<Texture>> textures = {m0->GetTexture("_MainTex"), m1->GetTexture("_MainTex"),
                                                          nullptr, m3->GetTexture("_MainTex")};
  std::vector<Texture2D::Rect> rects;
  // Packing the same textures in the same order again gives the rectangles that the combiner
  // worked with, since it does not hand them out.
  Texture2D::PackTextures(textures, {}, rects);
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(rects[2], Texture2D::Rect{});
  // Rectangles are fractions of the atlas, not texels: 128 of 512 is 0.25.
  EXPECT_FLOAT_EQ(rects[0].width, 128.0f / 512.0f);
  const std::vector<Vector2>& uv = mesh.uv();
  ASSERT_EQ(uv.size(), 32u);
  // Each source mesh appears twice because each of its two sub-meshes brought a full copy of the 8
  // vertices.
  const std::vector<Vector2> source[] = {bodyUV, bodyUV, hairUV, hairUV};
  for (size_t piece = 0; piece < 4; ++piece)
    for (size_t v = 0; v < 8; ++v) {
      const Texture2D::Rect& q = rects[piece];
      // Coordinates are scaled into the rectangle and then moved to its corner. In the 128 wide
      // piece, u = 1 ends 0.25 to the right of the rectangle's left edge. In the empty rectangle
      // everything becomes (0, 0).
      const Vector2 want(source[piece][v].x * q.width + q.x, source[piece][v].y * q.height + q.y);
      EXPECT_NEAR(uv[piece * 8 + v].x, want.x, 1e-6f) << piece << "/" << v;
      EXPECT_NEAR(uv[piece * 8 + v].y, want.y, 1e-6f) << piece << "/" << v;
    }
  // Rectangles of textures do not overlap.
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = i + 1; j < 4; ++j) {
      const Texture2D::Rect &a = rects[i], &b = rects[j];
      // An empty rectangle covers no area, so it cannot overlap anything even though it lies at
      // the corner.
      if (a.width == 0 || b.width == 0) continue;
      // Two rectangles are apart if one ends before the other begins on at least one axis.
      // Touching edges are allowed.
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  EXPECT_EQ(m_pLog, (std::vector<std::string>{"combine True"}));
}

TEST_F(CombinerTest, TheAtlasGrowsForLargeTextures) {
  const std::vector<std::shared_ptr<Texture>> textures = {std::make_shared<Texture>("A", 400, 400),
                                                          std::make_shared<Texture>("B", 400, 400)};
  std::vector<Texture2D::Rect> rects;
  auto atlas = Texture2D::PackTextures(textures, {}, rects);
  // Two textures of 400 by 400 need 320000 texels and a 512 by 512 atlas has only 262144, so the
  // size from the test above cannot hold them.
  EXPECT_GE(atlas->width() * atlas->height(), 2 * 400 * 400);
  EXPECT_LE(atlas->width(), 2048);
  ASSERT_EQ(rects.size(), 2u);
  // Turned back into texels, the width is still 400, so the texture was packed at full size and
  // not shrunk to fit.
  EXPECT_FLOAT_EQ(rects[0].width * static_cast<float>(atlas->width()), 400.0f);
}

TEST_F(CombinerTest, AnExistingRendererOnTheSkeletonIsReplaced) {
  auto* old = m_pSkeleton->AddComponent<SkinnedMeshRenderer>();
  // The reference turns empty once its renderer is destroyed, whereas the plain pointer could not
  // be tested after that.
  Ref<SkinnedMeshRenderer> oldRef = old;
  // The null entry must be skipped: the result below has just the one sub-mesh and four vertices
  // of the real part.
  SkinnedMeshRenderer* parts[] = {Part("Body", PartMesh("Body", 1), {Textured("Body", 64)}, {"Hips"}), nullptr};
  SkinnedMeshCombiner::Instance().Combine(m_pSkeleton, parts, false);
  // No frame has run since the call, so the old renderer is destroyed at once and not at the end
  // of a frame.
  EXPECT_FALSE(oldRef);
  std::vector<SkinnedMeshRenderer*> renderers;
  m_pSkeleton->GetComponents(renderers);
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_EQ(renderers[0]->sharedMesh()->subMeshCount(), 1);
  EXPECT_EQ(renderers[0]->sharedMesh()->vertexCount(), 4);
}

}  // namespace
}  // namespace torvane
