#include "app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <charconv>
#include <cstdint>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

#include "anim/animator.h"
#include "app/replay.h"
#include "app/sdl_input.h"
#include "core/diag.h"
#include "ui/particles.h"
#include "ui/widgets.h"

#ifndef VALDORRA_BUILD_ASSETS
#define VALDORRA_BUILD_ASSETS ""
#endif

namespace eng {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The desktop form of the share sheet: the text goes to the clipboard and a notice says so.
class DesktopShareSheet : public ShareSheet {
 public:
  DesktopShareSheet(std::function<std::string()> notice, std::function<void(const std::string&)> show)
      : notice_(std::move(notice)), show_(std::move(show)) {}
  void Share(const std::string&, const std::string& text) override {
    SDL_SetClipboardText(text.c_str());
    show_(notice_ ? notice_() : "Copied to the clipboard");
  }

 private:
  std::function<std::string()> notice_;
  std::function<void(const std::string&)> show_;
};

// A whole number written as digits only (no sign, no spaces, nothing after it), at most `most`.
bool ParseCount(const std::string& s, std::uint64_t most, std::uint64_t& out) {
  if (s.empty() || s.size() > 20) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && out <= most;
}

// Larger than any phone or monitor; the offscreen screen of a headless run is W × H × 4 bytes.
constexpr int kMaxScreenSide = 8192;

bool ParseSize(const std::string& s, int& w, int& h) {
  std::size_t x = s.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t a = 0, b = 0;
  if (!ParseCount(s.substr(0, x), kMaxScreenSide, a) || !ParseCount(s.substr(x + 1), kMaxScreenSide, b)) return false;
  if (a == 0 || b == 0) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// TOP,BOTTOM,LEFT,RIGHT in pixels, none negative.
bool ParseInsets(const std::string& s, SafeAreaInsets& out) {
  int v[4] = {0, 0, 0, 0};
  std::size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    std::size_t end = s.find(',', at);
    if ((k < 3) != (end != std::string::npos)) return false;
    std::string part = s.substr(at, end == std::string::npos ? std::string::npos : end - at);
    char* stop = nullptr;
    long n = std::strtol(part.c_str(), &stop, 10);
    if (part.empty() || *stop != 0 || n < 0 || n > 100000) return false;
    v[k] = static_cast<int>(n);
    at = end + 1;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// A portrait window as tall as the desktop allows, leaving room for the title bar, in the shape of the
// screen asked for (9:16 by default).
void WindowSize(const AppOptions& o, int& w, int& h) {
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  int shapeW = o.screenW ? o.screenW : 9, shapeH = o.screenH ? o.screenH : 16;
  h = std::max(480, static_cast<int>(usable.h * 0.9));
  if (o.screenH) h = std::min(h, o.screenH);
  w = static_cast<int>(static_cast<long>(h) * shapeW / shapeH);
  if (w > usable.w * 0.9) {
    w = std::max(270, static_cast<int>(usable.w * 0.9));
    h = static_cast<int>(static_cast<long>(w) * shapeH / shapeW);
  }
#ifdef __EMSCRIPTEN__
  // In the browser the page sizes the canvas to the whole screen; the window is the canvas.
  double cssW = 0, cssH = 0;
  if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS && cssW >= 1 && cssH >= 1) {
    w = static_cast<int>(cssW);
    h = static_cast<int>(cssH);
  }
#endif
}

// A frame's share of turning pictures decoded ahead into textures, and of rasterising new texts.
constexpr double kUploadMsPerFrame = 4;
constexpr double kTextMsPerFrame = 5;
// Pictures kept as textures, in screenfuls: a scene's backgrounds, portraits and panels.
constexpr std::size_t kScreensOfPictures = 4;
// Frames without a new text after which the font faces are closed (a screen at rest).
constexpr int kFontRestFrames = 45;

// Gives the heap's free pages back to the system (freed pictures, a left scene's objects).
void TrimHeap() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--real-time")
      o.realTime = true;
    else if (a == "--script") {
      if (!value(o.script)) return false;
      std::error_code ec;
      if (o.script != "-" && std::filesystem::is_directory(o.script, ec)) {
        error = "--script expects a script file, but '" + o.script + "' is a folder";
        return false;
      }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
      std::error_code ec;
      if (o.dataDir.empty() ||
          (std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec))) {
        error = "--data-dir expects a folder, but '" + o.dataDir + "' is not one";
        return false;
      }
    } else if (a == "--lang") {
      if (!value(o.language)) return false;
    } else if (a == "--assets") {
      if (!value(o.assetDir)) return false;
    } else if (a == "--screen") {
      if (!value(v)) return false;
      if (!ParseSize(v, o.screenW, o.screenH)) {
        error =
            "--screen expects WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxScreenSide) + " pixels, e.g. 1080x1920";
        return false;
      }
    } else if (a == "--safe-area") {
      if (!value(v)) return false;
      if (!ParseInsets(v, o.safeArea)) {
        error = "--safe-area expects TOP,BOTTOM,LEFT,RIGHT in pixels, e.g. 132,102,0,0";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!ParseCount(v, std::numeric_limits<std::uint64_t>::max(), o.seed)) {
        error = "--seed expects a whole number from 0 to 18446744073709551615";
        return false;
      }
      o.seeded = true;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      std::uint64_t n = 0;
      if (!ParseCount(v, std::numeric_limits<int>::max(), n)) {
        error = "--frames expects a whole number of frames, 0 or more";
        return false;
      }
      o.maxFrames = static_cast<int>(n);
    } else if (a == "--record" || a == "--replay") {
      std::string& file = a == "--record" ? o.record : o.replay;
      if (!value(file)) return false;
      std::error_code ec;
      if (file.empty() || std::filesystem::is_directory(file, ec)) {
        error = a + " expects a replay file, but '" + file + "' is not one";
        return false;
      }
    } else if (a == "--any-build") {
      o.anyBuild = true;
    } else if (a == "--digest") {
      o.digest = true;
    } else if (a == "--help" || a == "-h") {
      error =
          "usage: valdorra [--headless] [--script FILE|-] [--data-dir DIR] [--lang NAME] [--screen WxH]\n"
          "                [--safe-area TOP,BOTTOM,LEFT,RIGHT] [--seed N] [--frames N] [--assets DIR]\n"
          "                [--record FILE] [--digest] | --replay FILE [--any-build] [--data-dir DIR] [--assets DIR]";
      return false;
    } else {
      error = "unknown option " + a + " (see --help)";
      return false;
    }
  }
  // A replay starts as its recording did; what it plays is in the file.
  if (!o.replay.empty() && (!o.script.empty() || !o.record.empty())) {
    error = "--replay plays a recorded run and takes no --script or --record";
    return false;
  }
  if (o.anyBuild && o.replay.empty()) {
    error = "--any-build goes with --replay FILE";
    return false;
  }
  if (!o.script.empty() || !o.replay.empty()) o.headless = true;
  return true;
}

