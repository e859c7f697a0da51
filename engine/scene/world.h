// The world owns the live scene tree, the clock, the timed sequences and the tweens, and runs the
// phases of a frame. It does not know how pictures are drawn or how input arrives: the application
// (app/app.h) calls the phases in order and hands in the input, so tests can drive a world directly.
//
// Frame order (docs/architecture.md explains why):
//   BeginFrame        clock advances by the frame's duration times the time scale
//   (input dispatch)  taps and drags reach buttons and sliders (ui/event_system.h)
//   UpdatePhase       Update() of every shown component, then timed sequences whose wait is over
//   TweenPhase        tweens, tween components, animators and particles advance
//   EndOfFramePhase   sequences waiting for the end of the frame resume
//   FinishFrame       destroyed objects are removed; a requested scene load happens
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/math.h"
#include "core/random.h"
#include "scene/object.h"
#include "scene/object_tweens.h"
#include "time/clock.h"
#include "time/sequence.h"

namespace eng {

class Registry;
class Resources;
class Prefs;
class Device;
class AudioSystem;
class Input;
class SceneLoader;
class TextLayout;

// The services a world's components may use; owned by the application.
struct Services {
  Registry* registry = nullptr;
  Resources* resources = nullptr;
  Prefs* prefs = nullptr;
  Device* device = nullptr;
  AudioSystem* audio = nullptr;
  Input* input = nullptr;
  TextLayout* text = nullptr;  // measuring texts (lists size their entries by their wrapped height)
};

struct PictureTicket;

// A background scene load. Done once the new scene has replaced the old one.
struct SceneLoadOperation {
  std::string scene;
  bool isDone = false;
  long requestedFrame = 0;
  std::shared_ptr<PictureTicket> pictures;  // the new scene's, decoded ahead
  std::vector<std::string> absent;          // pictures it names that were not there yet (still downloading)
};

// Frames a scene switch waits at most for its pictures to be decoded ahead; past it, the switch
// happens and what is still missing is decoded when drawn. A wait for pictures still downloading
// (the browser's) has no such bound: a scene built without them would be refused.
inline constexpr int kSceneSwitchMaxWaitFrames = 45;

class World {
 public:
  World(Services services, SceneLoader* loader);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const Services& services() const { return services_; }
  Registry& registry() const { return *services_.registry; }
  Resources& resources() const { return *services_.resources; }
  Prefs& prefs() const { return *services_.prefs; }
  Device& device() const { return *services_.device; }
  AudioSystem& audio() const { return *services_.audio; }
  Input& input() const { return *services_.input; }
  // Null in worlds made without one (unit tests); components then fall back to their fixed sizes.
  TextLayout* text() const { return services_.text; }
  Random& random() { return random_; }
  // Randomness for looks only (shakes, particles), kept apart so that automation's queued values go to
  // the game's own draws.
  Random& visualRandom() { return visualRandom_; }

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  float timeScale() const { return clock_.timeScale; }
  void SetTimeScale(float s) { clock_.timeScale = s < 0 ? 0 : s; }
  // Frame pacing asked for by the game: frames per second, and whether to wait for the display.
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetVSync(bool on) { vsync_ = on; }
  bool vsync() const { return vsync_; }

  Sequences& sequences() { return sequences_; }
  // The object tween makers (LocalMoveX, Scale, Shake ...) and the time layer's own (scene/object_tweens.h).
  ObjectTweens& tweens() { return tweens_; }

