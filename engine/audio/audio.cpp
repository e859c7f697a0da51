#include "audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/diag.h"
#include "platform/resources.h"
#include "scene/object.h"
#include "scene/settings.h"
#include "scene/world.h"

namespace eng {

// --- Ogg length --------------------------------------------------------------------------------------

double OggDurationSeconds(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto findPage = [&](std::size_t from) -> std::size_t {
    for (std::size_t i = from; i + 27 <= data.size(); ++i)
      if (data[i] == 'O' && data[i + 1] == 'g' && data[i + 2] == 'g' && data[i + 3] == 'S') return i;
    return std::string::npos;
  };
  std::size_t first = findPage(0);
  if (first == std::string::npos) return 0;
  // The Vorbis identification header follows the first page's segment table.
  std::size_t segs = data[first + 26];
  std::size_t body = first + 27 + segs;
  if (body + 16 > data.size() || std::memcmp(&data[body + 1], "vorbis", 6) != 0) return 0;
  std::uint32_t rate = data[body + 12] | (data[body + 13] << 8) | (data[body + 14] << 16) |
                       (static_cast<std::uint32_t>(data[body + 15]) << 24);
  if (rate == 0) return 0;
  // The granule position of the last page is the total sample count.
  std::size_t last = std::string::npos;
  for (std::size_t i = data.size() >= 27 ? data.size() - 27 : 0;; --i) {
    if (data[i] == 'O' && data[i + 1] == 'g' && data[i + 2] == 'g' && data[i + 3] == 'S') {
      last = i;
      break;
    }
    if (i == 0) break;
  }
  if (last == std::string::npos) return 0;
  std::uint64_t granule = 0;
  for (int b = 7; b >= 0; --b) granule = (granule << 8) | data[last + 6 + static_cast<std::size_t>(b)];
  return static_cast<double>(granule) / rate;
}

// --- silent backend ------------------------------------------------------------------------------------

namespace {

class SilentBackend : public AudioBackend {
 public:
  int Play(const std::string& file, bool loop, bool, float) override {
    if (file.empty()) return 0;
    double length = loop ? 0 : Length(file);
    voices_[++next_] = Voice{loop, length};
    return next_;
  }
  void Stop(int voice) override { voices_.erase(voice); }
  bool IsPlaying(int voice) const override { return voices_.count(voice) > 0; }
  void SetVolume(int, float) override {}
  double PlayedSeconds(int voice) const override {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.played;
  }
  void Preload(const std::string& file) override { Length(file); }
  void Advance(float seconds) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& v = it->second;
      v.played += seconds;
      if (!v.loop && v.played >= v.length)
        it = voices_.erase(it);
      else
        ++it;
    }
  }

 private:
  struct Voice {
    bool loop;
    double length;
    double played = 0;
  };
  double Length(const std::string& file) {
    auto it = lengths_.find(file);
    if (it != lengths_.end()) return it->second;
    return lengths_[file] = OggDurationSeconds(file);
  }
  std::map<int, Voice> voices_;
  std::map<std::string, double> lengths_;
  int next_ = 0;
};

// --- SDL_mixer backend ---------------------------------------------------------------------------------

