/*
 * Plays clips through one of two interchangeable backends and keeps the sources' volumes in step
 * with the listener's. An AudioSource turns its clip path into a file, has the world's backend
 * play it and keeps the returned voice for later stop, volume and state calls. Both backends map
 * voices to channels with VoiceSlots, adding a last slot for streamed music. The silent backend
 * needs Advance to end its clips, while SDL_mixer keeps its own time. Sources register in Awake
 * and unregister in OnDestroy, so SetListenerVolume can reach them while they live.
 */
#include "audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "audio/voices.h"
#include "core/diag.h"
#include "platform/resources.h"
#include "scene/object.h"
#include "scene/settings.h"
#include "scene/world.h"

namespace eng {

// --- Ogg length --------------------------------------------------------------------------------------

double OggDurationSeconds(const std::string& file) {
  // Divides the sample count in the last page by the rate in the first: 441000 samples at 44100 Hz
  // give 10 seconds.
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto findPage = [&](std::size_t from) -> std::size_t {
    // The fixed part of a page header is 27 bytes, so a match leaves room to read byte 26, the
    // segment count.
    for (std::size_t i = from; i + 27 <= data.size(); ++i)
      if (data[i] == 'O' && data[i + 1] == 'g' && data[i + 2] == 'g' && data[i + 3] == 'S') return i;
    return std::string::npos;
  };
  std::size_t first = findPage(0);
  if (first == std::string::npos) return 0;
  // The Vorbis identification header follows the first page's segment table.
  std::size_t segs = data[first + 26];
  // The segment table has one byte per segment: with one segment, the body starts 28 bytes after
  // the page does.
  std::size_t body = first + 27 + segs;
  // The packet starts with a type byte, then "vorbis", four bytes of version and one of channels,
  // which puts the rate in bytes 12 to 15.
  if (body + 16 > data.size() || std::memcmp(&data[body + 1], "vorbis", 6) != 0) return 0;
  // Little-endian: 44100 is stored as the bytes 44 AC 00 00 in hex.
  std::uint32_t rate = data[body + 12] | (data[body + 13] << 8) | (data[body + 14] << 16) |
                       (static_cast<std::uint32_t>(data[body + 15]) << 24);
  if (rate == 0) return 0;
  // The granule position of the last page is the total sample count.
  std::size_t last = std::string::npos;
  // Searches backwards from the last place a header fits. The index is unsigned, so the loop has
  // to stop by the break at 0 and not by a condition.
  for (std::size_t i = data.size() >= 27 ? data.size() - 27 : 0;; --i) {
    if (data[i] == 'O' && data[i + 1] == 'g' && data[i + 2] == 'g' && data[i + 3] == 'S') {
      last = i;
      break;
    }
    if (i == 0) break;
  }
  if (last == std::string::npos) return 0;
  std::uint64_t granule = 0;
  // The granule position is in bytes 6 to 13 of the page, lowest first, so it is built from the
  // top byte down.
  for (int b = 7; b >= 0; --b) granule = (granule << 8) | data[last + 6 + static_cast<std::size_t>(b)];
  return static_cast<double>(granule) / rate;
}

// --- silent backend ------------------------------------------------------------------------------------

namespace {

// Plays nothing but keeps the mixer's state: effects take the first free channel and end after their
// length unless they loop, a new stream replaces the one before, and a voice whose play is over is
// stale for good.
class SilentBackend : public AudioBackend {
 public:
  SilentBackend() : slots_(kMixerChannels + 1), plays_(kMixerChannels + 1) {}
  int Play(const std::string& file, bool loop, bool stream, float) override {
    if (file.empty()) return 0;
    int slot = stream ? kMusicSlot : slots_.FirstFree(kMixerChannels);
    if (slot < 0) return 0;  // every channel busy, as SDL_mixer would answer
    // Starts the count of played seconds afresh. A looping clip needs no length, as Advance does
    // not test it; a clip whose length reads as 0 ends at the next Advance.
    plays_[slot] = Voice{loop, loop ? 0 : Length(file)};
    return slots_.Assign(slot);
  }
  void Stop(int voice) override { slots_.Release(slots_.SlotOf(voice)); }
  bool IsPlaying(int voice) const override { return slots_.SlotOf(voice) >= 0; }
  void SetVolume(int, float) override {}
  double PlayedSeconds(int voice) const override {
    int slot = slots_.SlotOf(voice);
    return slot < 0 ? 0 : plays_[slot].played;
  }
  // Fills the length cache, so a later Play need not read the file.
  void Preload(const std::string& file) override { Length(file); }
  void Advance(float seconds) override {
    for (int slot = 0; slot < slots_.size(); ++slot) {
      if (!slots_.VoiceOn(slot)) continue;
      Voice& v = plays_[slot];
      v.played += seconds;
      // Releasing the slot makes the voice stale. A clip of 0.5 s advanced by 0.2 s at a time ends
      // on the third step, at 0.6.
      if (!v.loop && v.played >= v.length) slots_.Release(slot);
    }
  }

