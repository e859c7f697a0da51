// Audio voices: each play gets its own voice, and a voice kept from an earlier play never reaches the
// channel another play has taken since. Both backends are driven through the same cases: the silent
// one, and SDL_mixer on SDL's dummy driver (which mixes into nothing, so no device is needed).
#include "audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/voices.h"
#include "harness.h"

namespace {

// --- the voice table -------------------------------------------------------------------------------------

TEST(VoiceSlots, AVoiceOwnsItsSlotOnlyUntilTheSlotIsGivenAgainOrReleased) {
  eng::VoiceSlots slots(3);
  int first = slots.Assign(0);
  int second = slots.Assign(1);
  EXPECT_GT(first, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(slots.SlotOf(first), 0);
  EXPECT_EQ(slots.SlotOf(second), 1);
  EXPECT_EQ(slots.FirstFree(3), 2);

  // The channel of the first play is given to a new one: the first voice is stale, not redirected.
  int third = slots.Assign(0);
  EXPECT_EQ(slots.SlotOf(first), -1);
  EXPECT_EQ(slots.SlotOf(third), 0);
  EXPECT_EQ(slots.VoiceOn(0), third);

  slots.Release(slots.SlotOf(second));
  EXPECT_EQ(slots.SlotOf(second), -1);
  EXPECT_EQ(slots.FirstFree(3), 1);
  slots.Release(slots.SlotOf(second));  // releasing a stale voice's slot (-1) touches nothing
  EXPECT_EQ(slots.SlotOf(third), 0);

  EXPECT_EQ(slots.FirstFree(1), -1) << "the free slot is past the end asked about";
  EXPECT_EQ(slots.Assign(3), 0) << "no such slot";
  EXPECT_EQ(slots.Assign(-1), 0);
  EXPECT_EQ(slots.SlotOf(0), -1) << "0 is never a voice";
}

TEST(VoiceSlots, IdsAreNeverHandedOutTwice) {
  eng::VoiceSlots slots(2);
  std::vector<int> seen;
  for (int i = 0; i < 1000; ++i) seen.push_back(slots.Assign(i % 2));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

// --- both backends -----------------------------------------------------------------------------------------

enum class Backend { Silent, SdlMixer };

void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::Silent ? "Silent" : "SdlMixer"); }

void Put16(std::string& s, std::size_t at, std::uint16_t v) { std::memcpy(&s[at], &v, 2); }
void Put32(std::string& s, std::size_t at, std::uint32_t v) { std::memcpy(&s[at], &v, 4); }
void Put64(std::string& s, std::size_t at, std::uint64_t v) { std::memcpy(&s[at], &v, 8); }

// A mono 16-bit WAV of silence, which SDL_mixer decodes.
std::string Wav(double seconds) {
  const std::uint32_t bytes = static_cast<std::uint32_t>(seconds * 44100) * 2;
  std::string w(44 + bytes, '\0');
  std::memcpy(&w[0], "RIFF", 4);
  Put32(w, 4, 36 + bytes);
  std::memcpy(&w[8], "WAVEfmt ", 8);
  Put32(w, 16, 16);
  Put16(w, 20, 1);
  Put16(w, 22, 1);
  Put32(w, 24, 44100);
  Put32(w, 28, 88200);
  Put16(w, 32, 2);
  Put16(w, 34, 16);
  std::memcpy(&w[36], "data", 4);
  Put32(w, 40, bytes);
  return w;
}

// Just the Ogg headers the silent backend reads a clip's length from: the Vorbis identification
// header with the sample rate, and a last page whose granule position is the sample count.
std::string OggHeaders(double seconds) {
  std::string page(27 + 1 + 30, '\0');
  std::memcpy(&page[0], "OggS", 4);
  page[26] = 1;   // one segment
  page[27] = 30;  // of 30 bytes
  const std::size_t body = 28;
  page[body] = 1;
  std::memcpy(&page[body + 1], "vorbis", 6);
  page[body + 11] = 1;
  Put32(page, body + 12, 44100);
  std::string last(27 + 8, '\0');
  std::memcpy(&last[0], "OggS", 4);
  Put64(last, 6, static_cast<std::uint64_t>(seconds * 44100));
  return page + last;
}

class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Silent) {
      backend_ = eng::MakeSilentAudioBackend();
    } else {
      SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
      backend_ = eng::MakeSdlAudioBackend();
      if (!backend_) GTEST_SKIP() << "SDL_mixer would not open on the dummy driver: " << SDL_GetError();
    }
  }

  // A clip file of that length the backend can play.
  std::string Clip(const std::string& name, double seconds) {
    const bool sdl = GetParam() == Backend::SdlMixer;
    std::string file = name + (sdl ? ".wav" : ".ogg");
    dir_.Write(file, sdl ? Wav(seconds) : OggHeaders(seconds));
    return (dir_.path() / file).string();
  }

  // Lets time pass until the voice has played out (the silent backend counts it, SDL's dummy driver
  // mixes in real time); false if it still plays after far longer than any clip here.
  bool PlaysOut(int voice) {
    for (int i = 0; i < 2500 && backend_->IsPlaying(voice); ++i) {
      backend_->Advance(0.01f);
      if (GetParam() == Backend::SdlMixer) SDL_Delay(2);
    }
    return !backend_->IsPlaying(voice);
  }

  eng::AudioBackend& b() { return *backend_; }

 private:
  vt::TempDir dir_;
  std::unique_ptr<eng::AudioBackend> backend_;
};

