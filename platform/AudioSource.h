#pragma once
// Sound, kept as state and timed on the game clock: which clip a source has,
// whether it plays (for the clip's length, stretched by the pitch, for ever
// when it loops), its one-shots, volume, pitch and spatial blend. Nothing is
// heard.
//
// Clips are JSON assets by resource path ("Audio/Shot"):
//   { "length": 0.4 }           (the name is the path's last part unless "name" says otherwise)
// A source's clip is authored as { "asset": "Audio/Shot" } and loaded when it
// wakes. A source that plays on awake starts whenever it is enabled; one
// that is disabled (or whose object is deactivated) stops.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Template.h"

namespace torvane {

class AudioClip {
 public:
  AudioClip(std::string name, float length) : m_sName(std::move(name)), m_fLength(length < 0.0f ? 0.0f : length) {}
  const std::string& name() const { return m_sName; }
  float length() const { return m_fLength; }

  // Loads (and caches while in use) a clip asset; null on failure, with the
  // reason printed to stderr.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
  // The clips of a list of authored assets; failures leave null entries.
  static std::vector<std::shared_ptr<const AudioClip>> LoadAll(const std::vector<AssetPath>& paths);

 private:
  std::string m_sName;
  float m_fLength;
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

class AudioSource final : public Component {
  TORVANE_COMPONENT(AudioSource)

  const AudioClipHandle& clip() const { return m_pClip; }
  // Another clip stops what plays (one-shots go on).
  void SetClip(AudioClipHandle clip);

  // Plays the clip from its start (nothing without a clip).
  void Play();
  // Plays the clip after a delay in seconds; it counts as playing meanwhile.
  void PlayDelayed(float delay);
  // Plays a clip over whatever plays, without changing the source's clip.
  void PlayOneShot(const AudioClipHandle& clip, float volumeScale = 1.0f);
  // Stops the clip and the one-shots.
  void Stop();
  void Pause();
  void UnPause();

  // The clip or a one-shot is sounding (or waiting for its delay).
  bool isPlaying() const;
  // Seconds into the clip (0 while waiting for a delay or stopped).
  float time() const;

  float volume() const { return m_fVolume; }
  void SetVolume(float v) { m_fVolume = Mathf::Clamp01(v); }
  float pitch() const { return m_fPitch; }
  void SetPitch(float p) { m_fPitch = Mathf::Clamp(p, -3.0f, 3.0f); }
  bool loop() const { return m_bLoop; }
  void SetLoop(bool loop) { m_bLoop = loop; }
  bool mute() const { return m_bMute; }
  void SetMute(bool mute) { m_bMute = mute; }
  // 0 is flat (2D), 1 fully placed in the world (3D).
  float spatialBlend() const { return m_fSpatialBlend; }
  void SetSpatialBlend(float blend) { m_fSpatialBlend = Mathf::Clamp01(blend); }
  bool playOnAwake() const { return m_bPlayOnAwake; }
  void SetPlayOnAwake(bool play) { m_bPlayOnAwake = play; }
  float minDistance() const { return m_fMinDistance; }
  void SetMinDistance(float d) { m_fMinDistance = d; }
  float maxDistance() const { return m_fMaxDistance; }
  void SetMaxDistance(float d) { m_fMaxDistance = d; }

  // What was played, for tests and tools.
  int playCount() const { return m_iPlayCount; }
  int oneShotCount() const { return m_iOneShotCount; }
  const AudioClipHandle& lastOneShotClip() const { return m_pLastOneShot; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  float Duration(const AudioClip& clip) const;

  AssetPath m_ClipPath;
  AudioClipHandle m_pClip;
  float m_fVolume = 1.0f;
  float m_fPitch = 1.0f;
  bool m_bLoop = false;
  bool m_bMute = false;
  float m_fSpatialBlend = 0.0f;
  bool m_bPlayOnAwake = true;
  float m_fMinDistance = 1.0f;
  float m_fMaxDistance = 500.0f;

  bool m_bPlaying = false;  // the clip was started and not stopped
  bool m_bPaused = false;
  float m_fStartTime = 0.0f;  // game time the clip starts (later than now while delayed)
  float m_fPausedAt = 0.0f;   // seconds into the clip when paused
  float m_fOneShotEnd = -Mathf::Infinity;
  int m_iPlayCount = 0;
  int m_iOneShotCount = 0;
  AudioClipHandle m_pLastOneShot;
  static const RegisterComponent<AudioSource> s_Registration;
};

// Where the game is heard from. Its volume and pause are global, as the
// engine's are; the game mutes the scene by switching the listener off.
class AudioListener final : public Component {
  TORVANE_COMPONENT(AudioListener)
  static float volume() { return s_fVolume; }
  static void SetVolume(float v) { s_fVolume = Mathf::Clamp01(v); }
  static bool pause() { return s_bPause; }
  static void SetPause(bool pause) { s_bPause = pause; }
  // The first enabled listener on an active object, or null.
  static AudioListener* Find();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static inline float s_fVolume = 1.0f;
  static inline bool s_bPause = false;
  static const RegisterComponent<AudioListener> s_Registration;
};

}  // namespace torvane
