/*
 * Registers the objects, images and handler that Part 1 adds to the common story fields. The
 * tables in story1_tables.cpp refer to them by string, such as "GO_Map2", so a field renamed here
 * must be renamed in its rows too.
 */
#include "story/story1_controller.h"

namespace game {

void Story1Controller::Describe(eng::ClassBuilder<Story1Controller>& c) {
  DescribeStory(c);
  VD_FIELD(c, GO_PopupBackground);
  VD_FIELD(c, GO_Map2);
  VD_FIELD(c, GO_Yutana);
  VD_FIELD(c, GO_Tyrian);
  VD_FIELD(c, GO_Malneri);
  VD_FIELD(c, GO_Negotiation);
  VD_FIELD(c, GO_KaiserIcon);
  VD_FIELD(c, GO_ZacIcon);
  VD_FIELD(c, GO_Arrow);
  VD_FIELD(c, GO_Castle);
  VD_FIELD(c, GO_Door);
  VD_FIELD(c, GO_Eva);
  VD_FIELD(c, GO_Charlotte);
  VD_FIELD(c, GO_Lisa);
  VD_FIELD(c, GO_Letter);
  VD_FIELD(c, Img_Eva);
  VD_FIELD(c, Img_Charlotte);
  VD_FIELD(c, Img_Lisa);
  VD_FIELD(c, GO_Horse);
  VD_FIELD(c, GO_Shrimp);
  VD_FIELD(c, GO_Evade);
  VD_FIELD(c, Img_Horse);
  VD_FIELD(c, Img_Shrimp);
  VD_FIELD(c, GO_Clam);
  VD_FIELD(c, GO_Trap);
  VD_FIELD(c, Img_Clam);
  VD_FIELD(c, GO_Zac);
  VD_FIELD(c, GO_Octopus);
  VD_FIELD(c, GO_IllurZac1);
  VD_FIELD(c, GO_IllurZac2);
  VD_FIELD(c, Img_Zac);
  VD_FIELD(c, Img_Octopus);
  VD_FIELD(c, GO_Tuna);
  VD_FIELD(c, Img_Tuna);
  VD_FIELD(c, GO_City);
  VD_FIELD(c, GO_Inn);
  VD_FIELD(c, GO_Room);
  VD_FIELD(c, GO_Shark);
  VD_FIELD(c, GO_IllurShark1);
  VD_FIELD(c, GO_IllurShark2);
  VD_FIELD(c, Img_Shark);
  VD_HANDLER(c, CallbackLoadException);
}

}  // namespace game
