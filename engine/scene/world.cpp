#include "scene/world.h"

#include <algorithm>

#include "core/diag.h"
#include "platform/resources.h"
#include "scene/registry.h"
#include "scene/scene_loader.h"

namespace eng {

World::World(Services services, SceneLoader* loader)
    : services_(services),
      loader_(loader),
      sequences_(clock_, random_),
      tweens_(visualRandom_),
      sceneRoot_(std::make_unique<Object>(*this, "")),
      persistentRoot_(std::make_unique<Object>(*this, "")) {
  sceneRoot_->live_ = true;
  persistentRoot_->live_ = true;
}

World::~World() {
  // Tear down like a scene change, so components see OnDisable/OnDestroy and drop their references.
  DestroyTree(sceneRoot_.get(), true);
  DestroyTree(persistentRoot_.get(), true);
}

// --- scenes -----------------------------------------------------------------------------------------

void World::LoadScene(const std::string& name) {
  // Asked again for the same scene (a second tap while it loads): the wait already under way goes on.
  if (name == pendingScene_) return;
  pendingScene_ = name;
  // The hand-over is known now: the new scene's pictures start decoding at once.
  pendingAbsent_.clear();
  pendingPictures_ = loader_ ? loader_->Prefetch(name, &pendingAbsent_) : nullptr;
  pendingSince_ = clock_.frameCount;
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->scene = name;
  op->requestedFrame = clock_.frameCount;
  asyncLoads_.push_back(op);
  if (loader_) op->pictures = loader_->Prefetch(name, &op->absent);
  return op;
}

bool World::LoadSceneNow(const std::string& name) {
  if (!loader_) return false;
  SwitchScene(name);
  return sceneName_ == name;
}

bool World::PicturesReady(const std::shared_ptr<PictureTicket>& pictures, std::vector<std::string>& absent,
                          long since) {
  if (!pictures || !services_.resources) return true;
  Resources& resources = *services_.resources;
  if (resources.TicketDone(*pictures)) return true;
  if (resources.pictureDecodingEnabled()) return clock_.frameCount - since >= kSceneSwitchMaxWaitFrames;
  // Nothing decodes ahead, so what holds the ticket is files still on their way (the browser's
  // downloads, tools/web/pre.js). The scene waits for those of its pictures that were not there,
  // however long they take, and for no other.
  std::erase_if(absent, [&](const std::string& path) { return resources.LoadSprite(path) != nullptr; });
  return absent.empty();
}

void World::SwitchScene(const std::string& name, const std::shared_ptr<PictureTicket>& pictures) {
  std::unique_ptr<Object> built = loader_ ? loader_->BuildScene(name) : nullptr;
  if (!built) {
    // A scene that cannot be built keeps the player where they are rather than on an empty screen.
    DebugNote("scene '" + name + "' could not be loaded; staying in '" + sceneName_ + "'");
    return;
  }
  DestroyTree(sceneRoot_.get(), true);
  ++structureGeneration_;
  sceneRoot_ = std::move(built);
  sceneRoot_->SetName("");
  sceneName_ = name;
  ++sceneGeneration_;
  if (pictures) {
    scenePictures_ = pictures->files;
    scenePictures_.insert(scenePictures_.end(), pictures->later.begin(), pictures->later.end());
  } else if (loader_ && services_.resources)
    scenePictures_ = loader_->PictureFiles(name, *services_.resources);
  sceneRoot_->live_ = true;
  Awaken(sceneRoot_.get());
  // Objects that moved to the survivors during Awake (the game state) start with the scene.
  EnableTrees({persistentRoot_.get(), sceneRoot_.get()});
}

void World::DontDestroyOnLoad(Object* object) {
  Object* top = object;
  while (top->parent() && top->parent() != sceneRoot_.get() && top->parent() != persistentRoot_.get())
    top = top->parent();
  if (top->parent() == persistentRoot_.get()) return;
  if (top->parent()) {
    std::unique_ptr<Object> self = top->parent()->Detach(top);
    persistentRoot_->AddChild(std::move(self));
  }
}

Object* World::FindPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (Object* o = sceneRoot_->Find(path)) return o != sceneRoot_.get() ? o : nullptr;
  Object* o = persistentRoot_->Find(path);
  return o != persistentRoot_.get() ? o : nullptr;
}

std::vector<Object*> World::FindAllNamed(std::string_view name) const {
  std::vector<Object*> out;
  std::function<void(Object*)> walk = [&](Object* o) {
    for (auto& c : o->children()) {
      if (c->isDestroyed()) continue;
      if (c->name() == name) out.push_back(c.get());
      walk(c.get());
    }
  };
  walk(sceneRoot_.get());
  walk(persistentRoot_.get());
  return out;
}

