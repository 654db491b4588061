// Sound, particles and rendering state: sources play for their clip's
// length, particle systems for their duration, materials and renderers keep
// what the game sets, trails remember where they went.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Rendering.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Frames until the predicate turns false (at most limit).
template <class F>
int FramesWhile(test::EngineTest&, Engine& engine, F&& f, int limit = 1000) {
  // The predicate is tested before each step, so a condition that is already false gives 0. One
  // that never turns false gives the limit, which keeps a broken stop condition from hanging the
  // test and makes the caller's comparison fail instead.
  int n = 0;
  while (f() && n < limit) {
    engine.Step();
    ++n;
  }
  return n;
}

// Durations are checked by counting engine steps. The expected counts below follow from 30 frames
// a second, so 0.5 s is 15 frames, and most allow one frame either way for where the end falls
// within a frame.
class AudioRenderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frames(1);  // past the first frame, which does not advance the clock
  }
  // Steps the engine while f holds and returns the number of frames, stopping at the default limit
  // of 1000.
  int While(const std::function<bool()>& f) { return FramesWhile(*this, engine(), f); }
};

// ---- audio ----

TEST_F(AudioRenderTest, ClipPlaysForItsLengthStretchedByThePitch) {
  auto clip = std::make_shared<const AudioClip>("Shot", 0.5f);
  AudioSource* source = GameObject::Create("Gun")->AddComponent<AudioSource>();
  source->SetClip(clip);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // 0.5 s at 30 frames a second is 15 frames.
  EXPECT_NEAR(While([&] { return source->isPlaying(); }), 15, 1);

  source->SetPitch(2.0f);
  source->Play();
  // At double pitch the clip lasts 0.25 s, which is 7.5 frames and ends during the eighth.
  EXPECT_NEAR(While([&] { return source->isPlaying(); }), 8, 1);

  source->SetPitch(1.0f);
  source->SetLoop(true);
  source->Play();
  // 100 frames are about 3.3 s, more than six lengths of the clip, so only looping can keep it
  // playing.
  Frames(100);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioRenderTest, DelayPauseAndOneShots) {
  auto clip = std::make_shared<const AudioClip>("Blood", 0.3f);
  auto hit = std::make_shared<const AudioClip>("Hit", 0.6f);
  AudioSource* source = GameObject::Create("Blood")->AddComponent<AudioSource>();
  source->SetClip(clip);

  source->PlayDelayed(0.15f);
  EXPECT_TRUE(source->isPlaying()) << "a delayed clip counts as playing";
  // Three frames are 0.1 s, still inside the 0.15 s delay, so the play position has not moved.
  Frames(3);
  EXPECT_EQ(source->time(), 0.0f);
  // Delay and clip together take 13.5 frames, and three have already passed, which leaves about
  // 11.
  EXPECT_NEAR(While([&] { return source->isPlaying(); }), 11, 1);  // 0.45 s from the call

  source->Play();
  Frames(3);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // The pause is longer than the whole clip of 9 frames. Three were heard before it, so 6 must
  // remain after UnPause; a clock that ran on would leave none.
  Frames(30);
  source->UnPause();
  EXPECT_NEAR(While([&] { return source->isPlaying(); }), 6, 1) << "the paused time is not lost";

  source->PlayOneShot(hit);
  EXPECT_EQ(source->clip(), clip) << "a one-shot leaves the clip alone";
  EXPECT_EQ(source->lastOneShotClip(), hit);
  // The clip set on the source has ended by now, so the 18 frames are the 0.6 s of the one-shot
  // alone, and isPlaying covers one-shots too.
  EXPECT_NEAR(While([&] { return source->isPlaying(); }), 18, 1);
  // A null clip is ignored and does not raise the count, which stays at the one real shot.
  source->PlayOneShot(nullptr);
  EXPECT_EQ(source->oneShotCount(), 1);
}

TEST_F(AudioRenderTest, PlayOnAwakeStartsOnEveryEnableAndDeactivationStops) {
  GameObject* go = GameObject::Create("Impact");
  // Deactivated before the source is added, so that the clip is in place when the first activation
  // triggers play on awake.
  go->SetActive(false);
  AudioSource* source = go->AddComponent<AudioSource>();
  source->SetClip(std::make_shared<const AudioClip>("Impact", 1.0f));
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  go->SetActive(true);
  // One start for each of the two activations so far; the source was never told to play directly.
  EXPECT_EQ(source->playCount(), 2);
  source->SetPlayOnAwake(false);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying()) << "nothing to play";

  EXPECT_EQ(AudioListener::Find(), nullptr);
  AudioListener* listener = GameObject::Create("Camera")->AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::Find(), listener);
  listener->SetEnabled(false);  // the match mutes the scene this way
  EXPECT_EQ(AudioListener::Find(), nullptr);
}

