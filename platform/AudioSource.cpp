/*
 * Simulates playback by comparing timestamps on the game clock. Playing stores a start time, and
 * isPlaying() and time() work out the rest from it when asked, so a clip that runs out changes no
 * state. One-shots are tracked apart from the clip, as a single end time. Clips come from JSON
 * assets through a shared cache, and enabled listeners stand in a list in the order they were
 * enabled.
 */
#include "platform/AudioSource.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include "platform/Diagnostics.h"

#include "platform/AssetFile.h"
#include "platform/GameObject.h"
#include "platform/JsonParse.h"
#include "platform/Time.h"

namespace torvane {

using json = nlohmann::json;

// ---- clips ----

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
  // Weak pointers let a clip die with its last user; the next successful load overwrites the
  // expired entry. Failures are not stored, so a bad asset is read and reported again on each
  // call.
  static std::unordered_map<std::string, std::weak_ptr<const AudioClip>> s_cache;
  const std::string key = detail::AssetCacheKey(path);
  if (auto it = s_cache.find(key); it != s_cache.end())
    if (auto live = it->second.lock()) return live;
  std::string text, error;
  if (!detail::ReadAssetText(path, text, error)) {
    Report(Severity::Error, "AudioSource", error);
    return nullptr;
  }
  const std::string file = detail::AssetFileOf(path);
  auto fail = [&file](const std::string& why) {
    Report(Severity::Error, "AudioSource", file + ": " + why);
    return std::shared_ptr<const AudioClip>();
  };
  json j;
  if (std::string why; !ParseJsonText(text, j, why)) return fail("malformed JSON: " + why);
  if (!j.is_object()) return fail("expected an object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "length") return fail(it.key() + ": unknown key");
  if (!j.contains("length") || !j["length"].is_number()) return fail("length: expected a number of seconds");
  const double length = j["length"].get<double>();
  if (!std::isfinite(length) || length < 0.0 || length > 1.0e6) return fail("length: out of range");
  const size_t slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (j.contains("name")) {
    if (!j["name"].is_string()) return fail("name: expected a string");
    name = j["name"].get<std::string>();
  }
  auto clip = std::make_shared<const AudioClip>(std::move(name), static_cast<float>(length));
  s_cache[key] = clip;
  return clip;
}

std::vector<std::shared_ptr<const AudioClip>> AudioClip::LoadAll(const std::vector<AssetPath>& paths) {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  clips.reserve(paths.size());
  for (const AssetPath& p : paths) clips.push_back(p.empty() ? nullptr : Load(p.path));
  return clips;
}

// ---- source ----

void AudioSource::Awake() {
  // A clip set before waking wins over the authored path.
  if (!m_pClip && !m_ClipPath.empty()) m_pClip = AudioClip::Load(m_ClipPath.path);
}

void AudioSource::OnEnable() {
  if (m_bPlayOnAwake && m_pClip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// At pitch 2 or -2 a 3 s clip lasts 1.5 s. Pitch 0 gives infinity, so the clip never runs out.
float AudioSource::Duration(const AudioClip& clip) const {
  const float p = std::fabs(m_fPitch);
  return p > 0.0f ? clip.length() / p : Mathf::Infinity;
}

void AudioSource::SetClip(AudioClipHandle clip) {
  if (clip == m_pClip) return;
  m_pClip = std::move(clip);
  m_bPlaying = false;
  m_bPaused = false;
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delay) {
  if (!m_pClip) return;
  m_bPlaying = true;
  m_bPaused = false;
  // At time 10 a delay of 2 gives a start of 12; until then the time is also below the clip's end,
  // which is why a waiting clip counts as playing. A negative delay acts as none.
  m_fStartTime = Time::time() + (delay > 0.0f ? delay : 0.0f);
  ++m_iPlayCount;
}

void AudioSource::PlayOneShot(const AudioClipHandle& clip, float /*volumeScale*/) {
  if (!clip) return;
  // The end is fixed with the pitch of this moment, while the main clip's end follows later pitch
  // changes. The latest end is kept: a one-shot ending at 14 is not cut short by another ending at
  // 12.
  const float end = Time::time() + Duration(*clip);
  if (end > m_fOneShotEnd) m_fOneShotEnd = end;
  m_pLastOneShot = clip;
  ++m_iOneShotCount;
}

void AudioSource::Stop() {
  m_bPlaying = false;
  m_bPaused = false;
  m_fOneShotEnd = -Mathf::Infinity;
}

void AudioSource::Pause() {
  if (!m_bPlaying || m_bPaused) return;
  // Game seconds since the start, not yet scaled by pitch. Negative when paused during a delay:
  // start 12 paused at 11 stores -1, and resuming at 20 moves the start to 21, so the remaining
  // second is still waited out.
  m_fPausedAt = Time::time() - m_fStartTime;
  m_bPaused = true;
}

void AudioSource::UnPause() {
  if (!m_bPaused) return;
  m_fStartTime = Time::time() - m_fPausedAt;
  m_bPaused = false;
}

bool AudioSource::isPlaying() const {
  const float now = Time::time();
  // Tested first, so a one-shot counts even while the clip is paused.
  if (now < m_fOneShotEnd) return true;
  if (!m_bPlaying || m_bPaused || !m_pClip) return false;
  return m_bLoop || now < m_fStartTime + Duration(*m_pClip);
}

float AudioSource::time() const {
  if (!m_bPlaying || !m_pClip) return 0.0f;
  const float played = (m_bPaused ? m_fPausedAt : Time::time() - m_fStartTime) * std::fabs(m_fPitch);
  if (played <= 0.0f) return 0.0f;
  const float length = m_pClip->length();
  if (length <= 0.0f) return 0.0f;
  // With 7 s played, a 3 s clip is at 1 s when looping and stays at 3 s when not.
  return m_bLoop ? std::fmod(played, length) : std::min(played, length);
}

const RegisterComponent<AudioSource> AudioSource::s_Registration{{
    {"clip", &AudioSource::m_ClipPath},
    {"volume", &AudioSource::m_fVolume},
    {"pitch", &AudioSource::m_fPitch},
    {"loop", &AudioSource::m_bLoop},
    {"mute", &AudioSource::m_bMute},
    {"spatialBlend", &AudioSource::m_fSpatialBlend},
    {"playOnAwake", &AudioSource::m_bPlayOnAwake},
    {"minDistance", &AudioSource::m_fMinDistance},
    {"maxDistance", &AudioSource::m_fMaxDistance},
}};

// ---- listener ----

namespace {
// The pointers are not owned; OnDisable must take a listener out before it is destroyed.
std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*> s_listeners;
  return s_listeners;
}
}  // namespace

void AudioListener::OnEnable() { Listeners().push_back(this); }
void AudioListener::OnDisable() { std::erase(Listeners(), this); }
AudioListener* AudioListener::Find() { return Listeners().empty() ? nullptr : Listeners().front(); }

const RegisterComponent<AudioListener> AudioListener::s_Registration{{}};

}  // namespace torvane