Object* World::Instantiate(const std::string& templatePath, Object* parent) {
  if (!loader_ || !parent) return nullptr;
  std::unique_ptr<Object> built = loader_->BuildTemplate(templatePath);
  if (!built) return nullptr;
  return Adopt(std::move(built), parent);
}

Object* World::Adopt(std::unique_ptr<Object> subtree, Object* parent) {
  ++structureGeneration_;
  Object* o = parent->AddChild(std::move(subtree));
  Awaken(o);
  EnableTree(o);
  return o;
}

void World::Destroy(Object* object) {
  if (!object || object->destroyed_) return;
  ++structureGeneration_;
  // Hooks stop at once: a copy destroyed in its Awake must not go on to Start.
  DisableTree(object);
  std::function<void(Object*)> mark = [&](Object* o) {
    o->destroyed_ = true;
    // Its sequences and tweens end now too; a sequence that destroyed its own object runs on to its next
    // wait only, and a tween of it never completes.
    tweens_.KillTarget(o);
    for (auto& c : o->components()) sequences_.StopAll(c.get());
    for (auto& c : o->children()) mark(c.get());
  };
  mark(object);
  pendingDestroy_.push_back(object);
}

// --- life cycle ----------------------------------------------------------------------------------------

void World::Awaken(Object* root) {
  std::function<void(Object*)> walk = [&](Object* o) {
    o->live_ = true;
    // Snapshots: a hook may add components or children.
    std::vector<Component*> comps;
    for (auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps) {
      if (c->awoken_ || c->destroyed_ || o->destroyed_) continue;
      c->awoken_ = true;
      c->Awake();
    }
    std::vector<Object*> kids;
    for (auto& c : o->children()) kids.push_back(c.get());
    for (Object* k : kids) walk(k);
  };
  walk(root);
}

void World::EnableTree(Object* root) { EnableTrees({root}); }

void World::EnableTrees(std::initializer_list<Object*> roots) {
  std::vector<Component*> enabled;
  std::function<void(Object*)> walk = [&](Object* o) {
    if (!o->activeInHierarchy()) return;
    std::vector<Component*> comps;
    for (auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps) {
      if (c->enabled_ || c->destroyed_ || !c->awoken_ || !o->activeInHierarchy()) continue;
      c->enabled_ = true;
      c->OnEnable();
      enabled.push_back(c);
    }
    std::vector<Object*> kids;
    for (auto& c : o->children()) kids.push_back(c.get());
    for (Object* k : kids) walk(k);
  };
  for (Object* root : roots) walk(root);
  for (Component* c : enabled) {
    if (c->started_ || !c->enabled_ || c->destroyed_) continue;
    c->started_ = true;
    c->Start();
  }
}

void World::DisableTree(Object* root) {
  std::function<void(Object*)> walk = [&](Object* o) {
    std::vector<Component*> comps;
    for (auto& c : o->components()) comps.push_back(c.get());
    for (Component* c : comps) {
      if (!c->enabled_) continue;
      c->enabled_ = false;
      c->OnDisable();
    }
    std::vector<Object*> kids;
    for (auto& c : o->children()) kids.push_back(c.get());
    for (Object* k : kids) walk(k);
  };
  walk(root);
}

void World::OnActivationChanged(Object* object, bool wasActive) {
  bool now = object->activeInHierarchy();
  if (now == wasActive) return;
  if (now)
    EnableTree(object);
  else
    DisableTree(object);
}

void World::OnComponentDestroyed(Component* c) { sequences_.StopAll(c); }

void World::DestroyTree(Object* root, bool runDisable) {
  if (runDisable) DisableTree(root);
  std::function<void(Object*)> walk = [&](Object* o) {
    o->destroyed_ = true;
    tweens_.KillTarget(o);
    for (auto& c : o->components()) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      sequences_.StopAll(c.get());
      if (c->awoken_) c->OnDestroy();
      ClearReferenceFields(*c);
    }
    for (auto& k : o->children()) walk(k.get());
  };
  for (auto& k : root->children()) walk(k.get());
  if (root != sceneRoot_.get() && root != persistentRoot_.get()) {
    // Destroying a single object: its own components go too.
    tweens_.KillTarget(root);
    for (auto& c : root->components()) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      sequences_.StopAll(c.get());
      if (c->awoken_) c->OnDestroy();
      ClearReferenceFields(*c);
    }
  }
}

