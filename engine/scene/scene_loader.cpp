/*
 * Turns scene and template JSON into a tree of objects in two passes. Build makes the objects and
 * components and queues one Pending per component entry or override; Finish then reads those
 * entries in order, when the whole tree stands and a reference can reach an object written later
 * in the file. Mistakes collect in errors_ so that one run reports many of them, and a single one
 * makes BuildScene or BuildTemplate print the list and return null. Parsed files stay in cache_,
 * and the queue points into them. Prefetch walks the same files without building, to have their
 * pictures decoded early.
 */
#include "scene/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

#include "platform/resources.h"
#include "platform/sprite.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "scene/settings.h"
#include "scene/world.h"

namespace eng {

using json = nlohmann::json;

// One component entry waiting for Finish. The component belongs to its object and config points
// into a cached document, so both the tree and the cache entry must stay in place until the queue
// has been read.
struct SceneLoader::Pending {
  Component* component;
  const json* config;
  const ClassInfo* info;
  Object* scope;  // root of the template (or scene) the entry was written in
  std::string file;
  std::string pointer;
  bool isOverride = false;
};

namespace {

// The keys Build accepts in an object's entry; others are reported. A "comment" passes the check
// and is otherwise unused.
const std::vector<std::string> kObjectKeys = {"name",       "shown",    "pos",      "scale",    "size",
                                              "components", "children", "template", "override", "comment"};
// Must match what ApplyPlacement reads: Override skips these keys, and takes any other key for the
// name of a component class.
const std::vector<std::string> kPlacementKeys = {"shown", "pos", "scale", "size"};

bool Contains(const std::vector<std::string>& list, std::string_view s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// An empty side adds no slash, so a top-level object's path is "Canvas" and not "/Canvas".
std::string JoinPath(const std::string& parent, std::string_view name) {
  if (parent.empty()) return std::string(name);
  if (name.empty()) return parent;
  return parent + "/" + std::string(name);
}

// The object's path as the scene names it ("Canvas/Setting/Window"), or from a template's root for a
// template built on its own.
std::string NamePath(const Object* o) {
  std::string path;
  // Built from the leaf upwards. BuildScene gives its root an empty name, which is left out here.
  for (; o; o = o->parent())
    if (!o->name().empty()) path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

// The placement keys of an object (or of an override); `fail` gets each mistake with its key.
void ApplyPlacement(Object& o, const json& node, const std::function<void(const char*, std::string)>& fail) {
  // An absent key leaves the object as it is, and so does a wrong value, since each setter runs
  // only after its check. That lets the same code lay an including entry or an override over a
  // finished template.
  if (node.contains("shown")) {
    if (!node["shown"].is_boolean())
      fail("shown", "'shown' expects true or false");
    else
      o.SetActive(node["shown"].get<bool>());
  }
  if (node.contains("pos")) {
    // The copy starts from the current position, so a part that JsonFloats does not write keeps
    // its value. Passing &p.x with a count of 3 relies on x, y and z lying next to each other.
    Vec3 p = o.localPosition();
    if (!JsonFloats(node["pos"], &p.x, 3))
      fail("pos", "'pos' expects [x, y] or [x, y, z]");
    else
      o.SetLocalPosition(p);
  }
  if (node.contains("scale")) {
    Vec3 s = o.localScale();
    bool ok = true;
    // A single number scales all three axes alike: 2 gives (2, 2, 2).
    if (node["scale"].is_number()) {
      float v = node["scale"].get<float>();
      s = {v, v, v};
    } else {
      ok = JsonFloats(node["scale"], &s.x, 3);
    }
    if (!ok)
      fail("scale", "'scale' expects a number or [x, y]");
    else
      o.SetLocalScale(s);
  }
  if (node.contains("size")) {
    Vec2 sz = o.size();
    if (!JsonFloats(node["size"], &sz.x, 2))
      fail("size", "'size' expects [w, h]");
    else
      o.SetSize(sz);
  }
}

}  // namespace

// Records a mistake and returns, so the caller decides whether to go on. With all parts present
// the text reads "Scenes/Menu.json:12 Canvas/Window (Image): message". The line number needs the
// file in cache_ and a pointer that LineOf can place; the type is shown only along with an object
// path.
void SceneLoader::Error(const std::string& file, std::string_view pointer, std::string_view objectPath,
                        std::string_view type, const std::string& message) {
  std::string line = file;
  if (auto it = cache_.find(file); it != cache_.end())
    if (int n = it->second.lines.LineOf(pointer); n > 0) line += ":" + std::to_string(n);
  if (!objectPath.empty()) {
    line += " ";
    line += objectPath;
    if (!type.empty()) line += " (" + std::string(type) + ")";
  }
  line += ": " + message;
  errors_.push_back(std::move(line));
}

void SceneLoader::PrintErrors() const {
  for (auto& e : errors_) std::fprintf(stderr, "valdorra: %s\n", e.c_str());
}

namespace {
// The line of the first number outside strings that does not fit a double ("1e400"), or 0.
long LineOfHugeNumber(const std::string& text) {
  long line = 1;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\n') ++line;
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (ch == '\\')
        ++i;
      else if (ch == '"')
        inString = false;
      continue;
    }
    if (ch == '"') {
      inString = true;
    } else if (ch == '-' || (ch >= '0' && ch <= '9')) {
      char* end = nullptr;
      // strtod gives infinity for a number too large for a double, which is the sign looked for
      // here.
      double v = std::strtod(text.c_str() + i, &end);
      if (!std::isfinite(v)) return line;
      // Steps to the last character of the number, as the loop adds one more; otherwise the digits
      // of an exponent would be read again as numbers of their own. A lone '-' moves nothing.
      if (end > text.c_str() + i) i = static_cast<std::size_t>(end - text.c_str()) - 1;
    }
  }
  return 0;
}
}  // namespace

// Returns the parsed file, or null when it is missing or malformed. reportMissing governs only the
// "file not found" message; a syntax error goes to errors_ either way. Build keeps references into
// one document while it reads the templates inside it, so cache_ must not move its entries when it
// grows.
const SceneLoader::File* SceneLoader::Read(const std::string& resourcePath, bool reportMissing) {
  const std::string file = resourcePath + ".json";
  if (auto it = cache_.find(file); it != cache_.end()) return &it->second;
  // A loader without a world reads through resources_, which must then be set.
  auto text = (world_ ? world_->resources() : *resources_).ReadText(resourcePath, ".json");
  if (!text) {
    if (reportMissing) errors_.push_back(file + ": file not found");
    return nullptr;
  }
  // The last two arguments turn exceptions off and let the file contain comments.
  json parsed = json::parse(*text, nullptr, false, true);
  if (parsed.is_discarded()) {
    // Parse again with exceptions to get the place of the mistake.
    try {
      json again = json::parse(*text, nullptr, true, true);
      (void)again;
    } catch (const json::parse_error& e) {
      // byte counts from 1, so byte - 1 characters come before the mistake, and the line is one
      // more than the newlines among them. With byte 12 and newlines at offsets 3 and 8, the first
      // 11 characters hold two newlines and the line is 3.
      std::size_t upTo = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text->size());
      long line = 1 + std::count(text->begin(), text->begin() + static_cast<long>(upTo), '\n');
      errors_.push_back(file + ":" + std::to_string(line) + ": " + e.what());
      return nullptr;
    } catch (const json::exception& e) {
      // A number beyond a double's range is the one mistake the parser reports without a place.
      long line = LineOfHugeNumber(*text);
      errors_.push_back(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + e.what());
      return nullptr;
    }
    errors_.push_back(file + ": not valid JSON");
    return nullptr;
  }
  // Only a file that parsed gets an entry, so a broken one is read and reported afresh the next
  // time it is asked for.
  File& f = cache_[file];
  f.doc = std::move(parsed);
  f.lines = JsonLines(*text);
  return &f;
}

