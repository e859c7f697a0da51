// Audio sources and the global listener volume. A source plays one clip (by resource path) from the
// start; playing it again restarts it; different sources overlap freely. The listener volume scales
// every source except those that ignore it (the music player has its own volume).
//
// Two backends: SDL_mixer, and a silent one (headless runs, or no audio device) that keeps the same
// play state, so that "is the music playing" means the same thing in tests as on a phone. A source
// holds the voice of its last play only; once that play is over the voice is stale (audio/voices.h).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scene/component.h"
#include "scene/registry.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip file; returns a voice id, new for every play (0 when it could not play: no file, or
  // every channel busy). A new stream replaces the one before.
  virtual int Play(const std::string& file, bool loop, bool stream, float volume) = 0;
  // A voice whose play has ended, was stopped or was replaced is stale: stopping it or changing its
  // volume does nothing, and it is not playing, even once its channel plays something else.
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Seconds the voice has played since it started (0 when unknown or stopped).
  virtual double PlayedSeconds(int voice) const = 0;
  // Makes later plays of the file cheap (effects are loaded with their scene, not when played).
  virtual void Preload(const std::string& file) = 0;
  // Time passes (the silent backend ends clips that do not loop after their length).
  virtual void Advance(float seconds) = 0;
};

std::unique_ptr<AudioBackend> MakeSilentAudioBackend();
// Opens the audio device through SDL_mixer; null when there is none.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend();
// The length in seconds of an Ogg Vorbis file from its headers and last page, or 0 if unreadable.
double OggDurationSeconds(const std::string& file);

class AudioSource;

class AudioSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
  AudioBackend& backend() { return *backend_; }

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float v);

  // Effect operations of the game, in the order played, for automation to read and clear.
  void RecordEffect(const std::string& name) { effects_.push_back(name); }
  std::vector<std::string> TakeEffects() { return std::exchange(effects_, {}); }

  void Register(AudioSource* s) { sources_.push_back(s); }
  void Unregister(AudioSource* s);

 private:
  std::unique_ptr<AudioBackend> backend_;
  float listenerVolume_ = 1;
  std::vector<AudioSource*> sources_;
  std::vector<std::string> effects_;
};

class AudioSource : public Component {
 public:
  static void Describe(ClassBuilder<AudioSource>& c);

  bool loop = false;
  bool stream = false;  // long clips (music) are streamed rather than held in memory
  bool playOnAwake = false;
  bool ignoreListenerVolume = false;

  const std::string& clip() const { return clip_; }
  // Sets the clip by resource path ("Music/Menu"); stops what was playing.
  void SetClip(const std::string& path);
  float volume() const { return volume_; }
  void SetVolume(float v);
  void SetIgnoreListenerVolume(bool ignore);
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds since the clip last started, while it plays: a tune that carries on across a scene load
  // keeps counting, one that restarted begins again.
  double playedSeconds() const;

  void Awake() override;
  void OnDestroy() override;
  // Re-applies the volume after the listener volume changed.
  void RefreshVolume();

 private:
  float EffectiveVolume() const;
  std::string clip_;
  std::string file_;
  float volume_ = 1;
  int voice_ = 0;
};

void RegisterAudioClasses(Registry& r);

}  // namespace eng