App::App(AppOptions options, GameHooks hooks) : options_(std::move(options)), hooks_(std::move(hooks)) {}

App::~App() {
  if (prefs_) prefs_->SaveIfChanged();
  world_.reset();
  renderer_.reset();
  // The window goes first: closing the audio device waits for SDL's audio thread to drain two
  // buffers of silence, and the player need not watch the window while it does.
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  text_.reset();  // its fonts close before the font library does
  audio_.reset();
  sdlInput_.reset();  // closes the controllers
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

bool App::Init() {
#ifdef __GLIBC__
  // Pictures and their textures are large blocks that come and go with scenes: mapped and unmapped
  // whole, they give their memory back when freed (glibc otherwise raises the threshold after the
  // first such free and keeps every later one in the heap).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // Assets: next to the executable, else where this build put them.
  std::string assets = options_.assetDir;
  if (assets.empty()) {
    if (char* base = SDL_GetBasePath()) {
      std::string candidate = std::string(base) + "assets";
      SDL_free(base);
      std::error_code ec;
      if (std::filesystem::is_directory(candidate + "/Scenes", ec)) assets = candidate;
    }
    if (assets.empty()) assets = VALDORRA_BUILD_ASSETS;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(assets + "/Scenes", ec)) {
    std::fprintf(stderr, "valdorra: the game's assets are not built (looked in '%s'); build the game first\n",
                 assets.c_str());
    return false;
  }
  resources_ = std::make_unique<Resources>(assets);

  dataDir_ = options_.dataDir;
  if (dataDir_.empty()) {
    if (char* pref = SDL_GetPrefPath("Valdorra", "Valdorra")) {
      dataDir_ = pref;
      SDL_free(pref);
      if (!dataDir_.empty() && dataDir_.back() == '/') dataDir_.pop_back();
    }
  }

  if (!options_.headless) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "valdorra: cannot open a window: %s (use --headless to run without one)\n", SDL_GetError());
      return false;
    }
    sdlVideo_ = true;
    // Game controllers are opened as SDL reports them (those already plugged in are reported at once).
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      std::fprintf(stderr, "valdorra: no game controllers: %s\n", SDL_GetError());
    sdlInput_ = std::make_unique<SdlInput>();
  }
  IMG_Init(IMG_INIT_PNG);