std::vector<std::string> SceneLoader::PictureFiles(const std::string& name, Resources& resources,
                                                   std::vector<std::string>* hidden, std::vector<std::string>* absent) {
  // Every picture the scene and its templates name; with `hidden`, those under an object the file
  // hides ("shown": false, a panel) go there instead, to be decoded behind the ones shown at once.
  std::vector<std::string> files;
  std::set<std::string> seen;
  auto add = [&](const std::string& path, bool underHidden) {
    // Pictures are told apart by the sprite's file and not by its path, so sprites cut from one
    // file ask for a single decode. A path with no sprite goes into absent once, if the caller
    // wants that list.
    const Sprite* s = resources.LoadSprite(path);
    if (!s && absent && std::find(absent->begin(), absent->end(), path) == absent->end()) absent->push_back(path);
    if (!s || !seen.insert(s->file).second) return;
    (underHidden && hidden ? *hidden : files).push_back(s->file);
  };
  // underHidden is passed by value, so hiding an object covers everything below it but not its
  // siblings. A "shown": true further down does not lift it.
  std::function<void(const json&, bool)> collect = [&](const json& j, bool underHidden) {
    if (j.is_object()) {
      if (auto shown = j.find("shown"); shown != j.end() && shown->is_boolean() && !shown->get<bool>())
        underHidden = true;
      for (auto& [k, v] : j.items()) {
        if (k == "sprite" && v.is_string()) {
          add(v.get<std::string>(), underHidden);
        } else if (k == "template" && v.is_string()) {
          // A template's pictures count as hidden when the entry that includes it is. One that
          // cannot be read is passed over here.
          if (const File* t = Read(v.get<std::string>(), false)) collect(t->doc, underHidden);
        } else {
          collect(v, underHidden);
        }
      }
    } else if (j.is_array()) {
      for (const json& e : j) collect(e, underHidden);
      // An animator's sprite keys: [time, "path"].
      if (j.size() == 2 && j[0].is_number() && j[1].is_string()) add(j[1].get<std::string>(), underHidden);
    }
  };
  if (const File* doc = Read("Scenes/" + name, false)) collect(doc->doc, false);
  // A picture both shown and hidden somewhere is shown.
  if (hidden)
    std::erase_if(*hidden,
                  [&](const std::string& f) { return std::find(files.begin(), files.end(), f) != files.end(); });
  return files;
}