// ---- particles ----

TEST_F(AudioRenderTest, ParticleSystemPlaysForItsDuration) {
  GameObject* go = GameObject::Create("Blast");
  ParticleSystem* ps = go->AddComponent<ParticleSystem>();
  // A system added to an active object plays on awake, and a playing one keeps the timing it
  // started with. It has to be stopped before the settings below so that Play picks them up.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->main().duration = 1.0f;
  ps->main().loop = false;
  ps->main().startLifetime = 0.5f;
  ps->emission().rateOverTime = 100.0f;
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  // The run ends with the duration of 1 s, 30 frames, and not with the last particle, which could
  // live 0.5 s longer.
  EXPECT_NEAR(While([&] { return ps->isPlaying(); }), 30, 1);
  EXPECT_TRUE(ps->isStopped());

  ps->main().startDelay = 0.5f;
  ps->Play();
  // 15 frames of delay plus 30 of duration.
  EXPECT_NEAR(While([&] { return ps->isPlaying(); }), 45, 1) << "the delay comes first";

  ps->main().startDelay = 0.0f;
  ps->main().loop = true;
  EXPECT_FALSE(ps->isPlaying()) << "a finished run stays finished whatever the settings say now";
  ps->Play();
  Frames(100);
  EXPECT_TRUE(ps->isPlaying());
  // The time of a looping system wraps at its duration: 100 frames are 3.33 s, which is three full
  // loops and 0.33 s into the fourth.
  EXPECT_NEAR(ps->time(), 100.0f / 30.0f - 3.0f, 0.01f);
  EXPECT_EQ(ps->particleCount(), 50) << "100 a second living 0.5 s";
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  Frames(6);
  // Six frames are 0.2 s, so only particles born in the last 0.3 s before the stop are still
  // alive: 0.3 times 100 is 30.
  EXPECT_NEAR(ps->particleCount(), 30, 2) << "stopped emitting: the live ones die out";
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(AudioRenderTest, ParticleChildrenPauseAndActivation) {
  GameObject* root = GameObject::Create("Muzzle");
  // With the root inactive, the child's system can have play on awake switched off before anything
  // is activated. The child is parented before its system is added, so it is already inactive by
  // then.
  root->SetActive(false);
  ParticleSystem* parent = root->AddComponent<ParticleSystem>();
  GameObject* child = GameObject::Create("Sparks");
  child->transform()->SetParent(root->transform());
  ParticleSystem* sparks = child->AddComponent<ParticleSystem>();
  sparks->main().playOnAwake = false;
  root->SetActive(true);
  EXPECT_TRUE(parent->isPlaying()) << "plays on awake";
  EXPECT_FALSE(sparks->isPlaying());

  parent->Play();
  EXPECT_TRUE(sparks->isPlaying()) << "with its children";
  // The first argument decides whether the children are included; false stops the parent alone.
  parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_TRUE(sparks->isPlaying()) << "children untouched";
  EXPECT_EQ(parent->particleCount(), 0);

  sparks->Stop();  // a playing system keeps the timing it started with
  sparks->main().duration = 1.0f;
  sparks->main().loop = false;
  sparks->Play();
  Frames(10);
  sparks->Pause();
  EXPECT_TRUE(sparks->isPaused());
  Frames(60);
  // Play on a paused system resumes instead of restarting: 10 of the 30 frames were used, so 20
  // remain. A restart would take 30.
  sparks->Play();
  EXPECT_NEAR(While([&] { return sparks->isPlaying(); }), 20, 1) << "resumed where it paused";

  parent->Play();
  root->SetActive(false);
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_EQ(parent->particleCount(), 0) << "deactivation clears";
}

// ---- materials and renderers ----

TEST_F(AudioRenderTest, MaterialsShareUntilARendererTakesItsOwnCopy) {
  Shader* lit = Shader::Find("Universal Render Pipeline/Lit");
  // Find returns the same object for the same name, so shaders can be compared by pointer.
  EXPECT_EQ(Shader::Find("Universal Render Pipeline/Lit"), lit);
  EXPECT_EQ(Shader::Find(""), nullptr);
  auto shared = std::make_shared<Material>(lit, "Body");
  shared->SetColor("_BaseColor", Color::red());
  EXPECT_EQ(shared->GetColor("_BaseColor"), Color::red());
  // A property that was never set reads as transparent black, not as an error.
  EXPECT_EQ(shared->GetColor("_Missing"), Color(0, 0, 0, 0));

  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<SkinnedMeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  b->sharedMaterial()->SetShader(Shader::Find("Simple Lit"));
  EXPECT_EQ(a->sharedMaterial()->shader()->name(), "Simple Lit") << "the shared material is one object";

  // The first call to material() gives this renderer a private copy. It starts with the values of
  // the shared material, so the red is still there, while later changes to it no longer reach b.
  Material* own = a->material();
  own->SetShader(Shader::Find("Custom/Translucent"));
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  EXPECT_EQ(b->sharedMaterial()->shader()->name(), "Simple Lit");
  EXPECT_EQ(own->GetColor("_BaseColor"), Color::red());

  MaterialPropertyBlock block;
  EXPECT_TRUE(block.isEmpty());
  block.SetColor("_BaseColor", Color::blue());
  // A property block lies over the material for this renderer only; it is read back through
  // GetPropertyBlock, and the shared colour stays red.
  b->SetPropertyBlock(block);
  MaterialPropertyBlock read;
  b->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor("_BaseColor"), Color::blue());
  EXPECT_EQ(shared->GetColor("_BaseColor"), Color::red()) << "a block changes no material";

  b->SetShadowCastingMode(ShadowCastingMode::Off);
  EXPECT_EQ(b->shadowCastingMode(), ShadowCastingMode::Off);
  b->SetEnabled(false);
  EXPECT_FALSE(b->enabled());
}

