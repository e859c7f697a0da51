// Fuzzes the scene and template loader (engine/scene/scene_loader.h) with the real registry (every
// class the game registers, their fields and handlers) and the real assets: any file must build or be
// refused with messages, never crash.
//
// The input is one JSON file, built as a scene ("Scenes/Fuzz") and as a template ("Prefab/Fuzz"), each
// time by a fresh loader (a loader keeps the files it read). It may include the game's own templates
// and itself. The loader reads through the game's resources, so the harness gives them a folder of its
// own: links to every built asset, plus the fuzzed file in Scenes/ and Prefab/. Nothing of the loader
// is changed for this.
//
// The built assets: $VALDORRA_FUZZ_ASSETS, else those of the normal build next to this one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz_game.h"
#include "scene/object.h"
#include "scene/scene_loader.h"

namespace {

namespace fs = std::filesystem;

eng::App* app = nullptr;  // fuzz::StartGame's
fs::path overlay;

// A folder that reads as the built assets, with Scenes/ and Prefab/ of its own to add the fuzzed file.
void MakeOverlay(const fs::path& assets) {
  fs::create_directories(overlay);
  for (const auto& entry : fs::directory_iterator(assets)) {
    std::string name = entry.path().filename().string();
    if (name == "Scenes" || name == "Prefab") {
      fs::create_directories(overlay / name);
      for (const auto& file : fs::directory_iterator(entry.path()))
        fs::create_symlink(fs::absolute(file.path()), overlay / name / file.path().filename());
    } else {
      fs::create_symlink(fs::absolute(entry.path()), overlay / name);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string assets = fuzz::BuiltAssets();
  std::error_code ec;
  if (!fs::is_directory(fs::path(assets) / "Scenes", ec) || !fs::is_directory(fs::path(assets) / "Prefab", ec)) {
    std::fprintf(stderr, "scene_fuzzer: no built assets in '%s' (VALDORRA_FUZZ_ASSETS)\n", assets.c_str());
    std::exit(1);
  }
  overlay = fuzz::ScratchFolder("valdorra-scene-fuzz");
  fs::remove_all(overlay, ec);
  MakeOverlay(assets);
  eng::AppOptions o;
  o.assetDir = overlay.string();
  o.dataDir = (overlay / "data").string();
  app = fuzz::StartGame("scene_fuzzer", o, overlay).get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* file : {"Scenes/Fuzz.json", "Prefab/Fuzz.json"})
    std::ofstream(overlay / file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  eng::World* world = &app->world();
  {
    eng::SceneLoader loader(world);
    std::unique_ptr<eng::Object> scene = loader.BuildScene("Fuzz");
    if (!scene && loader.errors().empty()) std::abort();  // refused without saying why
  }
  {
    eng::SceneLoader loader(world);
    std::unique_ptr<eng::Object> made = loader.BuildTemplate("Prefab/Fuzz");
    if (!made && loader.errors().empty()) std::abort();
  }
  return 0;
}