std::shared_ptr<PictureTicket> SceneLoader::Prefetch(const std::string& name, std::vector<std::string>* absent) {
  // Decoded on the resources' workers while the old scene plays on: what shows at once first (the
  // switch waits for it), then what the scene's hidden panels show.
  Resources& resources = world_->resources();
  std::vector<std::string> hidden;
  std::vector<std::string> shown = PictureFiles(name, resources, &hidden, absent);
  auto ticket = resources.DecodeInBackground(shown);
  // Asked for second, and without keeping the result, so the returned ticket is that of the
  // pictures shown at once. The list has to be handed over before the next line moves it into the
  // ticket.
  resources.DecodeInBackground(hidden, false);
  ticket->later = std::move(hidden);
  return ticket;
}

// Builds one object with its subtree. A null scope marks the root of a template, which then
// becomes the scope for what is written below it; nameAs gives that root the name chosen by the
// including entry. A null return leaves nothing of this entry in pending, which matters because
// the caller then drops the object.
std::unique_ptr<Object> SceneLoader::Build(const json& node, const std::string& file, const std::string& pointer,
                                           std::vector<Pending>& pending, Object* scope, int depth,
                                           const std::string& parentPath, const std::string* nameAs) {
  // Only a template include raises depth, so children may nest freely within a file. A template
  // that includes itself ends here with an error instead of recursing without end.
  if (depth > 32) {
    Error(file, pointer, parentPath, "", "templates include each other too deeply");
    return nullptr;
  }
  if (!node.is_object()) {
    Error(file, pointer, parentPath, "", "an object must be a JSON object");
    return nullptr;
  }
  if (!node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty()) {
    Error(file, pointer, parentPath, "", "every object needs a \"name\"");
    return nullptr;
  }
  const std::string ownName = node["name"].get<std::string>();
  // The including entry's name is used for paths and messages, while ownName is still checked
  // because it is the one written in this file.
  const std::string name = nameAs ? *nameAs : ownName;
  const std::string path = JoinPath(parentPath, name);
  // From here on many mistakes are reported without stopping, so that the rest of the entry is
  // checked in the same run.
  for (auto& [k, _] : node.items())
    if (!Contains(kObjectKeys, k))
      Error(file, PointerJoin(pointer, k), path, "", "unknown key '" + k + "'" + DidYouMean(k, kObjectKeys));
  if (ownName.find('/') != std::string::npos)
    Error(file, PointerJoin(pointer, "name"), path, "", "a name cannot contain '/'");
  if (node.contains("override") && !node.contains("template"))
    Error(file, PointerJoin(pointer, "override"), path, "", "'override' goes with a \"template\"");

  std::unique_ptr<Object> obj;
  if (node.contains("template")) {
    const std::string templatePointer = PointerJoin(pointer, "template");
    if (!node["template"].is_string()) {
      Error(file, templatePointer, path, "", "'template' expects a resource path");
      return nullptr;
    }
    const std::string templatePath = node["template"].get<std::string>();
    const std::string templateFile = templatePath + ".json";
    // A missing file is not reported by Read, so that the message below can point at the entry
    // naming it. If the file exists and Read still gave null, its syntax error is already in
    // errors_.
    const File* t = Read(templatePath, false);
    if (!t) {
      if (!world_->resources().Exists(templatePath, ".json"))
        Error(file, templatePointer, path, "", "no template '" + templatePath + "' (" + templateFile + " not found)");
      return nullptr;
    }
    if (!t->doc.is_object() || !t->doc.contains("object")) {
      Error(templateFile, "", "", "", "a template holds one \"object\"");
      return nullptr;
    }
    for (auto& [k, _] : t->doc.items())
      if (k != "object" && k != "comment")
        Error(templateFile, PointerJoin("", k), "", "", "unknown key '" + k + "' of a template");
    // The template's own references are relative to its root, whatever scene includes it.
    obj = Build(t->doc["object"], templateFile, "/object", pending, nullptr, depth + 1, parentPath, &name);
    if (!obj) return nullptr;
    obj->SetName(name);
    // The override is written in the including file, so its references start from that file's
    // scope and not from the template's root. It runs before this entry's own components and
    // children are added, so it reaches only what the template holds.
    if (node.contains("override"))
      Override(*obj, node["override"], file, PointerJoin(pointer, "override"), path, scope ? scope : obj.get(),
               pending);
  } else {
    obj = std::make_unique<Object>(*world_, name);
  }
  Object* self = obj.get();
  Object* childScope = scope ? scope : self;
  // Applied after the template and its override, so the including entry has the last word: a
  // template at [0, 0] included with "pos": [5, 5] ends at [5, 5].
  ApplyPlacement(*self, node, [&](const char* key, std::string message) {
    Error(file, PointerJoin(pointer, key), path, "", message);
  });

  if (node.contains("components")) {
    const json& comps = node["components"];
    const std::string listPointer = PointerJoin(pointer, "components");
    if (!comps.is_array())
      Error(file, listPointer, path, "", "'components' must be a list");
    else
      for (std::size_t i = 0; i < comps.size(); ++i) {
        const std::string cp = PointerJoin(listPointer, i);
        const json& cj = comps[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
          Error(file, cp, path, "", "a component needs a \"type\"");
          continue;
        }
        const std::string type = cj["type"].get<std::string>();
        const ClassInfo* info = world_->registry().Find(type);
        if (!info) {
          Error(file, PointerJoin(cp, "type"), path, "", "unknown component type '" + type + "'");
          continue;
        }
        // The object takes ownership, and the raw pointer goes into the queue. Components listed
        // beside a "template" come on top of those the template brought.
        Component* c = self->AddComponent(info->create(), info->type, info);
        pending.push_back({c, &cj, info, childScope, file, cp});
      }
  }
  if (node.contains("children")) {
    const json& kids = node["children"];
    const std::string listPointer = PointerJoin(pointer, "children");
    if (!kids.is_array()) {
      Error(file, listPointer, path, "", "'children' must be a list");
    } else {
      // Starts with the children a template has already brought, so that an added child cannot
      // quietly share a name with one of them.
      std::set<std::string> names;
      for (const auto& existing : self->children()) names.insert(existing->name());
      for (std::size_t i = 0; i < kids.size(); ++i) {
        const std::string kp = PointerJoin(listPointer, i);
        auto child = Build(kids[i], file, kp, pending, childScope, depth, path, nullptr);
        if (!child) continue;
        // Paths name one object each; a second of the same name could never be reached.
        if (!names.insert(child->name()).second)
          Error(file, kp, JoinPath(path, child->name()), "", "another object under '" + name + "' has this name");
        // Added even after a name clash, because pending already points at the child's components
        // and they must live until Finish has run.
        self->AddChild(std::move(child));
      }
    }
  }
  return obj;
}