 private:
  static constexpr int kMusicSlot = kMixerChannels;
  struct Voice {
    bool loop = false;
    double length = 0;
    double played = 0;
  };
  double Length(const std::string& file) {
    auto it = lengths_.find(file);
    if (it != lengths_.end()) return it->second;
    // A length of 0 is kept too, so an unreadable file is tried only once.
    return lengths_[file] = OggDurationSeconds(file);
  }
  VoiceSlots slots_;
  std::vector<Voice> plays_;  // what plays in each slot while a voice owns it
  std::map<std::string, double> lengths_;
};

// --- SDL_mixer backend ---------------------------------------------------------------------------------

// SDL_mixer knows channels, not plays: a channel whose effect ended is given to the next effect. The
// voice table keeps who owns each channel now, so an effect played again stops only its own last play.
class SdlBackend : public AudioBackend {
 public:
  explicit SdlBackend(int channels) : channels_(channels), slots_(channels + 1) {}
  ~SdlBackend() override {
    // Everything is halted before the music and chunks are freed, since the mixer reads from them
    // while they play. The table may hold null for a failed load, which Mix_FreeChunk accepts.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [_, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int Play(const std::string& file, bool loop, bool stream, float volume) override {
    if (file.empty()) return 0;
    int vol = MixVolume(volume);
    if (stream) {
      Mix_HaltMusic();
      // The old music's voice goes stale before the new file is loaded, so it stays stale even if
      // the load fails.
      slots_.Release(musicSlot());
      if (music_) Mix_FreeMusic(music_);
      music_ = Mix_LoadMUS(file.c_str());
      if (!music_) return 0;
      Mix_VolumeMusic(vol);
      // Mix_PlayMusic takes the number of times to play, so 1 is once; Mix_PlayChannel below takes
      // the number of repeats, so there 0 is once.
      if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) return 0;
      return slots_.Assign(musicSlot());
    }
    Mix_Chunk* chunk = Chunk(file);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // A channel beyond the voice table has no slot to own it, so it is halted and reported as not
    // played.
    if (channel < 0 || channel >= channels_) {
      if (channel >= 0) Mix_HaltChannel(channel);
      return 0;
    }
    // A channel keeps the volume of its previous effect, and which channel it is becomes known
    // only after the play starts.
    Mix_Volume(channel, vol);
    return slots_.Assign(channel);
  }
  void Stop(int voice) override {
    int slot = slots_.SlotOf(voice);
    // The channel may belong to another effect by now, so a stale voice must not halt it.
    if (slot < 0) return;
    if (slot == musicSlot())
      Mix_HaltMusic();
    else
      Mix_HaltChannel(slot);
    slots_.Release(slot);
  }
  bool IsPlaying(int voice) const override {
    int slot = slots_.SlotOf(voice);
    if (slot < 0) return false;
    // A clip that ends by itself still holds its slot here, so the mixer has to be asked as well.
    return slot == musicSlot() ? Mix_PlayingMusic() != 0 : Mix_Playing(slot) != 0;
  }
  void SetVolume(int voice, float volume) override {
    int slot = slots_.SlotOf(voice);
    if (slot < 0) return;
    if (slot == musicSlot())
      Mix_VolumeMusic(MixVolume(volume));
    else
      Mix_Volume(slot, MixVolume(volume));
  }
  double PlayedSeconds(int voice) const override {
    // Only music has a position to report; effects give 0. The clamp covers the negative answer
    // the mixer gives when it cannot tell.
    if (slots_.SlotOf(voice) == musicSlot() && Mix_PlayingMusic() && music_)
      return std::max(0.0, Mix_GetMusicPosition(music_));
    return 0;
  }
  void Preload(const std::string& file) override { Chunk(file); }
  void Advance(float) override {}

