// The story scenes of Part 3: chapters 13 to 16 and the Epilogue ("13.Ch13" … "16.Ch16", "17.Epilogue"),
// stage codes 131, 132, 141, 142, 150, 160 and 170. They read the Part 2 scripts, which hold these
// chapters after chapter 12. The mechanism is StoryController's; this class adds the objects of its
// chapters, each scene binding those it uses, its tables (story3_tables.cpp) and the knife: a row shows
// it and starts CallbackAnimationEnd, which waits for the knife's animation and then opens input.
#pragma once

#include "anim/animator.h"
#include "story/story_controller.h"

namespace game {

// Part 3's tables: its sections, covers, props, speaker tests, staging and handler line effects.
const StoryTables& Story3Tables();

class Story3Controller : public StoryController {
 public:
  Story3Controller() : StoryController(Story3Tables()) {}
  static void Describe(eng::ClassBuilder<Story3Controller>& c);

  // Chapter 13: Eva, Karen and the knife she throws (thrown again in chapter 16).
  eng::Object* GO_Eva = nullptr;
  eng::Object* GO_Karen = nullptr;
  eng::Object* GO_Knife = nullptr;
  eng::Animator* A_Knife = nullptr;
  eng::Image* Img_Eva = nullptr;
  eng::Image* Img_Karen = nullptr;
  // Chapter 14: Lisa and Lisa poisoned, Zac, the teacup's poison and three illustrations.
  eng::Object* GO_Lisa = nullptr;
  eng::Object* GO_Lisa2 = nullptr;
  eng::Object* GO_Zac = nullptr;
  eng::Object* GO_Poison = nullptr;
  eng::Object* GO_LisaDied = nullptr;
  eng::Object* GO_LisaHand = nullptr;
  eng::Object* GO_EvaLisa = nullptr;
  eng::Image* Img_Lisa = nullptr;
  eng::Image* Img_Lisa2 = nullptr;
  eng::Image* Img_Zac = nullptr;
  // Chapter 15: Jin's shop, Mark, the Blowfish and the flower behind the poison.
  eng::Object* GO_Jin = nullptr;
  eng::Object* GO_Mark = nullptr;
  eng::Object* GO_Blowfish = nullptr;
  eng::Object* GO_PopupBackground = nullptr;
  eng::Object* GO_Nababa = nullptr;
  eng::Image* Img_Jin = nullptr;
  eng::Image* Img_Mark = nullptr;
  eng::Image* Img_Blowfish = nullptr;
  // Chapter 16: the camp and the pass, Kaiser in his two tempers, Mellisa, Charlotte, the red guard and
  // four illustrations.
  eng::Object* GO_Camp = nullptr;
  eng::Object* GO_Mountain = nullptr;
  eng::Object* GO_Kaiser = nullptr;
  eng::Object* GO_Kaiser2 = nullptr;
  eng::Object* GO_Mellisa = nullptr;
  eng::Object* GO_Charlotte = nullptr;
  eng::Object* GO_RedCaptain = nullptr;
  eng::Object* GO_Redhat = nullptr;
  eng::Object* GO_ZacDied = nullptr;
  eng::Object* GO_MellisaDied1 = nullptr;
  eng::Object* GO_MellisaDied2 = nullptr;
  eng::Object* GO_RedhatDied = nullptr;
  eng::Image* Img_Kaiser = nullptr;
  eng::Image* Img_Kaiser2 = nullptr;
  eng::Image* Img_Mellisa = nullptr;
  eng::Image* Img_Charlotte = nullptr;
  eng::Image* Img_RedCaptain = nullptr;
  eng::Image* Img_Redhat = nullptr;
  // The Epilogue.
  eng::Object* GO_IllurMark = nullptr;
  eng::Object* GO_Epilogue = nullptr;
  // The length in seconds of the knife's animation, read when it is thrown.
  float fAniTime = 0;

  // The knife: waits for its animation, then hides it and opens input.
  eng::Sequence CallbackAnimationEnd();
};

}  // namespace game