// Changes parts of an included template. Each outer key is a path inside it; under that, a key is
// either a placement key, applied at once, or a component class, whose settings are queued for
// Finish.
void SceneLoader::Override(Object& included, const json& overrides, const std::string& file, const std::string& pointer,
                           const std::string& path, Object* scope, std::vector<Pending>& pending) {
  if (!overrides.is_object()) {
    Error(file, pointer, path, "", "'override' expects {\"path/in/template\": {…}, …}");
    return;
  }
  for (auto& [childPath, o] : overrides.items()) {
    const std::string at = PointerJoin(pointer, childPath);
    Object* target = included.Find(childPath);
    if (!target) {
      Error(file, at, path, "", "the template has no '" + childPath + "'");
      continue;
    }
    // An empty path or "." means the template's root. For a template at "Canvas/Window", the key
    // "Title/Icon" is reported as "Canvas/Window/Title/Icon".
    const std::string targetPath = childPath.empty() || childPath == "." ? path : JoinPath(path, childPath);
    if (!o.is_object()) {
      Error(file, at, targetPath, "", "an override is an object: {\"shown\": …, \"Image\": {…}}");
      continue;
    }
    for (auto& [key, settings] : o.items()) {
      if (Contains(kPlacementKeys, key)) continue;
      const std::string keyAt = PointerJoin(at, key);
      const ClassInfo* info = world_->registry().Find(key);
      // Suggestions for a misspelt key come from the placement keys and the classes this object
      // really has.
      std::vector<std::string> candidates = kPlacementKeys;
      for (auto& c : target->components()) candidates.emplace_back(c->className());
      if (!info) {
        Error(file, keyAt, targetPath, "", "unknown override key '" + key + "'" + DidYouMean(key, candidates));
        continue;
      }
      Component* component = nullptr;
      // Exactly one component must match, since the key names a class and could not say which of
      // two is meant. The match is on the class itself; a family name does not count.
      int count = 0;
      for (auto& c : target->components())
        if (c->classInfo() == info) {
          component = c.get();
          ++count;
        }
      if (count != 1) {
        Error(file, keyAt, targetPath, "",
              count == 0 ? "the object has no " + key + " to override" : "the object has more than one " + key);
        continue;
      }
      if (!settings.is_object()) {
        Error(file, keyAt, targetPath, key, "the override of a component is an object of its settings");
        continue;
      }
      // Read after the template's own entry (pending is in order), by the same reader.
      pending.push_back({component, &settings, info, scope, file, keyAt, true});
    }
    ApplyPlacement(*target, o, [&](const char* key, std::string message) {
      Error(file, PointerJoin(at, key), targetPath, "", message);
    });
  }
}