#ifndef __EMSCRIPTEN__
  // The web build has no threads to decode on: its pictures decode when first drawn. A recorded run
  // switches scenes on the frame a headless replay does: no decoding ahead either.
  const bool decodeAhead = (!options_.headless || options_.realTime) && options_.record.empty();
#else
  const bool decodeAhead = false;
#endif
  if (decodeAhead) {
    // The first scene's pictures decode on the workers while the window, the renderer and the audio
    // device are being made. (Headless runs paced in real time play like a window, offscreen; the
    // others decode nothing ahead, so that their frames stay exact.)
    int w = options_.screenW ? options_.screenW : 720, h = options_.screenH ? options_.screenH : 1280;
    if (!options_.headless) WindowSize(options_, w, h);
    resources_->SetPictureScale(Viewport(w, h).scale());
    resources_->EnablePictureDecoding(true);
    loader_ = std::make_unique<SceneLoader>(worldPtr_, resources_.get());
    resources_->DecodeInBackground(loader_->PictureFiles(hooks_.firstScene, *resources_));
  }
  if (TTF_Init() != 0) std::fprintf(stderr, "valdorra: cannot start the font library: %s\n", TTF_GetError());
  text_ = std::make_unique<TextLayout>();

  if (options_.language.empty())
    device_.DetectLanguage();
  else
    device_.SetSystemLanguage(options_.language);

  // The audio device opens on a thread of its own while the window and its renderer are made (a
  // sound server can take a tenth of a second to answer); the frame loop starts once both are there.
  std::unique_ptr<AudioBackend> backend;
  // Joined on every way out (std::jthread is missing from the web's C++ library).
  struct JoinedThread {
    std::thread thread;
    ~JoinedThread() {
      if (thread.joinable()) thread.join();
    }
  } audioOpening;
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
  if (!options_.headless) backend = MakeSdlAudioBackend();  // opened where the platform expects it
#else
  if (!options_.headless) audioOpening.thread = std::thread([&backend] { backend = MakeSdlAudioBackend(); });
