// The ending of a Part: the closing picture of the Part just finished, "to be continued", and a touch
// that returns to the menu once the pictures have played (the back key returns at any time).
#pragma once

#include "scene/component.h"
#include "scene/object.h"
#include "scene/registry.h"

namespace game {

class Singleton;

class EndController : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<EndController>& c);

  Singleton* S_Singleton = nullptr;
  eng::Object* GO_Background = nullptr;
  eng::Object* GO_Background2 = nullptr;
  eng::Object* GO_Part1 = nullptr;
  eng::Object* GO_Part2 = nullptr;
  eng::Object* GO_Part3 = nullptr;
  eng::Object* GO_Continued = nullptr;
  int iEnd = 0;
  bool bTouch = false;

  void Start() override;
  void Update() override;
  void OnClickTouch();
  void CallbackShowEnd();
  void CallbackComplete();

 private:
  void BackToMenu();
};

}  // namespace game