TEST_F(AudioRenderTest, BoundsFollowTheTransform) {
  GameObject* go = GameObject::Create("Wall");
  auto* r = go->AddComponent<MeshRenderer>();
  // Centre and extents in local space. Scaled by 2 they become a centre of (0, 2, 0) and extents
  // of (2, 2, 1); the quarter turn about y then swaps the x and z extents, and the position moves
  // the centre to x = 5.
  r->SetLocalBounds({{0, 1, 0}, {1, 1, 0.5f}});
  go->transform()->SetPosition({5, 0, 0});
  go->transform()->SetLocalScale({2, 2, 2});
  go->transform()->SetEulerAngles({0, 90, 0});
  const Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 5.0f, 1e-4f);
  EXPECT_NEAR(b.center.y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);  // the depth, turned sideways
  EXPECT_NEAR(b.extents.z, 2.0f, 1e-4f);
}

TEST_F(AudioRenderTest, TrailRemembersItsPathAndClearForgetsIt) {
  GameObject* go = GameObject::Create("Bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  // Points live 0.2 s, or 6 frames, so all five recorded by the loop are still there when counted.
  // Index 4 is the newest.
  trail->SetTime(0.2f);
  for (int i = 0; i < 5; ++i) {
    go->transform()->SetPosition({0, 0, static_cast<float>(i)});
    Frames(1);
  }
  EXPECT_EQ(trail->positionCount(), 5);
  EXPECT_EQ(trail->GetPosition(4), Vector3(0, 0, 4));
  // Ten frames are about 0.33 s, longer than any point lives.
  Frames(10);  // nothing moves: the old points age out
  EXPECT_EQ(trail->positionCount(), 0);
  // The move and the frame come before Clear so that there is a fresh point to forget.
  go->transform()->SetPosition({0, 0, 9});
  Frames(1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  // With emission off, even the jump to z = 20 leaves no point.
  trail->SetEmitting(false);
  go->transform()->SetPosition({0, 0, 20});
  Frames(1);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(AudioRenderTest, LineKeepsItsPointsAndIgnoresOutOfRange) {
  auto* line = GameObject::Create("String")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(0, {1, 0, 0});
  line->SetPosition(2, {0, 0, 1});
  // With three points the valid indices are 0 to 2, so 3 is the first past the end. Writes outside
  // the range are dropped, and reads outside it give zero.
  line->SetPosition(3, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 1));
  EXPECT_EQ(line->GetPosition(7), Vector3::zero());
  // A negative count is treated as 0.
  line->SetPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(AudioRenderTest, LightsOfTheSceneAndQualityValues) {
  GameObject* lamp = GameObject::Create("Lamp");
  Light* on = lamp->AddComponent<Light>();
  GameObject* off = GameObject::Create("Muzzle");
  Light* muzzle = off->AddComponent<Light>();
  off->SetActive(false);
  std::vector<Light*> lights;
  Light::GetLights(lights);
  EXPECT_EQ(lights, std::vector<Light*>{on});
  lights.clear();
  // Without the second argument only lights on active objects are returned; true adds the inactive
  // ones, here the muzzle light.
  Light::GetLights(lights, true);
  EXPECT_EQ(lights.size(), 2u);
  for (Light* l : lights) l->SetShadows(LightShadows::Soft);
  EXPECT_EQ(muzzle->shadows(), LightShadows::Soft);

  // The quality values are static and would carry over into other tests, so the old bias is saved
  // and put back.
  const float bias = QualitySettings::lodBias();
  QualitySettings::SetLodBias(0.3f);
  EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 0.3f);
  QualitySettings::SetLodBias(bias);

  auto* portal = GameObject::Create("Door")->AddComponent<OcclusionPortal>();
  portal->SetOpen(false);
  EXPECT_FALSE(portal->open());
  auto* lod = portal->gameObject()->AddComponent<LODGroup>();
  lod->SetLODCount(3);
  // Three levels have the indices 0 to 2. Forcing 5 is out of range and gives -1, not the nearest
  // level.
  lod->ForceLOD(2);
  EXPECT_EQ(lod->forcedLOD(), 2);
  lod->ForceLOD(5);
  EXPECT_EQ(lod->forcedLOD(), -1);
}

// ---- assets through a template ----

class AudioRenderAssetTest : public AudioRenderTest {
 protected:
  void SetUp() override {
    AudioRenderTest::SetUp();
    // The two adjacent literals join into one path, which requires the macro to expand to a string
    // literal.
    Resources::SetRoot(TORVANE_TEST_DATA_DIR "/animation");
  }
  void TearDown() override {
    // The resource root is static too, so it is set back for tests that run later in the same
    // process.
    Resources::SetRoot("resources");
    AudioRenderTest::TearDown();
  }
};

TEST_F(AudioRenderAssetTest, TemplateSourcesRenderersAndLightsLoadTheirAssets) {
  TemplateHandle t = Resources::Load("Soldier");
  ASSERT_TRUE(t) << Resources::LastError();
  GameObject* soldier = Instantiate(*t);
  GameObject* model = soldier->transform()->Find("Model")->gameObject();

  AudioSource* source = model->GetComponent<AudioSource>();
  ASSERT_TRUE(source->clip());
  EXPECT_EQ(source->clip()->name(), "Shot");
  EXPECT_FLOAT_EQ(source->clip()->length(), 0.4f);
  EXPECT_FLOAT_EQ(source->spatialBlend(), 0.7f);
  EXPECT_FALSE(source->isPlaying()) << "play on awake is off";
  // The source still holds the clip, so loading the same path again returns that very object and
  // not an equal copy.
  EXPECT_EQ(AudioClip::Load("Audio/Shot"), source->clip()) << "loaded once while in use";

  auto* skin = model->GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(skin->sharedMaterial());
  EXPECT_EQ(skin->sharedMaterial()->shader()->name(), "Universal Render Pipeline/Lit");
  EXPECT_EQ(skin->sharedMaterial()->GetColor("_BaseColor"), Color(1, 0.5f, 0.25f, 1));
  EXPECT_FLOAT_EQ(skin->sharedMaterial()->GetFloat("_Smoothness"), 0.5f);
  EXPECT_EQ(skin->shadowCastingMode(), ShadowCastingMode::Off);
  EXPECT_NEAR(skin->bounds().center.y, 1.0f, 1e-5f);

  Light* light = soldier->transform()->Find("Gun")->gameObject()->GetComponent<Light>();
  EXPECT_EQ(light->type(), LightType::Spot);
  EXPECT_EQ(light->shadows(), LightShadows::Soft);

  // A shader asset resolves to the same object that Find gives for its name, so both routes share
  // one shader.
  EXPECT_EQ(Shader::Load("Shader/Translucent"), Shader::Find("Custom/Translucent"));
  EXPECT_EQ(Shader::Load("Shader/Missing"), nullptr);
  EXPECT_EQ(AudioClip::Load("Audio/Bad"), nullptr);
  EXPECT_EQ(Material::Load("Material/Missing"), nullptr);
  std::string error;
  // A colour with a single component is refused, and the error names the path of the bad entry,
  // not just the file.
  EXPECT_FALSE(Material::FromJson(R"({ "shader": "X", "colors": { "_C": [1] } })", "Bad", error));
  EXPECT_NE(error.find("colors._C"), std::string::npos) << error;
}

}  // namespace
}  // namespace torvane