#endif
  auto audioReady = [&] {
    if (audioOpening.thread.joinable()) audioOpening.thread.join();
    if (!backend) backend = MakeSilentAudioBackend();
    if (!audio_) audio_ = std::make_unique<AudioSystem>(std::move(backend));
  };

  if (!options_.headless) {
    int w = 0, h = 0;
    WindowSize(options_, w, h);
    window_ = SDL_CreateWindow(hooks_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      std::fprintf(stderr, "valdorra: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    if (!hooks_.icon.empty())
      if (const Sprite* icon = resources_->LoadSprite(hooks_.icon))
        if (SDL_Surface* surface = IMG_Load(icon->file.c_str())) {
          SDL_SetWindowIcon(window_, surface);
          SDL_FreeSurface(surface);
        }
    renderer_ = Renderer::ForWindow(window_, *text_);
    audioReady();
    if (!renderer_) {
      std::fprintf(stderr, "valdorra: cannot draw into the window: %s\n", SDL_GetError());
      return false;
    }
    renderer_->SetResources(resources_.get());
    renderer_->SetTextBudget(kTextMsPerFrame);
    // The game sees the window's real pixels; insets given for the asked-for screen shrink with it.
    int pw = w, ph = h;
    renderer_->OutputSize(pw, ph);
    device_.SetScreenSize(pw, ph);
    SafeAreaInsets safe = options_.safeArea;
    if (options_.screenH > 0) {
      double k = static_cast<double>(ph) / options_.screenH;
      safe = {static_cast<int>(safe.top * k), static_cast<int>(safe.bottom * k), static_cast<int>(safe.left * k),
              static_cast<int>(safe.right * k)};
    }
    device_.SetSafeArea(safe);
    device_.SetOpenUrls(true);
    device_.SetHaptics(true);
    std::string lang = device_.systemLanguage();
    device_.SetShareSheet(std::make_unique<DesktopShareSheet>(
        [this, lang] { return hooks_.shareNotice ? hooks_.shareNotice(lang) : std::string("Copied to the clipboard"); },
        [this](const std::string& text) {
          if (renderer_) renderer_->ShowNotice(text, world_->clock().unscaledTime + 2.5);
        }));
  } else {
    device_.SetScreenSize(options_.screenW ? options_.screenW : 720, options_.screenH ? options_.screenH : 1280);
    device_.SetSafeArea(options_.safeArea);
  }

  audioReady();
  RegisterUiClasses(registry_);
  RegisterAnimationClasses(registry_);
  RegisterParticleClasses(registry_);
  RegisterAudioClasses(registry_);
  if (hooks_.registerClasses) hooks_.registerClasses(registry_);

  // Headless there is no renderer until a screenshot, yet texts are measured from the first scene on,
  // at the scale of the screen the game sees.
  ApplyViewport();
  if (!options_.record.empty()) {
    recorder_ = std::make_unique<ReplayRecorder>(options_.record);
    if (!recorder_->ok()) {
      std::fprintf(stderr, "valdorra: %s\n", recorder_->error().c_str());
      return false;
    }
    // A replay needs the seed: an unseeded window picks one now, and keeps it across restarts.
    if (!options_.seeded && !options_.headless) options_.seed = static_cast<std::uint64_t>(SDL_GetPerformanceCounter());
    options_.seeded = true;
  }
  return Boot();
}

bool App::Boot() {
  // Like a process start: the old world goes, the stored settings are read again from the device.
  world_.reset();
  events_.Reset();
  prefs_ = std::make_unique<Prefs>(dataDir_);
  if (recorder_ && booted_) recorder_->Restart(frame_);
  if (recorder_ && !booted_)
    recorder_->Start({BuildId(), BuildCommit(), options_.seed, device_.screenWidth(), device_.screenHeight(),
                      device_.safeArea(), device_.systemLanguage(), prefs_->values()});
  booted_ = true;
  Services services;
  services.registry = &registry_;
  services.resources = resources_.get();
  services.prefs = prefs_.get();
  services.device = &device_;
  services.audio = audio_.get();
  services.input = &input_;
  services.text = text_.get();
  loader_ = std::make_unique<SceneLoader>(worldPtr_);
  world_ = std::make_unique<World>(services, loader_.get());
  worldPtr_ = world_.get();
  if (options_.seeded)
    world_->random().Seed(options_.seed);
  else if (!options_.headless)
    world_->random().Seed(static_cast<std::uint64_t>(SDL_GetPerformanceCounter()));
  world_->AddTweenPhaseHook(&StepAnimators);
  world_->AddTweenPhaseHook(&StepParticles);
  world_->AddTweenPhaseHook([this](World& w) { audio_->backend().Advance(w.clock().unscaledDeltaTime); });

  if (!world_->LoadSceneNow(hooks_.firstScene)) {
    std::fprintf(stderr, "valdorra: cannot load the first scene '%s'\n", hooks_.firstScene.c_str());
    return false;
  }
  return true;
}

bool App::EnsureOffscreen() {
  if (renderer_) return true;
  int w = device_.screenWidth(), h = device_.screenHeight();
  renderer_ = Renderer::Offscreen(w, h, *text_);
  if (renderer_) renderer_->SetResources(resources_.get());
  if (renderer_ && options_.realTime) renderer_->SetTextBudget(kTextMsPerFrame);
  if (renderer_) ApplyViewport();
  return renderer_ != nullptr;
}

void App::ApplyViewport() {
  if (renderer_ && window_) {
    int pw = 0, ph = 0;
    renderer_->OutputSize(pw, ph);
    if (pw > 0 && ph > 0) device_.SetScreenSize(pw, ph);
  }
  Viewport v = viewport();
  text_->SetPixelsPerUnit(v.scale());
  resources_->SetPictureScale(v.scale());
  if (renderer_) {
    renderer_->SetViewport(v);
    renderer_->SetPictureBudget(kScreensOfPictures * static_cast<std::size_t>(v.width()) *
                                static_cast<std::size_t>(v.height()) * 4);
  }
}

bool App::Screenshot(const std::string& file) {
  if (!EnsureOffscreen()) return false;
  renderer_->SetClock(world_->clock().unscaledTime);
  renderer_->Draw(BuildDrawList(*world_), true);
  return renderer_->Screenshot(file);
}

void App::RunFrame(float seconds) {
  // Before anything measures or draws: a resize since the last frame reaches lists and pictures now.
  ApplyViewport();
  if (recorder_) recorder_->Frame(frame_, seconds, input_, device_.screenWidth(), device_.screenHeight());
  input_.BeginFrame();
  world_->BeginFrame(seconds);
  events_.Dispatch(*world_, input_);
  world_->UpdatePhase();
  world_->TweenPhase();
  world_->EndOfFramePhase();
  world_->FinishFrame();
  bool switched = false;
  if (renderer_ && world_->sceneGeneration() != keptScene_) {
    // The scene just left gives up its textures; what the new one shares stays.
    keptScene_ = world_->sceneGeneration();
    renderer_->KeepOnly({world_->scenePictures().begin(), world_->scenePictures().end()});
    if (!resources_->TrimHeapSoon()) TrimHeap();
    // The switch frame has built a scene and freed the last one's textures: pictures still waiting
    // are made textures from the next frame on (what the new scene shows at once is held already).
    switched = true;
  }
  if (renderer_ && !options_.headless) {
    if (!switched) renderer_->UploadDecoded(kUploadMsPerFrame);
    renderer_->SetVSync(world_->vsync());
    renderer_->SetClock(world_->clock().unscaledTime);
    renderer_->Draw(BuildDrawList(*world_));
  } else if (renderer_ && options_.realTime) {
    if (!switched) renderer_->UploadDecoded(kUploadMsPerFrame);
    renderer_->SetClock(world_->clock().unscaledTime);
    renderer_->Draw(BuildDrawList(*world_));
  }
  if (renderer_ && (!options_.headless || options_.realTime)) {
    if (text_->fontUses() != fontUses_) {
      fontUses_ = text_->fontUses();
      fontRest_ = 0;
    } else if (++fontRest_ == kFontRestFrames) {
      text_->ReleaseFonts();
      if (!resources_->TrimHeapSoon()) TrimHeap();
    }
  }
  ++frame_;
}

std::string App::FinishRun() {
  prefs_->SaveIfChanged();
  if (!recorder_ && !options_.digest && options_.replay.empty()) return "";
  std::string digest = StateDigest(*this);
  if (recorder_) recorder_->End(frame_, digest);
  std::printf("%s\n", digest.c_str());
  std::fflush(stdout);
  return digest;
}

void App::PollEvents(bool& quit) {
  SDL_Event e;
  if (window_) {
    // Window points to pixels, then through the viewport the picture was drawn with.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    sdlInput_->SetWindowGeometry(ww, wh, viewport());
  }
  while (SDL_PollEvent(&e)) {
    // Keys, buttons, touches and focus go to the game's input; the rest is the application's.
    sdlInput_->Handle(e, input_);
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        prefs_->SaveIfChanged();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED)
          if (renderer_) renderer_->Resized();
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) prefs_->SaveIfChanged();
        break;
      default:
        break;
    }
  }
}