// --- frame phases -------------------------------------------------------------------------------------

void World::BeginFrame(float unscaledDelta) {
  clock_.frameCount++;
  clock_.unscaledDeltaTime = unscaledDelta;
  clock_.deltaTime = unscaledDelta * clock_.timeScale;
  clock_.unscaledTime += unscaledDelta;
  clock_.time += clock_.deltaTime;
}

namespace {
// Visits the trees depth first, each object before its children and children in order, without a
// call per object (these walks run several times a frame); `visit` says whether to go below.
template <class Visit>
void WalkTrees(std::initializer_list<Object*> roots, Visit visit) {
  std::vector<Object*> stack;
  for (auto it = roots.end(); it != roots.begin();) stack.push_back(*--it);
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (!visit(o)) continue;
    const auto& kids = o->children();
    for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back(k->get());
  }
}
}  // namespace

void World::CollectEnabled(TypeId type, const std::function<void(Component*)>& fn) const {
  WalkTrees({persistentRoot_.get(), sceneRoot_.get()}, [&](Object* o) {
    if (!o->active_ || o->destroyed_) return false;
    for (auto& c : o->components())
      if (c->enabled_ && !c->destroyed_ && (type == nullptr || c->typeId() == type)) fn(c.get());
    return true;
  });
}

Component* World::FindUniqueComponent(std::string_view className) const {
  const ClassInfo* info = services_.registry ? services_.registry->Find(className) : nullptr;
  if (!info) return nullptr;
  Component* found = nullptr;
  int count = 0;
  WalkTrees({persistentRoot_.get(), sceneRoot_.get()}, [&](Object* o) {
    if (o->destroyed_) return false;
    for (auto& c : o->components())
      if (c->typeId() == info->type && !c->destroyed_) {
        found = c.get();
        ++count;
      }
    return true;
  });
  return count == 1 ? found : nullptr;
}

void World::UpdatePhase() {
  std::vector<Component*> snapshot;
  CollectEnabled(nullptr, [&](Component* c) { snapshot.push_back(c); });
  for (Component* c : snapshot)
    if (c->enabled_ && !c->destroyed_) c->Update();
  sequences_.ResumeTimed();
}

void World::TweenPhase() {
  tweens_.Advance(clock_.deltaTime, clock_.unscaledDeltaTime);
  for (auto& hook : tweenHooks_) hook(*this);
}

void World::EndOfFramePhase() { sequences_.ResumeEndOfFrame(); }

void World::FinishFrame() {
  // Background loads are ready one frame after they were asked for: the loading picture has been on
  // screen for a frame, and the switch happens at the same safe point as any other load.
  std::string next;
  std::shared_ptr<PictureTicket> pictures;
  if (!pendingScene_.empty() && PicturesReady(pendingPictures_, pendingAbsent_, pendingSince_)) {
    next = pendingScene_;
    pictures = pendingPictures_;
    pendingScene_.clear();
    pendingPictures_.reset();
  }
  std::vector<std::shared_ptr<SceneLoadOperation>> done;
  // A background load switches once its pictures are decoded (at the earliest the frame after it was
  // asked for, so the loading picture shows).
  if (next.empty() && pendingScene_.empty() && !asyncLoads_.empty() &&
      asyncLoads_.front()->requestedFrame < clock_.frameCount &&
      PicturesReady(asyncLoads_.front()->pictures, asyncLoads_.front()->absent, asyncLoads_.front()->requestedFrame)) {
    next = asyncLoads_.front()->scene;
    pictures = asyncLoads_.front()->pictures;
    done.push_back(asyncLoads_.front());
    asyncLoads_.erase(asyncLoads_.begin());
  }

  auto pending = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  // An object whose ancestor is also going is freed with that ancestor, so only the topmost ones are
  // detached here.
  auto hasPendingAncestor = [&](Object* o) {
    for (Object* p = o->parent(); p; p = p->parent())
      if (std::find(pending.begin(), pending.end(), p) != pending.end()) return true;
    return false;
  };
  std::erase_if(pending, hasPendingAncestor);
  if (!pending.empty()) ++structureGeneration_;
  for (Object* o : pending) {
    if (!o->parent()) continue;
    DestroyTree(o, false);
    std::unique_ptr<Object> gone = o->parent()->Detach(o);
  }

  if (!next.empty()) {
    SwitchScene(next, pictures);
    for (auto& op : done) op->isDone = true;
    // A background load asked for by the old scene does not outlive it.
    if (sceneName_ == next) asyncLoads_.clear();
  }
}

}  // namespace eng
