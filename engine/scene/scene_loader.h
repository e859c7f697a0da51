// Builds scenes and templates from their JSON files in assets/Scenes and assets/Prefab.
//
// A scene file holds {"objects": [...]}, a template {"object": {...}}. An object is
//   {"name": "Window", "shown": true, "pos": [x, y], "scale": s or [x, y], "size": [w, h],
//    "components": [{"type": "Image", "sprite": "Img_UI/Window"}, {"type": "Part1Controller",
//                    "fields": {"GO_Panel": "../Panel"}}],
//    "children": [...]}
// or an included template: {"name": "Setting", "template": "Prefab/Panel_Setting", "shown": false,
//    "override": {"Window/Close": {"shown": false}}}.
// Controller fields are paths from the enclosing template's root (or the scene's); an engine
// component's own references (a slider's "fill", a list's "content", a button's "graphic", an event's
// "target") are paths from its own object; "/path" is always from the scene root and ".." goes up. Mistakes are
// reported with the file and the place in it, and the scene is not built.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

class Object;
class World;

class SceneLoader {
 public:
  explicit SceneLoader(World*& world) : world_(world) {}

  std::unique_ptr<Object> BuildScene(const std::string& name);
  std::unique_ptr<Object> BuildTemplate(const std::string& path);
  // Reads and parses a scene file ahead of time (background loads).
  void Prefetch(const std::string& name);
  // Errors of the last build, one line each ("Scenes/02.Menu.json /objects/3/name: ...").
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  struct Pending;
  const nlohmann::json* Read(const std::string& resourcePath);
  std::unique_ptr<Object> Build(const nlohmann::json& node, const std::string& file, const std::string& where,
                                std::vector<Pending>& pending, Object* scope, int depth);
  // `root` is what "/path" and the handler fallback search: the scene being built, or, for a template
  // made while a scene runs, that scene.
  bool Finish(Object* root, std::vector<Pending>& pending);
  void Error(const std::string& file, const std::string& where, const std::string& message);

  World*& world_;
  std::map<std::string, nlohmann::json> cache_;
  std::vector<std::string> errors_;
};

}  // namespace eng