#ifdef __EMSCRIPTEN__
// In the browser a loop that never returns would freeze the page: the browser calls one frame per
// display refresh instead, and Run returns into it at once. On a screen much faster than the game's
// rate (120 Hz, 144 Hz) every other refresh is skipped, which keeps about the desktop's pace.
int App::Run() {
  emscripten_set_main_loop_arg(
      [](void* self) {
        App& app = *static_cast<App*>(self);
        static double last = 0;
        double now = emscripten_get_now() / 1000.0;
        double dt = last == 0 ? kFrame : now - last;
        if (dt < 0.6 / app.world_->targetFrameRate()) return;
        last = now;
        bool quit = false;
        app.PollEvents(quit);
        // A tab in the background gets no frames; coming back must not fling every timer forward.
        app.RunFrame(static_cast<float>(std::clamp(dt, 0.0, 0.1)));
        if (quit || app.device_.quitRequested()) {
          app.prefs_->SaveIfChanged();
          emscripten_cancel_main_loop();
          EM_ASM({
            if (Module.valdorraQuit) Module.valdorraQuit();
          });
        }
      },
      this, 0, false);
  return 0;
}
#else
int App::Run() {
  if (options_.headless && options_.realTime) EnsureOffscreen();
  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  int frames = 0;
  bool quit = false;
  while (!quit && !device_.quitRequested()) {
    Uint64 start = SDL_GetPerformanceCounter();
    float dt = kFrame;
    if (!options_.headless || options_.realTime) {
      dt = static_cast<float>(static_cast<double>(start - last) / static_cast<double>(freq));
      // A stall (a window drag, a breakpoint) must not fling every timer forward at once.
      dt = std::clamp(dt, 0.0f, 0.1f);
      if (frames == 0) dt = kFrame;
    }
    last = start;
    if (sdlVideo_) PollEvents(quit);
    RunFrame(dt);
    ++frames;
    if (options_.maxFrames > 0 && frames >= options_.maxFrames) break;
    if (!options_.headless || options_.realTime) {
      // Sleep out the rest of the 1/60 s: the frame rate is fixed, not tied to the display.
      double used = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
      double left = 1.0 / world_->targetFrameRate() - used;
      if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
  }
  prefs_->SaveIfChanged();
  return 0;
}
#endif

}  // namespace eng
