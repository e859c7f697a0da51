// Builds scenes and templates from their JSON files in assets/Scenes and assets/Prefab.
//
// A scene file holds {"objects": [...]}, a template {"object": {...}}. An object is
//   {"name": "Window", "shown": true, "pos": [x, y], "scale": s or [x, y], "size": [w, h],
//    "components": [{"type": "Image", "sprite": "Img_UI/Window"}, {"type": "Part1Controller",
//                    "fields": {"GO_Panel": "../Panel"}}],
//    "children": [...]}
// or an included template: {"name": "Setting", "template": "Prefab/Panel_Setting", "shown": false,
//    "override": {"Window/Close": {"shown": false, "Image": {"sprite": "Img_UI/CloseRed"}}}}.
// An override sets the placement of an object inside the template and, under a component's class
// name, that component's settings (and a controller's "fields"), read after the template's own.
//
// Controller fields are paths from the enclosing template's root (or the scene's); an engine
// component's own references (a slider's "fill", a list's "content", a button's "graphic", an event's
// "target") are paths from its own object; "/path" is always from the scene root and ".." goes up.
//
// Nothing a file says may go unread: an unknown key of an object, of a component's settings (each
// component accepts exactly what its reader reads, scene/settings.h), of an override, a path to
// nothing, a picture that does not exist, a handler or field the class does not have — each is
// reported with the file, the line, the object's path and the component:
//   Scenes/02.Menu.json:57 Canvas/Panel/Close (Image): unknown setting 'sprit' (did you mean 'sprite'?)
// and the scene is not built.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "scene/json_lines.h"

namespace eng {

class Object;
class World;
class Resources;
struct PictureTicket;

class SceneLoader {
 public:
  // `resources` serves the files before the world exists (the first scene's pictures, decoded while
  // the window opens); afterwards the world's are used.
  explicit SceneLoader(World*& world, Resources* resources = nullptr) : world_(world), resources_(resources) {}

  std::unique_ptr<Object> BuildScene(const std::string& name);
  std::unique_ptr<Object> BuildTemplate(const std::string& path);
  // Starts decoding the pictures a scene names ahead of its switch (scene files are parsed once and
  // kept): the ticket tells when those shown at once are ready; the hidden ones follow behind. The
  // pictures it names that are not there go to `absent` (in the browser: still downloading).
  std::shared_ptr<PictureTicket> Prefetch(const std::string& name, std::vector<std::string>* absent = nullptr);
  // The picture files a scene's file and its templates name; those only under hidden objects go to
  // `hidden` when it is given, else they are listed too; the resource paths of those not found go to
  // `absent` when it is given.
  std::vector<std::string> PictureFiles(const std::string& name, Resources& resources,
                                        std::vector<std::string>* hidden = nullptr,
                                        std::vector<std::string>* absent = nullptr);
  // Mistakes of the last build, one line each:
  // "FILE[:LINE][ OBJECT/PATH[ (Component)]]: message".
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  struct Pending;
  struct File {
    nlohmann::json doc;
    JsonLines lines;
  };
  // The parsed file "PATH.json", or null: a parse error is reported here, a missing file only when
  // `reportMissing`.
  const File* Read(const std::string& resourcePath, bool reportMissing);
  std::unique_ptr<Object> Build(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                                std::vector<Pending>& pending, Object* scope, int depth, const std::string& parentPath,
                                const std::string* nameAs);
  void Override(Object& included, const nlohmann::json& overrides, const std::string& file, const std::string& pointer,
                const std::string& path, Object* scope, std::vector<Pending>& pending);
  // `root` is what "/path" and the handler fallback search: the scene being built, or, for a template
  // made while a scene runs, that scene.
  void Finish(Object* root, std::vector<Pending>& pending);
  void Error(const std::string& file, std::string_view pointer, std::string_view objectPath, std::string_view type,
             const std::string& message);
  void PrintErrors() const;

  World*& world_;
  Resources* resources_;
  std::map<std::string, File, std::less<>> cache_;  // by file name, "Scenes/02.Menu.json"
  std::vector<std::string> errors_;
};

}  // namespace eng
