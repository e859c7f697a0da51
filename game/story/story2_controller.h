// The story scenes of Part 2: chapters 7 to 12 ("07.Ch7" … "12.Ch12"), stage codes 71, 72, 81, 82, 91,
// 92, 100, 111, 112 and 120. The mechanism is StoryController's; this class adds the objects of its
// chapters (each scene binds those it uses), its tables (story2_tables.cpp) and the one moment that is
// Part 2's own: the review prompt the first time the player reads past the end of chapter 9.
#pragma once

#include "story/story_controller.h"

namespace game {

// Part 2's tables: its sections, covers, props, speaker tests, staging and handler line effects.
const StoryTables& Story2Tables();

class Story2Controller : public StoryController {
 public:
  Story2Controller() : StoryController(Story2Tables()) {}
  static void Describe(eng::ClassBuilder<Story2Controller>& c);

  // The review prompt (Prefab/Panel_Review's window), in chapter 9 only.
  eng::Object* GO_Review = nullptr;
  // Chapter 7.
  eng::Object* GO_City = nullptr;
  eng::Object* GO_Zidane = nullptr;
  eng::Object* GO_Eva = nullptr;
  eng::Object* GO_Tuna = nullptr;
  eng::Object* GO_PopupBackground = nullptr;
  eng::Object* GO_Pigeon = nullptr;
  eng::Image* Img_Eva = nullptr;
  eng::Image* Img_Tuna = nullptr;
  // Chapter 8.
  eng::Object* GO_Charlotte = nullptr;
  eng::Object* GO_Charlotte2 = nullptr;
  eng::Image* Img_Charlotte = nullptr;
  eng::Image* Img_Charlotte2 = nullptr;
  // Chapter 9.
  eng::Object* GO_Maya = nullptr;
  eng::Image* Img_Maya = nullptr;
  // Chapter 10.
  eng::Object* GO_Mark = nullptr;
  eng::Object* GO_Lisa = nullptr;
  eng::Object* GO_Guard = nullptr;
  eng::Object* GO_Octopus = nullptr;
  eng::Object* GO_Plain = nullptr;
  eng::Object* GO_Kidnap = nullptr;
  eng::Object* GO_Note = nullptr;
  eng::Image* Img_Mark = nullptr;
  eng::Image* Img_Lisa = nullptr;
  eng::Image* Img_Guard = nullptr;
  eng::Image* Img_Octopus = nullptr;
  // Chapter 11.
  eng::Object* GO_Octopus2 = nullptr;
  eng::Object* GO_Captain = nullptr;
  eng::Object* GO_IllurOctopus1 = nullptr;
  eng::Object* GO_IllurOctopus2 = nullptr;
  eng::Image* Img_Octopus2 = nullptr;
  eng::Image* Img_Captain = nullptr;
  // Chapter 12.
  eng::Object* GO_Shrimp = nullptr;
  eng::Object* GO_Clam = nullptr;
  eng::Object* GO_Blowfish = nullptr;
  eng::Object* GO_Shark = nullptr;
  eng::Object* GO_Cheers = nullptr;
  eng::Object* GO_Happy = nullptr;
  eng::Image* Img_Shrimp = nullptr;
  eng::Image* Img_Clam = nullptr;
  eng::Image* Img_Blowfish = nullptr;
  eng::Image* Img_Shark = nullptr;

  // The tap past the last line of chapter 9: opens the review prompt instead of leaving, once per
  // installation. True when it opened it.
  bool OfferReview();
};

}  // namespace game