  // --- scenes --------------------------------------------------------------------------------------
  // Replaces the current scene at the end of a frame: this one when its pictures need no decoding
  // (always, headless), else the first one after they have been decoded ahead (the old scene plays on
  // meanwhile), at most kSceneSwitchMaxWaitFrames later.
  void LoadScene(const std::string& name);
  // Starts loading a scene in the background; when it is ready it replaces the current scene at the
  // end of a frame. A timed sequence can wait for `isDone`.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  // Builds the named scene now (used for the very first scene and by tests).
  bool LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return sceneName_; }
  // Grows by one at every scene switch.
  long sceneGeneration() const { return sceneGeneration_; }
  // The picture files the active scene's file and templates name (shown or hidden).
  const std::vector<std::string>& scenePictures() const { return scenePictures_; }
  bool sceneChangePending() const { return !pendingScene_.empty(); }
  // Grows whenever objects join or leave the world (adopted, destroyed, freed, a scene change), so
  // holders of raw pointers between frames know to drop them, and what was found in the tree can be
  // looked up again.
  long structureGeneration() const { return structureGeneration_; }

  Object& sceneRoot() { return *sceneRoot_; }
  Object& persistentRoot() { return *persistentRoot_; }
  // Keeps the object (moved to the top level) alive across scene loads.
  void DontDestroyOnLoad(Object* object);
  // Finds an object by its path from the scene root, then among the objects that survive loads.
  Object* FindPath(std::string_view path) const;
  // All live objects with this name.
  std::vector<Object*> FindAllNamed(std::string_view name) const;

  // Makes an object from a template ("Prefab/Panel_LogText") as the last child of `parent`.
  Object* Instantiate(const std::string& templatePath, Object* parent);
  // Brings a freshly built subtree to life under `parent`: Awake, then OnEnable/Start where shown.
  Object* Adopt(std::unique_ptr<Object> subtree, Object* parent);
  // Destroys an object and its children at the end of the frame; from now on it gets no hooks.
  void Destroy(Object* object);

  // --- frame phases --------------------------------------------------------------------------------
  void BeginFrame(float unscaledDelta);
  void UpdatePhase();
  void TweenPhase();
  void EndOfFramePhase();
  void FinishFrame();
  // Every enabled component of this type, in scene order (persistent objects first).
  template <class T>
  std::vector<T*> EnabledOfType() const {
    std::vector<T*> out;
    CollectEnabled(TypeIdOf<T>(), [&](Component* c) { out.push_back(static_cast<T*>(c)); });
    return out;
  }
  // The single component of a registered class in the scene (or among persistent objects), or null
  // when there is none or more than one.
  Component* FindUniqueComponent(std::string_view className) const;

  // Hooks for the objects' activation; called by Object::SetActive.
  void OnActivationChanged(Object* object, bool wasActive);
  // Called when a component's scene tree goes away.
  void OnComponentDestroyed(Component* c);

  // Phase hooks the application installs (animators, particles, tween components advance here).
  using PhaseHook = std::function<void(World&)>;
  void AddTweenPhaseHook(PhaseHook hook) { tweenHooks_.push_back(std::move(hook)); }

 private:
  void CollectEnabled(TypeId type, const std::function<void(Component*)>& fn) const;
  void Awaken(Object* root);
  void EnableTree(Object* root);
  void EnableTrees(std::initializer_list<Object*> roots);
  void DisableTree(Object* root);
  void DestroyTree(Object* root, bool runDisable);
  void SwitchScene(const std::string& name, const std::shared_ptr<PictureTicket>& pictures = nullptr);
  bool PicturesReady(const std::shared_ptr<PictureTicket>& pictures, std::vector<std::string>& absent, long since);

  Services services_;
  SceneLoader* loader_;
  Random random_{1};
  Random visualRandom_{7};
  Clock clock_;
  Sequences sequences_;
  ObjectTweens tweens_;
  std::unique_ptr<Object> sceneRoot_;
  std::unique_ptr<Object> persistentRoot_;
  std::string sceneName_;
  std::string pendingScene_;
  std::shared_ptr<PictureTicket> pendingPictures_;
  std::vector<std::string> pendingAbsent_;
  long pendingSince_ = 0;
  long sceneGeneration_ = 0;
  std::vector<std::string> scenePictures_;
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
  std::vector<Object*> pendingDestroy_;
  std::vector<PhaseHook> tweenHooks_;
  long structureGeneration_ = 0;
  int targetFrameRate_ = 60;
  bool vsync_ = false;
};

}  // namespace eng