class SdlBackend : public AudioBackend {
 public:
  ~SdlBackend() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [_, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
  }
  int Play(const std::string& file, bool loop, bool stream, float volume) override {
    if (file.empty()) return 0;
    int vol = std::clamp(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
    if (stream) {
      Mix_HaltMusic();
      if (music_) Mix_FreeMusic(music_);
      music_ = Mix_LoadMUS(file.c_str());
      if (!music_) return 0;
      Mix_VolumeMusic(vol);
      if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) return 0;
      return musicVoice_ = kMusicBase + (++musicSerial_);
    }
    Mix_Chunk* chunk = Chunk(file);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    Mix_Volume(channel, vol);
    playing_[channel] = chunk;
    return channel + 1;
  }
  void Stop(int voice) override {
    if (voice >= kMusicBase) {
      if (voice == musicVoice_) Mix_HaltMusic();
      return;
    }
    int ch = voice - 1;
    if (ch >= 0 && Mix_Playing(ch)) Mix_HaltChannel(ch);
  }
  bool IsPlaying(int voice) const override {
    if (voice >= kMusicBase) return voice == musicVoice_ && Mix_PlayingMusic();
    int ch = voice - 1;
    if (ch < 0) return false;
    auto it = playing_.find(ch);
    return it != playing_.end() && Mix_Playing(ch) && Mix_GetChunk(ch) == it->second;
  }
  void SetVolume(int voice, float volume) override {
    int vol = std::clamp(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
    if (voice >= kMusicBase) {
      if (voice == musicVoice_) Mix_VolumeMusic(vol);
    } else if (voice > 0) {
      Mix_Volume(voice - 1, vol);
    }
  }
  double PlayedSeconds(int voice) const override {
    if (voice >= kMusicBase && voice == musicVoice_ && Mix_PlayingMusic() && music_)
      return std::max(0.0, Mix_GetMusicPosition(music_));
    return 0;
  }
  void Preload(const std::string& file) override { Chunk(file); }
  void Advance(float) override {}

 private:
  static constexpr int kMusicBase = 1 << 20;
  Mix_Chunk* Chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) DebugNote("cannot decode " + file + ": " + Mix_GetError());
    return chunks_[file] = c;
  }
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<int, Mix_Chunk*> playing_;
  Mix_Music* music_ = nullptr;
  int musicVoice_ = 0;
  int musicSerial_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentBackend>(); }

std::unique_ptr<AudioBackend> MakeSdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    DebugNote(std::string("no audio device: ") + Mix_GetError());
    return nullptr;
  }
  Mix_AllocateChannels(48);
  return std::make_unique<SdlBackend>();
}

// --- system and sources --------------------------------------------------------------------------------

void AudioSystem::SetListenerVolume(float v) {
  listenerVolume_ = std::clamp(v, 0.0f, 1.0f);
  for (AudioSource* s : sources_) s->RefreshVolume();
}

void AudioSystem::Unregister(AudioSource* s) { std::erase(sources_, s); }

namespace {
void ConfigureSource(AudioSource& a, Settings& s) {
  if (std::string clip; s.Read("clip", clip)) a.SetClip(clip);
  s.Read("loop", a.loop);
  s.Read("stream", a.stream);
  s.Read("playOnAwake", a.playOnAwake);
  if (bool ignore = a.ignoreListenerVolume; s.Read("ignoreListenerVolume", ignore)) a.SetIgnoreListenerVolume(ignore);
  if (float volume = a.volume(); s.Read("volume", volume)) a.SetVolume(volume);
}
}  // namespace

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.Configure(&ConfigureSource);
  VD_HANDLER(c, Play);
  VD_HANDLER(c, Stop);
}

void AudioSource::Awake() {
  world().audio().Register(this);
  if (!stream && !file_.empty()) world().audio().backend().Preload(file_);
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  Stop();
  world().audio().Unregister(this);
}

void AudioSource::SetClip(const std::string& path) {
  if (path == clip_) return;
  Stop();
  clip_ = path;
  file_ = path.empty() ? "" : world().resources().AudioFile(path);
}

float AudioSource::EffectiveVolume() const {
  return ignoreListenerVolume ? volume_ : volume_ * world().audio().listenerVolume();
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  RefreshVolume();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
  ignoreListenerVolume = ignore;
  RefreshVolume();
}

void AudioSource::RefreshVolume() {
  if (voice_) world().audio().backend().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
  AudioBackend& b = world().audio().backend();
  if (voice_) b.Stop(voice_);
  voice_ = b.Play(file_, loop, stream, EffectiveVolume());
}

void AudioSource::Stop() {
  if (voice_) world().audio().backend().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && world().audio().backend().IsPlaying(voice_); }

double AudioSource::playedSeconds() const { return isPlaying() ? world().audio().backend().PlayedSeconds(voice_) : 0; }

void RegisterAudioClasses(Registry& r) { r.Register<AudioSource>("AudioSource"); }

}  // namespace eng