// Reads the queued entries in order, so a setting given by an override lands after the template's
// own, and an outer override after an inner one. root is where absolute paths start: the new
// scene, or the running one for a template built on its own.
void SceneLoader::Finish(Object* root, std::vector<Pending>& pending) {
  for (auto& p : pending) {
    Object* scope = p.scope ? p.scope : root;
    Object* self = p.component->object();
    RefResolver r;
    // "/Canvas/Window" is looked up from root, "Window/Title" from the scope, and an empty path or
    // "." is the scope itself.
    r.find = [root, scope](std::string_view path) -> Object* {
      if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        return root->Find(path);
      }
      if (path.empty() || path == ".") return scope;
      return scope->Find(path);
    };
    // Finds a component by class or family name, first in the scope and then in the whole root. It
    // must be the only match in the tree searched: a template's single controller wins over others
    // elsewhere, while two equal candidates give null instead of an arbitrary pick.
    r.findComponent = [root, scope](std::string_view cls) -> Component* {
      auto unique = [&](Object* top) -> Component* {
        Component* found = nullptr;
        int n = 0;
        std::function<void(Object*)> walk = [&](Object* o) {
          for (auto& c : o->components())
            if (c->classInfo() && c->classInfo()->Answers(cls)) {
              found = c.get();
              ++n;
            }
          for (auto& k : o->children()) walk(k.get());
        };
        walk(top);
        return n == 1 ? found : nullptr;
      };
      if (Component* c = unique(scope)) return c;
      return unique(root);
    };
    // An engine component's own references (a slider's fill, a list's content) are paths from its
    // object; handler names are found as for fields.
    RefResolver own = r;
    own.find = [root, self](std::string_view path) -> Object* {
      if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        return root->Find(path);
      }
      if (path.empty() || path == ".") return self;
      return self->Find(path);
    };

    SettingsLog log;
    Settings s(log, *p.config, p.pointer, own, world_->resources(), p.isOverride);
    // Asking for "type" makes it a known key, so CheckUnknownKeys does not refuse it. An override
    // has its class as the key and needs no "type" inside.
    if (!p.isOverride) s.Has("type");
    // A value of the wrong JSON type deep in a component's settings throws from the JSON library;
    // it is one more mistake of the file, reported at its place, never a crash.
    try {
      if (const json* fields = s.Find("fields")) {
        if (!fields->is_object()) {
          s.Error("fields", "'fields' must be an object");
        } else {
          std::vector<std::string> names;
          for (const FieldInfo& f : p.info->fields) names.push_back(f.name);
          for (auto& [fname, value] : fields->items()) {
            const std::string at = PointerJoin(s.PointerOf("fields"), fname);
            const FieldInfo* f = p.info->FindField(fname);
            if (!f) {
              s.ErrorAt(at, p.info->name + " has no field '" + fname + "'" + DidYouMean(fname, names));
              continue;
            }
            // Fields resolve through r, from the scope, whereas the component's own settings in s
            // resolve from its object.
            std::string err = f->bind(*p.component, value, r);
            if (!err.empty()) s.ErrorAt(at, "field '" + fname + "': " + err);
          }
        }
      }
      if (p.info->configure) p.info->configure(*p.component, s);
    } catch (const json::exception& e) {
      s.Error(e.what());
    }
    // Has to come after the fields and configure, because a key counts as known once it has been
    // asked for.
    log.CheckUnknownKeys();
    for (const auto& m : log.mistakes()) Error(p.file, m.pointer, NamePath(self), p.info->name, m.message);
  }
}

