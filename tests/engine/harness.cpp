/*
 * Builds the world the engine tests run in and steps it a frame at a time. The constructor
 * registers the component classes, hands the world pointers to services the harness owns, and adds
 * the hooks that move animation, particles and audio. Frame delivers queued touches before it
 * updates, so a tap is handled ahead of that frame's Update calls; the other frame helpers go
 * through it. Files written to the temporary folder's assets are what resource and scene loading
 * reads.
 */
#include "harness.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vt {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "valdorra-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a buffer it may change; path_ is
  // taken only afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error code keeps remove_all from throwing on a file system error, which in a destructor
  // would end the program.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, std::string_view bytes) const {
  fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string TempDir::Read(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::Exists(const std::string& relative) const {
  std::error_code ec;
  return fs::exists(path_ / relative, ec);
}

Harness::Harness(const std::function<void(eng::Registry&)>& registerClasses)
    : resources((dir.path() / "assets").string()) {
  // The font library stays open for the whole test program; fonts close with each harness.
  static const bool fontsReady = TTF_Init() == 0;
  (void)fontsReady;
  eng::RegisterUiClasses(registry);
  eng::RegisterAnimationClasses(registry);
  eng::RegisterParticleClasses(registry);
  eng::RegisterAudioClasses(registry);
  // Calling an empty std::function throws, and the default argument is empty.
  if (registerClasses) registerClasses(registry);

  eng::Services services;
  services.registry = &registry;
  services.resources = &resources;
  services.prefs = &prefs;
  services.device = &device;
  services.audio = &audio;
  services.input = &input;
  services.text = &text;
  world = std::make_unique<eng::World>(services, &loader);
  // worldPtr is still null when the loader is built from it, and gets its world here.
  worldPtr = world.get();
  // The same hooks the application installs.
  world->AddTweenPhaseHook(&eng::StepAnimators);
  world->AddTweenPhaseHook(&eng::StepParticles);
  world->AddTweenPhaseHook([this](eng::World& w) { audio.backend().Advance(w.clock().unscaledDeltaTime); });
}

Harness::~Harness() {
  // The world goes first, while the services it points to still exist.
  world.reset();
  worldPtr = nullptr;
}

void Harness::Frame(float dt) {
  input.BeginFrame();
  world->BeginFrame(dt);
  events.Dispatch(*world, input);
  world->UpdatePhase();
  world->TweenPhase();
  world->EndOfFramePhase();
  world->FinishFrame();
}

void Harness::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

int Harness::FramesUntil(const std::function<bool()>& done, int limit) {
  // The condition is first asked after one frame, so 1 is the smallest count returned even if it
  // held beforehand.
  for (int i = 1; i <= limit; ++i) {
    Frame();
    if (done()) return i;
  }
  return -1;
}

void Harness::WriteResource(const std::string& resourcePath, std::string_view json) {
  dir.Write("assets/" + resourcePath + ".json", json);
}

eng::Object* Harness::Picture(const std::string& name, eng::Vec2 pos, eng::Vec2 size, eng::Object* parent) {
  auto o = New(name);
  o->SetLocalPosition({pos.x, pos.y, 0});
  o->SetSize(size);
  o->Add<eng::Image>()->solid = true;
  return Adopt(std::move(o), parent);
}

void Harness::Tap(eng::Vec2 p) {
  Down(p);
  Frame();
  Up(p);
  Frame();
}

eng::Object* MustFind(eng::World& world, std::string_view path) {
  eng::Object* o = world.FindPath(path);
  // A non-fatal check: the test goes on, and the caller still receives the null.
  EXPECT_NE(o, nullptr) << "no object at " << path;
  return o;
}

SDL_Surface* LoadArgb(const std::string& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return argb;
}

}  // namespace vt
