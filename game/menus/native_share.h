#pragma once

#include <string>

#include "scene/component.h"
#include "scene/registry.h"
#include "time/sequence.h"

namespace game {

class Singleton;
class SoundsController;

// The share button: the game's title and download link, for the market and language, through the
// device's share sheet.
class NativeShare : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<NativeShare>& c);

  Singleton* S_Singleton = nullptr;
  SoundsController* SC_Sounds = nullptr;
  std::string sSubject;
  std::string sText;
  std::string sUrl;

  void Start() override;
  void OnClickShare();
  eng::Sequence Share();
};

}  // namespace game
