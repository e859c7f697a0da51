#include "scene/scene_loader.h"

#include <cstdio>
#include <functional>
#include <set>

#include "platform/resources.h"
#include "platform/sprite.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "scene/world.h"

namespace eng {

using json = nlohmann::json;

struct SceneLoader::Pending {
  Component* component;
  const json* config;
  const ClassInfo* info;
  Object* scope;  // root of the template (or scene) the entry was written in
  std::string file;
  std::string where;
};

void SceneLoader::Error(const std::string& file, const std::string& where, const std::string& message) {
  errors_.push_back(file + " " + (where.empty() ? "/" : where) + ": " + message);
}

const json* SceneLoader::Read(const std::string& resourcePath) {
  auto it = cache_.find(resourcePath);
  if (it != cache_.end()) return &it->second;
  auto text = world_->resources().ReadText(resourcePath, ".json");
  if (!text) {
    Error(resourcePath + ".json", "", "file not found");
    return nullptr;
  }
  json parsed = json::parse(*text, nullptr, false, true);
  if (parsed.is_discarded()) {
    // Parse again with exceptions to get the position of the mistake.
    try {
      json again = json::parse(*text, nullptr, true, true);
      (void)again;
    } catch (const json::parse_error& e) {
      Error(resourcePath + ".json", "", e.what());
      return nullptr;
    }
    Error(resourcePath + ".json", "", "not valid JSON");
    return nullptr;
  }
  return &(cache_[resourcePath] = std::move(parsed));
}

void SceneLoader::Prefetch(const std::string& name) {
  // Every picture the scene and its templates name, decoded in the background while the old scene
  // plays on (its loading picture animates).
  std::vector<std::string> files;
  std::set<std::string> seen;
  std::function<void(const json&)> collect = [&](const json& j) {
    if (j.is_object()) {
      for (auto& [k, v] : j.items()) {
        if (k == "sprite" && v.is_string()) {
          if (const Sprite* s = world_->resources().LoadSprite(v.get<std::string>()); s && seen.insert(s->file).second)
            files.push_back(s->file);
        } else if (k == "template" && v.is_string()) {
          if (const json* t = Read(v.get<std::string>())) collect(*t);
        } else {
          collect(v);
        }
      }
    } else if (j.is_array()) {
      for (const json& e : j) collect(e);
      // An animator's sprite keys: [time, "path"].
      if (j.size() == 2 && j[0].is_number() && j[1].is_string())
        if (const Sprite* s = world_->resources().LoadSprite(j[1].get<std::string>()); s && seen.insert(s->file).second)
          files.push_back(s->file);
    }
  };
  if (const json* doc = Read("Scenes/" + name)) collect(*doc);
  world_->resources().DecodeInBackground(std::move(files));
}

namespace {
const std::set<std::string> kObjectKeys = {"name",       "shown",    "pos",      "scale",    "size",
                                           "components", "children", "template", "override", "comment"};

std::string ApplyPlacement(Object& o, const json& node) {
  if (node.contains("shown")) {
    if (!node["shown"].is_boolean()) return "'shown' expects true or false";
    o.SetActive(node["shown"].get<bool>());
  }
  if (node.contains("pos")) {
    Vec3 p = o.localPosition();
    if (!JsonFloats(node["pos"], &p.x, 3)) return "'pos' expects [x, y] or [x, y, z]";
    o.SetLocalPosition(p);
  }
  if (node.contains("scale")) {
    Vec3 s = o.localScale();
    if (node["scale"].is_number()) {
      float v = node["scale"].get<float>();
      s = {v, v, v};
    } else if (!JsonFloats(node["scale"], &s.x, 3)) {
      return "'scale' expects a number or [x, y]";
    }
    o.SetLocalScale(s);
  }
  if (node.contains("size")) {
    Vec2 sz = o.size();
    if (!JsonFloats(node["size"], &sz.x, 2)) return "'size' expects [w, h]";
    o.SetSize(sz);
  }
  return "";
}
}  // namespace

std::unique_ptr<Object> SceneLoader::Build(const json& node, const std::string& file, const std::string& where,
                                           std::vector<Pending>& pending, Object* scope, int depth) {
  if (depth > 32) {
    Error(file, where, "templates include each other too deeply");
    return nullptr;
  }
  if (!node.is_object()) {
    Error(file, where, "an object must be a JSON object");
    return nullptr;
  }
  for (auto& [k, _] : node.items())
    if (!kObjectKeys.count(k)) Error(file, where, "unknown key '" + k + "'");
  if (!node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty()) {
    Error(file, where, "every object needs a \"name\"");
    return nullptr;
  }
  std::string name = node["name"].get<std::string>();
  if (name.find('/') != std::string::npos) Error(file, where, "a name cannot contain '/'");

  std::unique_ptr<Object> obj;
  if (node.contains("template")) {
    if (!node["template"].is_string()) {
      Error(file, where, "'template' expects a resource path");
      return nullptr;
    }
    std::string path = node["template"].get<std::string>();
    const json* t = Read(path);
    if (!t) return nullptr;
    if (!t->contains("object")) {
      Error(path + ".json", "", "a template holds one \"object\"");
      return nullptr;
    }
    // The template's own references are relative to its root, whatever scene includes it.
    obj = Build((*t)["object"], path + ".json", "/object", pending, nullptr, depth + 1);
    if (!obj) return nullptr;
    obj->SetName(name);
    if (node.contains("override")) {
      for (auto& [childPath, o] : node["override"].items()) {
        Object* target = obj->Find(childPath);
        if (!target) {
          Error(file, where + "/override", "the template has no '" + childPath + "'");
          continue;
        }
        std::string err = ApplyPlacement(*target, o);
        if (!err.empty()) Error(file, where + "/override/" + childPath, err);
      }
    }
  } else {
    obj = std::make_unique<Object>(*world_, name);
  }
  Object* self = obj.get();
  Object* childScope = scope ? scope : self;
  std::string err = ApplyPlacement(*self, node);
  if (!err.empty()) Error(file, where, err);

  if (node.contains("components")) {
    const json& comps = node["components"];
    if (!comps.is_array())
      Error(file, where, "'components' must be a list");
    else
      for (std::size_t i = 0; i < comps.size(); ++i) {
        std::string cw = where + "/components/" + std::to_string(i);
        const json& cj = comps[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
          Error(file, cw, "a component needs a \"type\"");
          continue;
        }
        const ClassInfo* info = world_->registry().Find(cj["type"].get<std::string>());
        if (!info) {
          Error(file, cw, "unknown component type '" + cj["type"].get<std::string>() + "'");
          continue;
        }
        Component* c = self->AddComponent(info->create(), info->type, info);
        pending.push_back({c, &cj, info, childScope, file, cw});
      }
  }
  if (node.contains("children")) {
    const json& kids = node["children"];
    if (!kids.is_array())
      Error(file, where, "'children' must be a list");
    else
      for (std::size_t i = 0; i < kids.size(); ++i) {
        auto child = Build(kids[i], file, where + "/children/" + std::to_string(i), pending, childScope, depth);
        if (child) self->AddChild(std::move(child));
      }
  }
  if (!scope) {
    // The root of a template: its pending entries written without a scope get this root.
    for (auto& p : pending)
      if (p.scope == nullptr) p.scope = self;
  }
  return obj;
}

bool SceneLoader::Finish(Object* root, std::vector<Pending>& pending) {
  for (auto& p : pending) {
    Object* scope = p.scope ? p.scope : root;
    RefResolver r;
    r.find = [root, scope](std::string_view path) -> Object* {
      if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        return root->Find(path);
      }
      if (path.empty() || path == ".") return scope;
      return scope->Find(path);
    };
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
    // A value of the wrong JSON type deep in a component's settings throws from the JSON library;
    // it is one more mistake of the file, reported at its place, never a crash.
    auto bindOne = [&] {
      const json& cj = *p.config;
      if (cj.contains("fields")) {
        if (!cj["fields"].is_object()) {
          Error(p.file, p.where, "'fields' must be an object");
          return;
        }
        for (auto& [fname, value] : cj["fields"].items()) {
          const FieldInfo* f = p.info->FindField(fname);
          if (!f) {
            Error(p.file, p.where + "/fields", p.info->name + " has no field '" + fname + "'");
            continue;
          }
          std::string err = f->bind(*p.component, value, r);
          if (!err.empty()) Error(p.file, p.where + "/fields/" + fname, err);
        }
      }
      if (p.info->configure) {
        json settings = cj;
        settings.erase("type");
        settings.erase("fields");
        // An engine component's own references (a slider's fill, a list's content) are paths from its
        // object; handler names are found as for fields.
        RefResolver own = r;
        Object* self = p.component->object();
        own.find = [root, self](std::string_view path) -> Object* {
          if (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
            return root->Find(path);
          }
          if (path.empty() || path == ".") return self;
          return self->Find(path);
        };
        std::string err = p.info->configure(*p.component, settings, own);
        if (!err.empty()) Error(p.file, p.where, err);
      }
    };
    try {
      bindOne();
    } catch (const json::exception& e) {
      Error(p.file, p.where, e.what());
    }
  }
  return true;
}

