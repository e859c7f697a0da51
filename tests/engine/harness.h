// A world for tests: every service the components may use, made in memory or in a temporary folder,
// and frames driven in the same order as the application's frame loop (app/app.cpp, App::RunFrame).
// Nothing here needs a display, an audio device or built assets.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "anim/animator.h"
#include "anim/tween_animation.h"
#include "audio/audio.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "render/text_layout.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "scene/scene_loader.h"
#include "scene/world.h"
#include "ui/event_system.h"
#include "ui/particles.h"
#include "ui/widgets.h"

namespace vt {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh folder under the system's temporary directory, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // Writes a file below the folder, making the folders on the way.
  void Write(const std::string& relative, std::string_view bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

class Harness {
 public:
  // `registerClasses` adds the test's own components; the engine's interface and animation classes
  // are always there.
  explicit Harness(const std::function<void(eng::Registry&)>& registerClasses = {});
  ~Harness();

  // One frame of `dt` seconds of real time, phase by phase as the application runs it.
  void Frame(float dt = kFrame);
  void Frames(int n, float dt = kFrame);
  // Runs frames until `done` holds after a frame; the number of frames run, or -1 after `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit = 10000);

  // Scene and template files: written below the resource folder, e.g. WriteResource("Prefab/Panel", ...).
  void WriteResource(const std::string& resourcePath, std::string_view json);
  void WriteScene(const std::string& name, std::string_view json) { WriteResource("Scenes/" + name, json); }
  bool LoadScene(const std::string& name) { return world->LoadSceneNow(name); }
  const std::vector<std::string>& loaderErrors() const { return loader.errors(); }

  // An object not yet in the scene, to give components before it goes live with Adopt.
  std::unique_ptr<eng::Object> New(const std::string& name) { return std::make_unique<eng::Object>(*world, name); }
  eng::Object* Adopt(std::unique_ptr<eng::Object> o, eng::Object* parent = nullptr) {
    return world->Adopt(std::move(o), parent ? parent : &world->sceneRoot());
  }
  // A shown rectangle with a solid picture (it takes touches) at a canvas position.
  eng::Object* Picture(const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::Object* parent = nullptr);

  // Touches, delivered at the next frame.
  void Down(eng::Vec2 p) { input.Pointer({eng::PointerEvent::Type::Down, p}); }
  void Move(eng::Vec2 p) { input.Pointer({eng::PointerEvent::Type::Move, p}); }
  void Up(eng::Vec2 p) { input.Pointer({eng::PointerEvent::Type::Up, p}); }
  // A press and a release at the same place, each in its own frame.
  void Tap(eng::Vec2 p);

  TempDir dir;
  eng::Registry registry;
  eng::Resources resources;
  eng::Prefs prefs{""};
  eng::Device device;
  eng::AudioSystem audio{eng::MakeSilentAudioBackend()};
  eng::Input input;
  // Laid out at the scale set here (1.5 pixels per unit: a 1080-pixel-wide phone) with the game's font.
  eng::TextLayout text;
  eng::World* worldPtr = nullptr;
  eng::SceneLoader loader{worldPtr};
  std::unique_ptr<eng::World> world;
  eng::EventSystem events;
};

// Looks an object up by its path from the scene root and fails the test when it is not there.
eng::Object* MustFind(eng::World& world, std::string_view path);

// A PNG (a screenshot) read as 32-bit ARGB, for reading its pixels; null when it cannot be read. The
// caller frees it.
SDL_Surface* LoadArgb(const std::string& png);
// The ARGB value of a pixel of such a surface.
inline Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace vt