 private:
  static int MixVolume(float volume) {
    // Rounds to the nearest of the mixer's steps, 0 to 128: 0.7 gives 90.1, cut to 90.
    return std::clamp(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
  }
  int musicSlot() const { return channels_; }
  Mix_Chunk* Chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) DebugNote("cannot decode " + file + ": " + Mix_GetError());
    // A failed load is stored as null, so it is noted once and not tried again.
    return chunks_[file] = c;
  }
  int channels_;
  VoiceSlots slots_;  // one slot per channel, the last for the music
  std::map<std::string, Mix_Chunk*> chunks_;
  Mix_Music* music_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentBackend>(); }

std::unique_ptr<AudioBackend> MakeSdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    DebugNote(std::string("no audio device: ") + Mix_GetError());
    // Undoes the steps above, so the caller gets null with the audio subsystem released.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The backend is sized by the number of channels the mixer granted, which also fixes the music
  // slot's index.
  int channels = Mix_AllocateChannels(kMixerChannels);
  return std::make_unique<SdlBackend>(channels);
}

// --- system and sources --------------------------------------------------------------------------------

void AudioSystem::SetListenerVolume(float v) {
  listenerVolume_ = std::clamp(v, 0.0f, 1.0f);
  for (AudioSource* s : sources_) s->RefreshVolume();
}

void AudioSystem::Unregister(AudioSource* s) { std::erase(sources_, s); }

namespace {
// Clip, volume and the ignore flag go through their setters, which stop the old clip, clamp the
// volume or update a playing voice; the others are plain fields.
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
  // Effects are decoded ahead of their first play; a stream is skipped, as Play loads it itself.
  if (!stream && !file_.empty()) world().audio().backend().Preload(file_);
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  // Stops the voice while the source still holds it; after that nothing could stop a looping clip
  // through this source. The system keeps bare pointers, so unregistering must not be left out.
  Stop();
  world().audio().Unregister(this);
}

void AudioSource::SetClip(const std::string& path) {
  // Setting the same clip again leaves it playing.
  if (path == clip_) return;
  Stop();
  clip_ = path;
  // An empty path gives an empty file, which both backends refuse with voice 0.
  file_ = path.empty() ? "" : world().resources().AudioFile(path);
}

float AudioSource::EffectiveVolume() const {
  // A volume of 0.5 under a listener volume of 0.4 plays at 0.2, or at 0.5 when the listener is
  // ignored.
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
  // With no voice there is nothing to update; the next Play passes the volume then in force.
  if (voice_) world().audio().backend().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
  AudioBackend& b = world().audio().backend();
  // Stops only this source's last play, so a restart does not overlap itself.
  if (voice_) b.Stop(voice_);
  voice_ = b.Play(file_, loop, stream, EffectiveVolume());
}

void AudioSource::Stop() {
  if (voice_) world().audio().backend().Stop(voice_);
  voice_ = 0;
}

// The voice is kept after a clip runs out, so a nonzero voice alone does not mean it is playing.
bool AudioSource::isPlaying() const { return voice_ && world().audio().backend().IsPlaying(voice_); }

double AudioSource::playedSeconds() const { return isPlaying() ? world().audio().backend().PlayedSeconds(voice_) : 0; }

void RegisterAudioClasses(Registry& r) { r.Register<AudioSource>("AudioSource"); }

}  // namespace eng
