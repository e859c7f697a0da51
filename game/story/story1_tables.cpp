// Part 1's staging: the Prologue and chapters 1 to 6. Line numbers are line positions in the Part 1
// scripts (file line = position + 1, docs/assets.md); tools/story_check keeps the scripts in step with
// them. Rows run top to bottom; a row whose first step is Lock() keeps taps out until the chain it
// starts ends in a handler that lifts the lock.
#include "story/story1_controller.h"

namespace game {

using namespace staging;

namespace {

// Builds the tables as plain data, joined by two keys. Sections, covers, props, speakers and
// staging go by stage code, while the move and callback tables go by script line alone. A staged
// line starts an action, and the handler that ends it finds its own row under the same line. At
// 143, for example, staging hides GO_Horse and fades GO_Evade out into CallbackLoadException; the
// 143 row of that handler's table then hides GO_Evade and plays GO_Shrimp at 230, 140. Changing a
// line's number in one table therefore means changing it in the others.
StoryTables MakeStory1Tables() {
  StoryTables t;
  t.script = "Data/Part1Data";

  // Gives the script section of each stage code, so 61 reads "ch6_1" before the battle and 62
  // reads "ch6_2" after it. The thirteen codes are those of kStages from 0 to 62, and the staging
  // table has a block for each of them. A new code needs its row in kStages, a section here, and
  // its own props and staging.
  t.sections = {{0, "prologue"}, {11, "ch1_1"}, {12, "ch1_2"}, {21, "ch2_1"}, {22, "ch2_2"},
                {31, "ch3_1"},   {32, "ch3_2"}, {41, "ch4_1"}, {42, "ch4_2"}, {51, "ch5_1"},
                {52, "ch5_2"},   {61, "ch6_1"}, {62, "ch6_2"}};

  // Each row holds a stage code, the chapter label and the chapter title, both texts in the order
  // Korean, Japanese, English that Texts uses. Only the Prologue and the before-battle codes have
  // a row: 11 has one and 12 has none, since 12 continues a chapter whose title was already given.
  // The Prologue has a label but an empty title in all three languages. The English title of 51
  // carries its own line break.
  t.covers = {
      {0, {"프롤로그", "プロローグ", "Prologue"}, {"", "", ""}},
      {11, {"1 장", "第 1 章", "Chapter 1"}, {"음모", "陰謀", "The Conspiracy"}},
      {21, {"2 장", "第 2 章", "Chapter 2"}, {"침묵의 암살자", "沈黙の暗殺者", "The Silent Assassin"}},
      {31, {"3 장", "第 3 章", "Chapter 3"}, {"트랩 메이커", "トラップメーカー", "The Trap Maker"}},
      {41, {"4 장", "第 4 章", "Chapter 4"}, {"변장의 천재", "変装の天才", "The Master of Disguise"}},
      {51, {"5 장", "第 5 章", "Chapter 5"}, {"지단 평원의 결투", "ジダン平原の決闘", "The Duel\nin the Zidan Plain"}},
      {61, {"6 장", "第 6 章", "Chapter 6"}, {"모둠회 1", "刺身盛り合わせ 1", "The Assorted Sashimi 1"}},
  };

  // Hidden at set-up; at an after-battle code, the opponent who opens the story comes on under the lock.
  t.props = {
      Props({0}).Hides({"GO_Map2", "GO_Yutana", "GO_Tyrian", "GO_Malneri", "GO_Negotiation", "GO_KaiserIcon",
                        "GO_ZacIcon", "GO_Arrow"}),
      Props({11, 12}).Hides({"GO_PopupBackground", "GO_Letter", "GO_Door", "GO_Eva", "GO_Charlotte", "GO_Lisa"}),
      Props({12}).Opens({Lock(), Play("GO_Charlotte"), White("Img_Charlotte"), Sprite("Img_Charlotte", 19)}),
      Props({21, 22}).Hides({"GO_Eva", "GO_Horse", "GO_Shrimp", "GO_Evade"}),
      Props({22}).Opens({Lock(), Play("GO_Shrimp"), White("Img_Shrimp"), Sprite("Img_Shrimp", 21)}),
      Props({31, 32}).Hides({"GO_Eva", "GO_Clam", "GO_Trap"}),
      Props({32}).Opens({Lock(), Play("GO_Clam"), White("Img_Clam"), Sprite("Img_Clam", 23)}),
      Props({41, 42}).Hides({"GO_Eva", "GO_Zac", "GO_Octopus", "GO_IllurZac1", "GO_IllurZac2"}),
      Props({42}).Opens({Lock(), Play("GO_Octopus"), White("Img_Octopus"), Sprite("Img_Octopus", 26)}),
      Props({51, 52}).Hides({"GO_Eva", "GO_Tuna"}),
      Props({52}).Opens({Lock(), Play("GO_Tuna"), White("Img_Tuna"), Sprite("Img_Tuna", 28)}),
      // The room stays at 62: the after-battle story opens in it.
      Props({61}).Hides({"GO_Inn", "GO_Room", "GO_Eva", "GO_Shark", "GO_IllurShark1", "GO_IllurShark2"}),
      Props({62})
          .Hides({"GO_Inn", "GO_Eva", "GO_Shark", "GO_IllurShark1", "GO_IllurShark2"})
          .Opens({Lock(), Hide("GO_City"), Play("GO_Shark"), White("Img_Shark"), Sprite("Img_Shark", 30)}),
  };

  // Speaker tests, in order; the first that matches a line decides. A line number makes the line
  // count as that speaker's whoever the talker is (a "???", a narrated knock).
  t.speakers = {
      {{11, 12},
       {
           Speaker(kEva)
               .Or({24, 49, 107})
               .Lights({"Img_Eva"})
               .Dims({"Img_Charlotte", "Img_Lisa"})
               .Front("GO_Eva", {36}),
           Speaker({"샬롯", "シャーロット", "Charlotte"})
               .Or({21, 22, 80, 96})
               .Lights({"Img_Charlotte"})
               .Dims({"Img_Eva", "Img_Lisa"})
               .Front("GO_Charlotte"),
           Speaker({"리사", "リサ", "Lisa"})
               .Or({51, 86, 101, 113, 122})
               .Lights({"Img_Lisa"})
               .Dims({"Img_Eva", "Img_Charlotte"})
               .Front("GO_Lisa"),
           AnyoneElse().Dims({"Img_Eva", "Img_Charlotte", "Img_Lisa"}),
       }},
      {{21, 22},
       {
           Speaker(kEva).Or({139, 179}).Lights({"Img_Eva"}).Dims({"Img_Horse", "Img_Shrimp"}).Front("GO_Eva"),
           Speaker({"새우", "エビ", "Shrimp", "???"})
               .Or({147})
               .Lights({"Img_Shrimp"})
               .Dims({"Img_Eva"})
               .Front("GO_Shrimp"),
           AnyoneElse().Dims({"Img_Eva", "Img_Shrimp"}),
       }},
      {{31, 32},
       {
           Speaker(kEva).Or({201, 222, 232}).Lights({"Img_Eva"}).Dims({"Img_Clam"}).Front("GO_Eva"),
           Speaker({"조개", "貝", "Clam", "???"}).Or({206}).Lights({"Img_Clam"}).Dims({"Img_Eva"}).Front("GO_Clam"),
           AnyoneElse().Dims({"Img_Eva", "Img_Clam"}),
       }},
      {{41, 42},
       {
           Speaker(kEva)
               .Or({272, 324})
               .Lights({"Img_Eva"})
               .Dims({"Img_Zac", "Img_Octopus"})
               .Front("GO_Eva", {276, 281}),
           Speaker({"자크", "ザック", "Zac"}).Or({285}).Lights({"Img_Zac"}).Dims({"Img_Eva"}).Front("GO_Zac"),
           Speaker({"문어", "タコ", "Octopus", "???"})
               .Or({309, 368})
               .Lights({"Img_Octopus"})
               .Dims({"Img_Eva"})
               .Front("GO_Octopus"),
           AnyoneElse().Dims({"Img_Eva", "Img_Zac", "Img_Octopus"}),
       }},
      {{51, 52},
       {
           Speaker(kEva).Or({379, 428}).Lights({"Img_Eva"}).Dims({"Img_Tuna"}).Front("GO_Eva"),
           Speaker({"참치", "マグロ", "Tuna", "???"}).Or({397}).Lights({"Img_Tuna"}).Dims({"Img_Eva"}).Front("GO_Tuna"),
           AnyoneElse().Dims({"Img_Eva", "Img_Tuna"}),
       }},
      {{61, 62},
       {
           // Alone in the dawn after the Shark is taken, Eva speaks to no one: nothing changes.
           Speaker(kEva).OnlyAt({574}),
           Speaker(kEva).Or({458}).Lights({"Img_Eva"}).Dims({"Img_Shark"}).Front("GO_Eva", {569}),
           Speaker({"상어", "サメ", "Shark", "???"})
               .Or({467})
               .Lights({"Img_Shark"})
               .Dims({"Img_Eva"})
               .Front("GO_Shark"),
           AnyoneElse().Dims({"Img_Eva", "Img_Shark"}),
       }},
  };

  t.staging = {
      {0,
       {
           {{7}, {Lock(), Play("GO_Map2")}},
           {{8}, {Lock(), Play("GO_Yutana")}},
           {{9}, {Lock(), Play("GO_Tyrian")}},
           {{10}, {Lock(), Play("GO_Malneri")}},
           {{11}, {Lock(), Play("GO_Negotiation")}},
           {{15}, {Lock(), FadeOut("GO_Negotiation", "CallbackMoveEnd")}},
           {{16}, {Lock(), Play("GO_Arrow"), Play("GO_KaiserIcon"), Play("GO_ZacIcon")}},
       }},
      {11,
       {
           {{21}, {Lock(), Play("GO_Charlotte")}},
           {{22}, {Lock(), Play("GO_Door")}},
           {{24}, {Lock(), Play("GO_Eva")}},
           {{27}, {EvaSprite(2)}},
           {{30, 56}, {Lock(), EvaSprite(1), FadeIn("GO_Castle"), DrawPosition("GO_Castle", 2)}},
           {{31},
            {Lock(), Show("GO_PopupBackground"), ToFront("GO_PopupBackground"), Play("GO_Letter"),
             ToFront("GO_Letter")}},
           {{36}, {Lock(), FadeOut("GO_Letter", "CallbackMoveEnd")}},
           {{49}, {Lock(), Play("GO_Door"), DrawPosition("GO_Door", 2)}},
           {{51, 86, 101}, {Lock(), Play("GO_Lisa"), Hide("GO_Charlotte")}},
           {{52, 57, 59, 62, 67, 71, 74, 86, 91, 94, 103}, {LisaSprite(6)}},
           {{53, 58, 60, 63, 68, 72, 75, 87, 92, 95, 104}, {LisaSprite(5)}},
           {{80, 96}, {Lock(), Hide("GO_Lisa"), Play("GO_Charlotte")}},
           {{89}, {EvaSprite(3)}},
           {{91}, {EvaSprite(1)}},
       }},
      {12,
       {
           {{107}, {Lock(), Play("GO_Eva")}},
           {{113}, {Lock(), Hide("GO_Charlotte"), Play("GO_Lisa"), Place("GO_Lisa", 230, 140)}},
           {{112}, {EvaSprite(4)}},
           {{114}, {EvaSprite(1)}},
           {{113, 116, 119, 124, 130}, {LisaSprite(6)}},
           {{114, 117, 120, 125, 131}, {LisaSprite(5)}},
           {{122}, {LisaSprite(7)}},
           {{131}, {Lock(), Hide("GO_Eva"), White("Img_Lisa"), Move()}},
       }},
      {21,
       {
           {{138}, {Lock(), Play("GO_Horse")}},
           {{139}, {Lock(), Play("GO_Eva")}},
           {{142}, {Lock(), Play("GO_Evade"), ToFront("GO_Evade")}},
           {{143}, {Lock(), Hide("GO_Horse"), FadeOut("GO_Evade", "CallbackLoadException")}},
           {{158}, {EvaSprite(2)}},
           {{159, 174}, {EvaSprite(1)}},
           {{172}, {EvaSprite(3)}},
       }},
      {22,
       {
           {{179}, {Lock(), Play("GO_Eva")}},
           {{189}, {Lock(), Hide("GO_Eva"), White("Img_Shrimp"), Move()}},
           // Eva runs on after her horse while the Shrimp's parting shout still rings: no lock.
           {{190}, {Hide("GO_Shrimp"), Play("GO_Eva"), Place("GO_Eva", 0, 140), White("Img_Eva")}},
       }},
      {31,
       {
           {{201}, {Lock(), Play("GO_Eva")}},
           {{203}, {Lock(), Play("GO_Trap"), ToFront("GO_Trap")}},
           {{204}, {Lock(), FadeOut("GO_Trap", "CallbackLoadException")}},
           {{222}, {EvaSprite(2)}},
           {{223, 228}, {EvaSprite(1)}},
       }},
      {32,
       {
           {{232}, {Lock(), Play("GO_Eva")}},
           {{240}, {EvaSprite(2)}},
           {{250}, {EvaSprite(3)}},
           {{241, 257}, {EvaSprite(1)}},
           {{264}, {Lock(), Hide("GO_Eva"), White("Img_Clam"), Move()}},
       }},
      {41,
       {
           {{272}, {Lock(), Play("GO_Eva")}},
           {{276}, {Lock(), Play("GO_IllurZac1"), ToFront("GO_IllurZac1")}},
           {{277}, {Lock(), FadeOut("GO_IllurZac1", "CallbackMoveEnd"), EvaSprite(3)}},
           {{302, 306, 319}, {EvaSprite(3)}},
           {{280, 288, 292, 304, 309}, {EvaSprite(1)}},
           {{281}, {Lock(), Play("GO_IllurZac2"), ToFront("GO_IllurZac2")}},
           {{282}, {Lock(), FadeOut("GO_IllurZac2", "CallbackMoveEnd")}},
           {{287, 290}, {EvaSprite(2)}},
           {{285}, {Lock(), Play("GO_Zac")}},
           {{309}, {Lock(), Hide("GO_Zac"), Play("GO_Octopus"), Place("GO_Octopus", 230, 140)}},
       }},
      {42,
       {
           {{324}, {Lock(), Play("GO_Eva")}},
           {{330}, {EvaSprite(4)}},
           {{332, 362}, {EvaSprite(1)}},
           {{359}, {EvaSprite(2)}},
           {{366}, {Lock(), White("Img_Octopus"), ToFront("GO_Octopus"), Move()}},
           {{372}, {Lock(), Hide("GO_Octopus"), Move()}},
       }},
      {51,
       {
           {{379}, {Lock(), Play("GO_Eva")}},
           {{393}, {Lock(), Play("GO_Tuna")}},
           {{417}, {EvaSprite(3)}},
       }},
      {52,
       {
           {{428}, {Lock(), Play("GO_Eva")}},
           {{449}, {Lock(), Hide("GO_Eva"), White("Img_Tuna"), Move()}},
       }},
      {61,
       {
           {{458, 461}, {Lock(), Play("GO_Eva")}},
           {{494, 501, 507}, {EvaSprite(2)}},
           {{461, 471, 483, 558}, {EvaSprite(3)}},
           {{462, 472, 488, 496, 503, 509}, {EvaSprite(1)}},
           {{460}, {Lock(), Play("GO_Inn"), Hide("GO_Eva")}},
           {{463}, {Lock(), Play("GO_Shark")}},
           {{465}, {Lock(), Hide("GO_Eva"), Hide("GO_Shark"), FadeIn("GO_Room")}},
           {{466}, {Lock(), Play("GO_Eva"), Play("GO_Shark")}},
           {{508}, {Lock(), White("Img_Eva"), ToFront("GO_Eva"), Move()}},
       }},
      {62,
       {
           {{562}, {Lock(), Play("GO_Eva")}},
           {{568}, {Lock(), ToFront("GO_Eva"), Play("GO_IllurShark1"), ToFront("GO_IllurShark1")}},
           {{569}, {Lock(), FadeOut("GO_IllurShark1", "CallbackMoveEnd"), Sprite("Img_Shark", "Img_Character/46")}},
           {{573}, {Lock(), Hide("GO_Shark"), Play("GO_IllurShark2"), ToFront("GO_IllurShark2")}},
           {{575}, {Lock(), FadeOut("GO_IllurShark2", "CallbackLoadException")}},
       }},
  };

  // Moves last 1 s and end in CallbackMoveEnd (a split calls it once per portrait); a line without a
  // row lifts the lock.
  t.moveCharacter = {
      {{24, 107}, {Split("GO_Charlotte")}},
      {{139}, {Split("GO_Horse")}},
      {{179}, {Split("GO_Shrimp")}},
      {{204, 232}, {Split("GO_Clam")}},
      {{285}, {Split("GO_Zac")}},
      {{393, 428}, {Split("GO_Tuna")}},
      {{463, 562}, {Split("GO_Shark")}},
      {{324}, {MoveX("GO_Eva", -230), MoveXSilent("GO_Octopus", 230)}},
      {{51}, {MoveX("GO_Lisa", 230)}},
      {{131}, {MoveX("GO_Lisa", 0)}},
      {{189}, {MoveX("GO_Shrimp", 0)}},
      {{264}, {MoveX("GO_Clam", 0)}},
      {{372}, {MoveX("GO_Eva", 0)}},
      {{449}, {MoveX("GO_Tuna", 0)}},
      {{366}, {Shake("Img_Octopus")}},
      {{508}, {Shake("Img_Eva")}},
      {{575}, {MoveXSilent("GO_Eva", 0), Play("GO_Inn"), DrawPosition("GO_Inn", 2)}},
  };

  t.callbackMoveEnd = {
      {{15}, {Hide("GO_Negotiation")}},  {{36}, {Hide("GO_Letter"), Hide("GO_PopupBackground")}},
      {{142}, {Sound("PlayEvade")}},     {{203}, {Sound("PlaySmash")}},
      {{277}, {Hide("GO_IllurZac1")}},   {{282}, {Hide("GO_IllurZac2")}},
      {{465}, {Hide("GO_Inn")}},         {{568}, {Sound("PlayKnife")}},
      {{569}, {Hide("GO_IllurShark1")}}, {{575}, {Hide("GO_Room")}},
  };

  t.callbackEnd = {
      {{22, 49}, {Sound("PlayKnock"), Hide("GO_Castle")}},
      {{30, 56}, {Hide("GO_Door")}},
      {{460}, {Hide("GO_City")}},
      {{465}, {Hide("GO_Inn")}},
      {{575}, {Hide("GO_IllurShark2"), Call("CallbackMoveEnd"), Stop()}},
  };

  // What follows an illustration's fade-out.
  t.callbackLoadException = {
      {{143}, {Hide("GO_Evade"), Play("GO_Shrimp"), Place("GO_Shrimp", 230, 140)}},
      {{204}, {Hide("GO_Trap"), Play("GO_Clam")}},
      {{575}, {Hide("GO_IllurShark2"), Move()}},
  };
  return t;
}

}  // namespace

const StoryTables& Story1Tables() {
  // Built on the first call and kept until the program ends, so the reference passed to the
  // StoryController constructor stays valid for any controller, and each Part 1 scene shares the
  // same tables. Building on demand also avoids depending on the order in which static objects of
  // different source files are initialised. The tables are const: what changes during a story has
  // to be kept in the controller.
  static const StoryTables tables = MakeStory1Tables();
  return tables;
}

}  // namespace game