std::unique_ptr<Object> SceneLoader::BuildScene(const std::string& name) {
  errors_.clear();
  const std::string path = "Scenes/" + name;
  const json* doc = Read(path);
  if (!doc) {
    for (auto& e : errors_) std::fprintf(stderr, "valdorra: %s\n", e.c_str());
    return nullptr;
  }
  auto root = std::make_unique<Object>(*world_, "");
  std::vector<Pending> pending;
  if (!doc->contains("objects") || !(*doc)["objects"].is_array()) {
    Error(path + ".json", "", "a scene holds a list \"objects\"");
  } else {
    const json& objs = (*doc)["objects"];
    for (std::size_t i = 0; i < objs.size(); ++i) {
      auto o = Build(objs[i], path + ".json", "/objects/" + std::to_string(i), pending, root.get(), 0);
      if (o) root->AddChild(std::move(o));
    }
  }
  for (auto& p : pending)
    if (p.scope == nullptr) p.scope = root.get();
  Finish(root.get(), pending);
  if (!errors_.empty()) {
    for (auto& e : errors_) std::fprintf(stderr, "valdorra: %s\n", e.c_str());
    return nullptr;
  }
  return root;
}

std::unique_ptr<Object> SceneLoader::BuildTemplate(const std::string& path) {
  errors_.clear();
  const json* doc = Read(path);
  if (!doc || !doc->contains("object")) {
    if (doc) Error(path + ".json", "", "a template holds one \"object\"");
    for (auto& e : errors_) std::fprintf(stderr, "valdorra: %s\n", e.c_str());
    return nullptr;
  }
  std::vector<Pending> pending;
  auto obj = Build((*doc)["object"], path + ".json", "/object", pending, nullptr, 0);
  if (!obj) {
    for (auto& e : errors_) std::fprintf(stderr, "valdorra: %s\n", e.c_str());
    return nullptr;
  }
  // Made while a scene runs: absolute paths and handler names reach that scene.
  Finish(&world_->sceneRoot(), pending);
  if (!errors_.empty()) {
    for (auto& e : errors_) std::fprintf(stderr, "valdorra: %s\n", e.c_str());
    return nullptr;
  }
  return obj;
}

}  // namespace eng