TEST_P(BackendTest, AnEffectPlayedAgainStopsOnlyItsOwnLastPlay) {
  // The menu: click, back, click. The first click has ended and its channel went to the back effect;
  // playing the click again stops the click's old voice, which must not be the back effect.
  const std::string click = Clip("click", 0.0005), back = Clip("back", 5);
  int click1 = b().Play(click, false, false, 1);
  ASSERT_GT(click1, 0);
  ASSERT_TRUE(PlaysOut(click1));
  int backVoice = b().Play(back, false, false, 1);
  ASSERT_GT(backVoice, 0);
  EXPECT_NE(backVoice, click1) << "a new play is a new voice, even on the same channel";

  b().Stop(click1);
  EXPECT_TRUE(b().IsPlaying(backVoice)) << "a stale voice stopped the effect that took its channel";
  int click2 = b().Play(click, false, false, 1);
  EXPECT_GT(click2, 0);
  EXPECT_FALSE(b().IsPlaying(click1));
  EXPECT_TRUE(b().IsPlaying(backVoice));
  b().Stop(backVoice);
  EXPECT_FALSE(b().IsPlaying(backVoice));
}

TEST_P(BackendTest, AStaleVoiceIsNotPlayingAndEveryCallOnItDoesNothing) {
  const std::string loop = Clip("loop", 1);
  int a = b().Play(loop, true, false, 1);
  ASSERT_GT(a, 0);
  b().Stop(a);
  EXPECT_FALSE(b().IsPlaying(a));
  EXPECT_EQ(b().PlayedSeconds(a), 0);

  int c = b().Play(loop, true, false, 1);  // most likely on the very channel `a` had
  ASSERT_GT(c, 0);
  EXPECT_NE(c, a);
  b().Stop(a);
  b().SetVolume(a, 0);
  EXPECT_FALSE(b().IsPlaying(a));
  EXPECT_TRUE(b().IsPlaying(c));
  b().Stop(c);
  EXPECT_FALSE(b().IsPlaying(c));
  b().Stop(0);
  b().Stop(-5);
  b().Stop(123456);
  EXPECT_FALSE(b().IsPlaying(0));
}

TEST_P(BackendTest, ANewStreamReplacesTheOneBeforeWhoseVoiceGoesStale) {
  const std::string tune = Clip("tune", 5), other = Clip("other", 5);
  int first = b().Play(tune, true, true, 1);
  ASSERT_GT(first, 0);
  EXPECT_TRUE(b().IsPlaying(first));
  int second = b().Play(other, true, true, 1);
  ASSERT_GT(second, 0);
  EXPECT_FALSE(b().IsPlaying(first)) << "there is one music stream";
  b().Stop(first);
  EXPECT_TRUE(b().IsPlaying(second)) << "the old tune's voice must not stop the new tune";
  int effect = b().Play(Clip("effect", 5), false, false, 1);
  EXPECT_TRUE(b().IsPlaying(effect)) << "an effect plays beside the music";
  b().Stop(second);
  EXPECT_FALSE(b().IsPlaying(second));
  EXPECT_TRUE(b().IsPlaying(effect));
}

TEST_P(BackendTest, EffectsBeyondTheMixerChannelsDoNotPlay) {
  const std::string loop = Clip("loop", 1);
  std::vector<int> voices;
  for (int i = 0; i < eng::kMixerChannels; ++i) voices.push_back(b().Play(loop, true, false, 1));
  for (int v : voices) ASSERT_TRUE(b().IsPlaying(v));
  EXPECT_EQ(b().Play(loop, true, false, 1), 0) << "every channel is busy";
  b().Stop(voices[7]);
  int again = b().Play(loop, true, false, 1);
  EXPECT_GT(again, 0) << "a stopped channel is free again";
  for (int v : voices) b().Stop(v);
  EXPECT_TRUE(b().IsPlaying(again));
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendTest, ::testing::Values(Backend::Silent, Backend::SdlMixer),
                         [](const ::testing::TestParamInfo<Backend>& i) {
                           return std::string(i.param == Backend::Silent ? "Silent" : "SdlMixer");
                         });

// --- sources -------------------------------------------------------------------------------------------------

TEST(AudioSourceVoices, ClickBackClickLeavesTwoEffectsPlaying) {
  vt::Harness h;
  h.dir.Write("assets/Sounds/Click.ogg", OggHeaders(0.1));
  h.dir.Write("assets/Sounds/Back.ogg", OggHeaders(0.5));
  auto makeSource = [&](const std::string& name, const std::string& clip) {
    auto o = h.New(name);
    auto* s = o->Add<eng::AudioSource>();
    h.Adopt(std::move(o));
    s->SetClip(clip);
    return s;
  };
  eng::AudioSource* click = makeSource("Click", "Sounds/Click");
  eng::AudioSource* back = makeSource("Back", "Sounds/Back");

  click->Play();
  h.Frames(9);  // 0.15 s: the click is over
  ASSERT_FALSE(click->isPlaying());
  back->Play();
  h.Frames(3);
  click->Play();
  EXPECT_TRUE(click->isPlaying());
  EXPECT_TRUE(back->isPlaying()) << "the click's second play stopped the back effect";
  h.Frames(9);
  EXPECT_FALSE(click->isPlaying());
  EXPECT_TRUE(back->isPlaying());
  back->Stop();
  EXPECT_FALSE(back->isPlaying());
}

}  // namespace
