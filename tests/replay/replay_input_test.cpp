// A window's input reaches a recording as the game got it: SDL's events (the mouse, fingers, keys, a
// pad's buttons, the wheel, the focus) go through the window's input layer into the game's Input,
// the recorder writes what waits for each frame, and the file, read back and queued into a fresh
// Input, gives every frame the same keys, touches and focus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/sdl_input.h"
#include "core/value_text.h"

namespace {

// What the game sees of a frame's input, as text.
std::string Seen(const eng::Input& in) {
  std::string s = in.HasFocus() ? "focus" : "away";
  if (in.FocusLost()) s += " lost";
  if (in.FocusGained()) s += " gained";
  for (int k = 0; k < eng::kKeyCount; ++k) {
    auto key = static_cast<eng::Key>(k);
    if (in.GetKeyDown(key)) s += std::string(" v") + eng::KeyName(key);
    if (in.GetKey(key)) s += std::string(" =") + eng::KeyName(key);
    if (in.GetKeyUp(key)) s += std::string(" ^") + eng::KeyName(key);
  }
  for (const eng::PointerEvent& p : in.pointerEvents())
    s += " p" + std::to_string(static_cast<int>(p.type)) + ":" + std::to_string(p.pointer) + "@" +
         eng::FormatFloat(p.position.x) + "," + eng::FormatFloat(p.position.y) + "/" + eng::FormatFloat(p.wheel);
  return s;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  return e;
}

SDL_Event PadButton(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

SDL_Event Wheel(int amount, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = amount;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
#else
  (void)x;
  (void)y;
#endif
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(ReplayInput, AWindowsInputReplaysFrameByFrame) {
  // Frame by frame, what SDL delivered before it; a held key and a finger span frames, two fingers
  // share one, the focus goes and comes back with a key held.
  const std::vector<std::vector<SDL_Event>> frames = {
      {Mouse(SDL_MOUSEBUTTONDOWN, 90, 160)},
      {Mouse(SDL_MOUSEMOTION, 100, 170), Mouse(SDL_MOUSEMOTION, 101, 171)},
      {Mouse(SDL_MOUSEBUTTONUP, 102, 172), KeyEvent(SDL_KEYDOWN, SDLK_LEFT)},
      {Finger(SDL_FINGERDOWN, 70, 0.25f, 0.75f), Finger(SDL_FINGERDOWN, 71, 0.8f, 0.1f)},
      {Finger(SDL_FINGERMOTION, 71, 0.7f, 0.2f), Finger(SDL_FINGERUP, 70, 0.25f, 0.75f)},
      {Finger(SDL_FINGERUP, 71, 0.7f, 0.2f), PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)},
      {PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), Wheel(-2, 180, 320)},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST)},
      {},
      {Window(SDL_WINDOWEVENT_FOCUS_GAINED), KeyEvent(SDL_KEYUP, SDLK_LEFT), KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)},
      {KeyEvent(SDL_KEYUP, SDLK_ESCAPE), KeyEvent(SDL_KEYDOWN, SDLK_RETURN), KeyEvent(SDL_KEYUP, SDLK_RETURN)},
  };
  std::string file =
      (std::filesystem::temp_directory_path() / ("valdorra-replay-input-" + std::to_string(::getpid()) + ".vdr"))
          .string();
  std::vector<std::string> live;
  {
    eng::ReplayRecorder recorder(file);
    ASSERT_TRUE(recorder.ok()) << recorder.error();
    eng::ReplayStart start;
    start.build = eng::BuildId();
    start.commit = "test";
    start.language = "English";
    recorder.Start(start);
    eng::SdlInput sdl;
    sdl.SetWindowGeometry(360, 640, 720, 1280);
    eng::Input input;
    for (std::size_t f = 0; f < frames.size(); ++f) {
      for (const SDL_Event& e : frames[f]) sdl.Handle(e, input);
      recorder.Frame(static_cast<long>(f), 1.0f / 60, input, 720, 1280);
      input.BeginFrame();
      live.push_back(Seen(input));
    }
    recorder.End(static_cast<long>(frames.size()), "digest test");
  }
  std::ifstream in(file);
  eng::Replay replay;
  std::string error;
  ASSERT_EQ(eng::ReadReplay(in, file, replay, error), eng::ReplayRead::Ok) << error;
  std::filesystem::remove(file);
  EXPECT_EQ(replay.frames, static_cast<long>(frames.size()));

  eng::Input input;
  std::size_t next = 0;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    for (; next < replay.events.size() && replay.events[next].frame == static_cast<long>(f); ++next)
      eng::QueueReplayInput(replay.events[next], input);
    input.BeginFrame();
    EXPECT_EQ(Seen(input), live[f]) << "frame " << f;
  }
  // The run above did reach the game: touches, keys held and let go, the focus.
  EXPECT_NE(live[0].find("p0:0@"), std::string::npos) << live[0];
  EXPECT_NE(live[4].find(":2@"), std::string::npos) << "the second finger: " << live[4];
  EXPECT_NE(live[5].find("vback"), std::string::npos) << "a pad's B is the back key: " << live[5];
  EXPECT_NE(live[7].find("lost"), std::string::npos) << live[7];
}

}  // namespace
