// Part 2's staging: chapters 7 to 12. Line numbers are line positions in the Part 2 scripts (file line =
// position + 1, docs/assets.md); tools/story_check keeps the scripts in step with them. Rows run top to
// bottom; a row whose first step is Lock() keeps taps out until the chain it starts ends in a handler
// that lifts the lock. Part 2 has no CallbackLoadException: its illustrations fade out into
// CallbackMoveEnd, or into CallbackEnd where a portrait moves after them (line 313).
#include "story/story2_controller.h"

namespace game {

using namespace staging;

namespace {

// Adapts the member function to the plain function pointer the tables hold. The cast is unchecked:
// it holds because Story2Controller's constructor is what hands these tables to the base class.
// Giving them to another kind of controller would make it undefined behaviour.
bool ReviewFirst(StoryController& story) { return static_cast<Story2Controller&>(story).OfferReview(); }

// Builds the tables that one script line runs through, joined only by the line number. At 59,
// staging locks input, hides GO_Eva and calls Move(); moveCharacter's row for 59 slides GO_Tuna to
// x 0; the slide ends in CallbackMoveEnd, which has no row for 59 and just lifts the lock.
// Renumbering a line therefore means changing it in each table that mentions it, and in the
// speaker tests.
StoryTables MakeStory2Tables() {
  StoryTables t;
  // Part 3's tables read this same script, with positions that continue after the ones used here.
  // A line inserted in chapter 7 would shift the later rows of both parts.
  t.script = "Data/Part2Data";

  // A code is the chapter number times ten plus the half: 7 * 10 + 1 = 71 opens chapter 7 and 72
  // continues it after the battle. Undivided chapters end in 0, as 100 and 120 do. The same codes
  // key the covers, props, speakers and staging below.
  t.sections = {{71, "ch7_1"}, {72, "ch7_2"}, {81, "ch8_1"},   {82, "ch8_2"},   {91, "ch9_1"},
                {92, "ch9_2"}, {100, "ch10"}, {111, "ch11_1"}, {112, "ch11_2"}, {120, "ch12"}};

  // Only the code that opens a chapter has a row; 72, 82, 92 and 112 carry on a chapter already
  // announced and have none. Each row gives the chapter number and then the title, both in the
  // order Korean, Japanese, English.
  t.covers = {
      {71, {"7 장", "第 7 章", "Chapter 7"}, {"참치의 결의", "マグロの決意", "Tuna's Determination"}},
      {81, {"8 장", "第 8 章", "Chapter 8"}, {"피의 샬롯", "血のシャーロット", "Charlotte of The Blood"}},
      {91, {"9 장", "第 9 章", "Chapter 9"}, {"철가면 마야", "鉄仮面マヤ", "Maya The Iron Mask"}},
      {100, {"10 장", "第 10 章", "Chapter 10"}, {"누명", "濡れ衣", "The False Accusation"}},
      {111, {"11 장", "第 11 章", "Chapter 11"}, {"발도라", "ヴァルドラ", "The Valdorra"}},
      {120, {"12 장", "第 12 章", "Chapter 12"}, {"모둠회 2", "刺身盛り合わせ 2", "The Assorted Raw Fish 2"}},
  };

  // Hidden at set-up; at an after-battle code, the opponent who opens the story comes on under the lock.
  t.props = {
      // The plain stays at 72: the after-battle story goes on where the duel was fought.
      Props({71}).Hides({"GO_Zidane", "GO_Eva", "GO_Tuna", "GO_PopupBackground", "GO_Pigeon"}),
      Props({72})
          .Hides({"GO_Eva", "GO_Tuna", "GO_PopupBackground", "GO_Pigeon"})
          .Opens({Lock(), Hide("GO_City"), Play("GO_Tuna"), White("Img_Tuna"), Sprite("Img_Tuna", 28)}),
      Props({81, 82}).Hides({"GO_Eva", "GO_Charlotte", "GO_Charlotte2"}),
      Props({82}).Opens({Lock(), Play("GO_Charlotte2"), White("Img_Charlotte2"), Sprite("Img_Charlotte2", 32)}),
      // Only chapter 9 holds the review prompt; it waits hidden for the end of the chapter.
      Props({91, 92}).Hides({"GO_Review"}),
      Props({91, 92}).Hides({"GO_Eva", "GO_Maya"}),
      Props({92}).Opens({Lock(), Play("GO_Maya"), White("Img_Maya"), Sprite("Img_Maya", 34)}),
      Props({100}).Hides({"GO_Mark", "GO_Lisa", "GO_Eva", "GO_Guard", "GO_Octopus", "GO_Plain", "GO_Kidnap",
                          "GO_PopupBackground", "GO_Note"}),
      Props({111, 112})
          .Hides({"GO_Eva", "GO_Octopus", "GO_Octopus2", "GO_Guard", "GO_Captain", "GO_Mark", "GO_IllurOctopus1",
                  "GO_IllurOctopus2"}),
      Props({112}).Opens({Lock(), Play("GO_Octopus2"), White("Img_Octopus2"), Sprite("Img_Octopus2", 38)}),
      Props({120}).Hides({"GO_Lisa", "GO_Shrimp", "GO_Clam", "GO_Octopus", "GO_Blowfish", "GO_Tuna", "GO_Shark",
                          "GO_Cheers", "GO_Happy"}),
  };

  // Speaker tests, in order; the first that matches a line decides. A line number makes the line
  // count as that speaker's whoever the talker is.
  const std::vector<std::string_view> kMark{"마커", "マーク", "Mark"};
  // The views point at string literals, which live as long as the program, so they stay valid
  // after this function returns.
  const std::vector<std::string_view> kLisa{"리사", "リサ", "Lisa"};
  const std::vector<std::string_view> kGuard{"경비병", "警備兵", "Guard"};
  // Serves chapters 10 and 11. Chapter 12 lights the same Img_Octopus under the name Mia, with a
  // test of its own.
  const std::vector<std::string_view> kOctopus{"문어", "タコ", "Octopus"};
  const Pick charlotte = FromLine("Img_Charlotte", 83, "Img_Charlotte2");
  // The change at 302 matches the staging row that hides GO_Octopus and plays GO_Octopus2 on that
  // very line. If the two numbers drifted apart, the light would go to the hidden portrait.
  const Pick octopus = FromLine("Img_Octopus", 302, "Img_Octopus2");
  t.speakers = {
      {{71, 72},
       {
           Speaker(kEva).Or({10}).Lights({"Img_Eva"}).Dims({"Img_Tuna"}).Front("GO_Eva"),
           Speaker({"참치", "マグロ", "Tuna", "???"}).Lights({"Img_Tuna"}).Dims({"Img_Eva"}).Front("GO_Tuna"),
           AnyoneElse().Dims({"Img_Eva", "Img_Tuna"}),
       }},
      {{81, 82},
       {
           Speaker(kEva).Or({132}).Lights({"Img_Eva"}).Dims({charlotte}).Front("GO_Eva"),
           Speaker({"샬롯", "シャーロット", "Charlotte"})
               .Lights({charlotte})
               .Dims({"Img_Eva"})
               .Front(FromLine("GO_Charlotte", 83, "GO_Charlotte2")),
           AnyoneElse().Dims({"Img_Eva", "Img_Charlotte", "Img_Charlotte2"}),
       }},
      {{91, 92},
       {
           Speaker(kEva).Lights({"Img_Eva"}).Dims({"Img_Maya"}).Front("GO_Eva"),
           Speaker({"마야", "マヤ", "Maya", "???"}).Lights({"Img_Maya"}).Dims({"Img_Eva"}).Front("GO_Maya"),
           AnyoneElse().Dims({"Img_Eva", "Img_Maya"}),
       }},
      {{100},
       {
           Speaker(kMark).Or({225}).Lights({"Img_Mark"}).Dims({"Img_Lisa", "Img_Eva", "Img_Guard"}).Front("GO_Mark"),
           Speaker(kLisa).Lights({"Img_Lisa"}).Dims({"Img_Mark", "Img_Eva", "Img_Octopus"}).Front("GO_Lisa", {255}),
           Speaker(kEva).Lights({"Img_Eva"}).Dims({"Img_Lisa", "Img_Mark", "Img_Guard"}).Front("GO_Eva", {241}),
           Speaker(kGuard).Lights({"Img_Guard"}).Dims({"Img_Eva", "Img_Lisa", "Img_Mark"}).Front("GO_Guard"),
           Speaker(kOctopus).Lights({"Img_Octopus"}).Dims({"Img_Lisa"}).Front("GO_Octopus"),
           AnyoneElse().Dims({"Img_Mark", "Img_Lisa", "Img_Eva", "Img_Guard", "Img_Octopus"}),
       }},
      {{111, 112},
       {
           Speaker(kEva)
               .Lights({"Img_Eva"})
               .Dims({"Img_Octopus", "Img_Octopus2", "Img_Guard", "Img_Captain", "Img_Mark"})
               .Front("GO_Eva", {298, 313}),
           Speaker(kOctopus)
               .Or({302})
               .Lights({octopus})
               .Dims({"Img_Eva"})
               .Front(FromLine("GO_Octopus", 302, "GO_Octopus2")),
           Speaker(kGuard).Lights({"Img_Guard"}).Dims({"Img_Eva"}).Front("GO_Guard"),
           Speaker({"경비대장", "警備隊長", "Chief Guard"})
               .Lights({"Img_Captain"})
               .Dims({"Img_Eva"})
               .Front("GO_Captain"),
           Speaker(kMark).Lights({"Img_Mark"}).Dims({"Img_Eva"}).Front("GO_Mark"),
           AnyoneElse().Dims({"Img_Eva", "Img_Octopus", "Img_Octopus2", "Img_Guard", "Img_Captain", "Img_Mark"}),
       }},
      // The band's own names: chapter 12 is where they give them. Nicole's Japanese name plate begins
      // with the kanji for two, as the script writes it.
      {{120},
       {
           Speaker(kLisa).Lights({"Img_Lisa"}),
           Speaker({"루시", "ルーシー", "Lucy"}).Lights({"Img_Shrimp"}).Dims({"Img_Clam"}).Front("GO_Shrimp"),
           Speaker({"마샤", "マーシャ", "Marsha"}).Lights({"Img_Clam"}).Dims({"Img_Shrimp"}).Front("GO_Clam"),
           Speaker({"미아", "ミア", "Mia"}).Lights({"Img_Octopus"}),
           Speaker({"니콜", "\u4e8cコル", "Nicole"}).Lights({"Img_Blowfish"}).Dims({"Img_Tuna"}).Front("GO_Blowfish"),
           Speaker({"소피아", "ソフィア", "Sophia"})
               .Lights({"Img_Tuna"})
               .Dims({"Img_Shrimp", "Img_Blowfish"})
               .Front("GO_Tuna"),
           Speaker({"줄리아", "ジュリア", "Julia"}).Lights({"Img_Shark"}),
           AnyoneElse()
               .Lights({"Img_Shrimp", "Img_Clam"})
               .Dims({"Img_Lisa", "Img_Octopus", "Img_Blowfish", "Img_Tuna", "Img_Shark"}),
       }},
  };

  // Several rows may name the same line, and then their order in the table counts, not their line
  // numbers: at 250 Lisa is played and placed first, and a later row sets her sprite. A locked row
  // has to start something that ends. Hiding alone starts nothing, so 245 adds Move(), which
  // slides GO_Guard to the centre, while 371 only hides GO_Clam and takes no lock. Play leads on
  // to moveCharacter: 40 brings on GO_Eva, then splits GO_Tuna to make room.
  t.staging = {
      {71,
       {
           {{3}, {Lock(), Show("GO_PopupBackground"), Play("GO_Pigeon")}},
           {{4}, {Lock(), FadeOut("GO_Pigeon", "CallbackMoveEnd")}},
           {{6, 10}, {Lock(), Play("GO_Eva")}},
           {{8}, {Lock(), FadeIn("GO_Zidane"), Hide("GO_Eva")}},
           {{9}, {Lock(), Play("GO_Tuna")}},
           {{31, 35}, {EvaSprite(3)}},
           {{33}, {EvaSprite(1)}},
       }},
      {72,
       {
           {{40}, {Lock(), Play("GO_Eva")}},
           {{42, 54}, {EvaSprite(3)}},
           {{46, 55}, {EvaSprite(1)}},
           {{59}, {Lock(), Hide("GO_Eva"), Move()}},
       }},
      {81,
       {
           {{67}, {Lock(), Play("GO_Eva")}},
           {{70}, {Lock(), Play("GO_Charlotte")}},
           {{82}, {Lock(), Hide("GO_Charlotte"), Move()}},
           {{84}, {Lock(), Play("GO_Charlotte2")}},
       }},
      {82,
       {
           {{90}, {Lock(), Play("GO_Eva")}},
           {{115}, {EvaSprite(3)}},
           {{117, 122}, {EvaSprite(1)}},
           {{120}, {EvaSprite(2)}},
           {{132}, {Lock(), Hide("GO_Charlotte2"), Move()}},
       }},
      {91,
       {
           {{139}, {Lock(), Play("GO_Maya")}},
           {{140}, {Lock(), Play("GO_Eva")}},
       }},
      {92,
       {
           {{164}, {Lock(), Play("GO_Eva")}},
           {{171, 184}, {EvaSprite(3)}},
           {{173, 186, 193, 206}, {EvaSprite(1)}},
           {{192, 204}, {EvaSprite(2)}},
           {{217}, {Lock(), Move()}},
           {{219}, {Lock(), Move()}},
       }},
      {100,
       {
           {{225}, {Lock(), Play("GO_Mark")}},
           {{227}, {Lock(), Play("GO_Lisa")}},
           {{236}, {Lock(), Hide("GO_Lisa"), Play("GO_Eva"), Place("GO_Eva", 230, 140), EvaSprite(3)}},
           {{240}, {Lock(), Play("GO_Kidnap"), ToFront("GO_Kidnap")}},
           {{241}, {Lock(), FadeOut("GO_Kidnap", "CallbackMoveEnd")}},
           {{244}, {Lock(), Hide("GO_Mark"), Play("GO_Guard"), Place("GO_Guard", -230, 140)}},
           {{245}, {Lock(), Hide("GO_Eva"), Move()}},
           {{247}, {Lock(), Play("GO_Mark"), Hide("GO_Guard"), Hide("GO_Eva")}},
           {{249}, {Lock(), Hide("GO_Mark"), Play("GO_Plain")}},
           {{250}, {Lock(), Play("GO_Lisa"), Place("GO_Lisa", 0, 140)}},
           {{251}, {Lock(), Play("GO_Octopus")}},
           {{254},
            {Lock(), Show("GO_PopupBackground"), ToFront("GO_PopupBackground"), Play("GO_Note"), ToFront("GO_Note")}},
           {{255}, {Lock(), FadeOut("GO_Note", "CallbackMoveEnd")}},
           {{231, 250, 253, 259, 263, 265}, {LisaSprite(6)}},
           {{257}, {LisaSprite(8)}},
           {{232, 251, 254, 260, 264, 266}, {LisaSprite(5)}},
       }},
      {111,
       {
           {{272}, {Lock(), Play("GO_Eva")}},
           {{275}, {Lock(), Play("GO_Guard")}},
           {{297}, {Lock(), ToFront("GO_Eva"), Play("GO_IllurOctopus1"), ToFront("GO_IllurOctopus1")}},
           {{298}, {Lock(), FadeOut("GO_IllurOctopus1", "CallbackMoveEnd")}},
           {{282}, {EvaSprite(2)}},
           {{284, 302}, {EvaSprite(1)}},
           {{300, 304}, {EvaSprite(3)}},
           {{281}, {Lock(), Hide("GO_Guard"), Play("GO_Octopus"), Place("GO_Octopus", 230, 140)}},
           {{284}, {Lock(), Hide("GO_Octopus"), Play("GO_Guard")}},
           {{285}, {Lock(), Hide("GO_Guard"), Play("GO_Octopus")}},
           {{286}, {Lock(), Hide("GO_Octopus"), Play("GO_Captain"), Place("GO_Captain", 220, 140)}},
           {{287}, {Lock(), Hide("GO_Octopus"), Hide("GO_Captain"), Move()}},
           {{289}, {Lock(), Play("GO_Octopus"), Place("GO_Octopus", 0, 140)}},
           {{302}, {Lock(), Hide("GO_Octopus"), Play("GO_Octopus2"), Place("GO_Octopus2", 230, 140)}},
       }},
      {112,
       {
           {{309}, {Lock(), Play("GO_Eva")}},
           {{312}, {Lock(), Hide("GO_Octopus2"), Play("GO_IllurOctopus2"), ToFront("GO_IllurOctopus2")}},
           {{313}, {Lock(), FadeOut("GO_IllurOctopus2", "CallbackEnd")}},
           {{315}, {Lock(), Play("GO_Mark")}},
           {{337}, {Lock(), Hide("GO_Eva"), Move()}},
       }},
      {120,
       {
           {{346, 372, 394}, {Lock(), Play("GO_Lisa")}},
           {{346, 353, 356, 358, 363, 365, 373, 392}, {LisaSprite(6)}},
           {{347, 354, 357, 359, 364, 366, 374, 393}, {LisaSprite(5)}},
           {{347, 377}, {Lock(), Hide("GO_Lisa"), Play("GO_Shrimp")}},
           {{348, 378}, {Lock(), Play("GO_Clam")}},
           {{351}, {Lock(), Hide("GO_Shrimp"), Hide("GO_Clam"), Play("GO_Blowfish")}},
           {{352}, {Lock(), Hide("GO_Blowfish"), Play("GO_Lisa")}},
           {{359}, {Lock(), Hide("GO_Lisa"), Play("GO_Shrimp"), Place("GO_Shrimp", 0, 140)}},
           {{360}, {Lock(), Hide("GO_Shrimp"), Hide("GO_Lisa"), Play("GO_Tuna")}},
           {{361}, {Lock(), Hide("GO_Tuna"), Play("GO_Lisa")}},
           {{367}, {Lock(), Hide("GO_Lisa"), Play("GO_Tuna"), Place("GO_Tuna", 0, 140)}},
           {{369}, {Lock(), Hide("GO_Tuna"), Play("GO_Shrimp"), Place("GO_Shrimp", 0, 140)}},
           {{370}, {Lock(), Hide("GO_Shrimp"), Play("GO_Clam"), Place("GO_Clam", 0, 140)}},
           {{371}, {Hide("GO_Clam")}},
           {{374}, {Lock(), Play("GO_Cheers"), ToFront("GO_Cheers")}},
           {{376}, {Lock(), FadeOut("GO_Cheers", "CallbackMoveEnd")}},
           {{382}, {Lock(), Hide("GO_Shrimp"), Hide("GO_Clam"), Play("GO_Tuna")}},
           {{383}, {Lock(), Play("GO_Blowfish")}},
           {{385}, {Hide("GO_Tuna"), Hide("GO_Blowfish")}},
           {{386}, {Lock(), Play("GO_Octopus")}},
           {{387}, {Lock(), Hide("GO_Octopus"), Play("GO_Blowfish"), Place("GO_Blowfish", 0, 140)}},
           {{389}, {Lock(), Hide("GO_Blowfish"), Play("GO_Shrimp"), Place("GO_Shrimp", 0, 140)}},
           {{390}, {Lock(), Hide("GO_Shrimp"), Play("GO_Tuna"), Place("GO_Tuna", 0, 140)}},
           {{391}, {Lock(), Hide("GO_Tuna"), Play("GO_Shark")}},
           {{392}, {Lock(), Hide("GO_Shark"), Play("GO_Lisa")}},
           {{393}, {Hide("GO_Lisa")}},
           {{395}, {Lock(), Play("GO_Happy"), ToFront("GO_Happy")}},
       }},
  };

  // Moves last 1 s and end in CallbackMoveEnd (a split calls it once per portrait); a line without a
  // row lifts the lock.
  t.moveCharacter = {
      {{10, 40}, {Split("GO_Tuna")}},
      {{70}, {Split("GO_Charlotte")}},
      {{84, 90}, {Split("GO_Charlotte2")}},
      {{140, 164}, {Split("GO_Maya")}},
      {{275}, {Split("GO_Guard")}},
      {{289}, {Split("GO_Octopus")}},
      {{309}, {Split("GO_Octopus2")}},
      {{59}, {MoveX("GO_Tuna", 0)}},
      {{82, 132, 219, 287, 313}, {MoveX("GO_Eva", 0)}},
      {{245}, {MoveX("GO_Guard", 0)}},
      {{247, 337}, {MoveX("GO_Mark", 0)}},
      {{227}, {MoveX("GO_Mark", -200), MoveX("GO_Lisa", 200)}},
      {{251}, {MoveX("GO_Lisa", -210), MoveX("GO_Octopus", 210)}},
      {{315}, {MoveX("GO_Eva", -220), MoveX("GO_Mark", 220)}},
      {{348, 378}, {MoveX("GO_Shrimp", -220), MoveX("GO_Clam", 220)}},
      {{383}, {MoveX("GO_Tuna", -220), MoveX("GO_Blowfish", 220)}},
      // Maya's stamp shakes the bridge under her for two seconds before she is gone.
      {{217}, {Shake("Img_Maya", 2)}},
  };

  // Puts away what must stay visible until an effect has finished. GO_City goes here at 8, not in
  // the staging row that starts GO_Zidane's fade-in, so the stage is not bare during the fade;
  // GO_Maya likewise stays until her shake at 217 is over. Lines that move two portraits reach
  // this handler twice, and none of them has a row here: a step added for one, such as 227, would
  // run twice.
  t.callbackMoveEnd = {
      {{4}, {Hide("GO_Pigeon"), Hide("GO_PopupBackground")}},
      {{8}, {Hide("GO_City")}},
      {{217}, {Hide("GO_Maya")}},
      {{241}, {Hide("GO_Kidnap")}},
      {{255}, {Hide("GO_Note"), Hide("GO_PopupBackground")}},
      {{298}, {Hide("GO_IllurOctopus1")}},
      {{376}, {Hide("GO_Cheers")}},
  };

  // At 312 GO_Octopus2 left the stage, so Eva has to return to the centre once the illustration is
  // gone. This row hides the picture, then moveCharacter's row for 313 slides GO_Eva to x 0, and
  // that slide ends in CallbackMoveEnd, which lifts the lock. Fading into CallbackMoveEnd instead
  // would skip the slide.
  t.callbackEnd = {
      {{313}, {Hide("GO_IllurOctopus2")}},
  };

  // The hook is set for the whole of Part 2, not for one section, so OfferReview has to do its own
  // stage test and return false elsewhere. Part 3's tables set no such hook.
  t.beforeHandOver = &ReviewFirst;
  return t;
}

}  // namespace

// Builds the tables on the first call and returns the same object from then on, so the reference
// each controller's constructor passes to its base stays valid between scenes. They are const and
// shared: state that belongs to one scene has to live in the controller.
const StoryTables& Story2Tables() {
  static const StoryTables tables = MakeStory2Tables();
  return tables;
}

}  // namespace game