// Builds the whole scene, or prints what is wrong and returns null. The unnamed root is also the
// scope of the entries written in the scene file, so their relative paths start at the top-level
// objects.
std::unique_ptr<Object> SceneLoader::BuildScene(const std::string& name) {
  errors_.clear();
  const std::string path = "Scenes/" + name;
  const std::string file = path + ".json";
  const File* doc = Read(path, true);
  if (!doc) {
    PrintErrors();
    return nullptr;
  }
  auto root = std::make_unique<Object>(*world_, "");
  std::vector<Pending> pending;
  if (!doc->doc.is_object() || !doc->doc.contains("objects") || !doc->doc["objects"].is_array()) {
    Error(file, "", "", "", "a scene holds a list \"objects\"");
  } else {
    for (auto& [k, _] : doc->doc.items())
      if (k != "objects" && k != "comment")
        Error(file, PointerJoin("", k), "", "", "unknown key '" + k + "' of a scene");
    const json& objs = doc->doc["objects"];
    std::set<std::string> names;
    for (std::size_t i = 0; i < objs.size(); ++i) {
      const std::string at = PointerJoin("/objects", i);
      auto o = Build(objs[i], file, at, pending, root.get(), 0, "", nullptr);
      if (!o) continue;
      if (!names.insert(o->name()).second) Error(file, at, o->name(), "", "another object of the scene has this name");
      root->AddChild(std::move(o));
    }
  }
  // Runs even when Build has already found mistakes, so that those in settings and fields show up
  // in the same report. The tree is thrown away afterwards if there are any.
  Finish(root.get(), pending);
  if (!errors_.empty()) {
    PrintErrors();
    return nullptr;
  }
  return root;
}

// Builds a template by itself, with its own root as the scope for relative paths. The object is
// returned unattached, and the caller owns it.
std::unique_ptr<Object> SceneLoader::BuildTemplate(const std::string& path) {
  errors_.clear();
  const File* doc = Read(path, true);
  if (!doc || !doc->doc.is_object() || !doc->doc.contains("object")) {
    // With no document, Read has already recorded the reason.
    if (doc) Error(path + ".json", "", "", "", "a template holds one \"object\"");
    PrintErrors();
    return nullptr;
  }
  for (auto& [k, _] : doc->doc.items())
    if (k != "object" && k != "comment")
      Error(path + ".json", PointerJoin("", k), "", "", "unknown key '" + k + "' of a template");
  std::vector<Pending> pending;
  auto obj = Build(doc->doc["object"], path + ".json", "/object", pending, nullptr, 0, "", nullptr);
  if (!obj) {
    PrintErrors();
    return nullptr;
  }
  // Made while a scene runs: absolute paths and handler names reach that scene.
  Finish(&world_->sceneRoot(), pending);
  if (!errors_.empty()) {
    PrintErrors();
    return nullptr;
  }
  return obj;
}

}  // namespace eng
