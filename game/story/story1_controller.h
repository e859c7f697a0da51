// The story scenes of Part 1: the Prologue and chapters 1 to 6 ("00.Prologue", "01.Ch1" … "06.Ch6"),
// stage codes 0, 11, 12, … 61, 62. The mechanism is StoryController's; this class adds the objects of
// its chapters, each scene binding those it uses, and its tables (story1_tables.cpp).
#pragma once

#include "story/story_controller.h"

namespace game {

// Part 1's tables: its sections, covers, props, speaker tests, staging and handler line effects.
const StoryTables& Story1Tables();

class Story1Controller : public StoryController {
 public:
  Story1Controller() : StoryController(Story1Tables()) {}
  static void Describe(eng::ClassBuilder<Story1Controller>& c);

  eng::Object* GO_PopupBackground = nullptr;
  // The Prologue's map and its props.
  eng::Object* GO_Map2 = nullptr;
  eng::Object* GO_Yutana = nullptr;
  eng::Object* GO_Tyrian = nullptr;
  eng::Object* GO_Malneri = nullptr;
  eng::Object* GO_Negotiation = nullptr;
  eng::Object* GO_KaiserIcon = nullptr;
  eng::Object* GO_ZacIcon = nullptr;
  eng::Object* GO_Arrow = nullptr;
  // Chapter 1.
  eng::Object* GO_Castle = nullptr;
  eng::Object* GO_Door = nullptr;
  eng::Object* GO_Eva = nullptr;
  eng::Object* GO_Charlotte = nullptr;
  eng::Object* GO_Lisa = nullptr;
  eng::Object* GO_Letter = nullptr;
  eng::Image* Img_Eva = nullptr;
  eng::Image* Img_Charlotte = nullptr;
  eng::Image* Img_Lisa = nullptr;
  // Chapter 2.
  eng::Object* GO_Horse = nullptr;
  eng::Object* GO_Shrimp = nullptr;
  eng::Object* GO_Evade = nullptr;
  eng::Image* Img_Horse = nullptr;
  eng::Image* Img_Shrimp = nullptr;
  // Chapter 3.
  eng::Object* GO_Clam = nullptr;
  eng::Object* GO_Trap = nullptr;
  eng::Image* Img_Clam = nullptr;
  // Chapter 4.
  eng::Object* GO_Zac = nullptr;
  eng::Object* GO_Octopus = nullptr;
  eng::Object* GO_IllurZac1 = nullptr;
  eng::Object* GO_IllurZac2 = nullptr;
  eng::Image* Img_Zac = nullptr;
  eng::Image* Img_Octopus = nullptr;
  // Chapter 5.
  eng::Object* GO_Tuna = nullptr;
  eng::Image* Img_Tuna = nullptr;
  // Chapter 6.
  eng::Object* GO_City = nullptr;
  eng::Object* GO_Inn = nullptr;
  eng::Object* GO_Room = nullptr;
  eng::Object* GO_Shark = nullptr;
  eng::Object* GO_IllurShark1 = nullptr;
  eng::Object* GO_IllurShark2 = nullptr;
  eng::Image* Img_Shark = nullptr;
};

}  // namespace game
