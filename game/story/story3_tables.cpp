// Part 3's staging: chapters 13 to 16 and the Epilogue. Line numbers are line positions in the Part 2
// scripts, which hold these chapters after chapter 12 (file line = position + 1, docs/assets.md);
// tools/story_check keeps the scripts in step with them. Rows run top to bottom; a row whose first step
// is Lock() keeps taps out until the chain it starts ends in a handler that lifts the lock.
#include "story/story3_controller.h"

namespace game {

using namespace staging;

namespace {

const std::vector<std::string_view> kKaren{"카렌", "カレン", "Karen"};
const std::vector<std::string_view> kLisa{"리사", "リサ", "Lisa"};
const std::vector<std::string_view> kZac{"자크", "ザック", "Zac"};

StoryTables MakeStory3Tables() {
  StoryTables t;
  t.script = "Data/Part2Data";

  t.sections = {{131, "ch13_1"}, {132, "ch13_2"}, {141, "ch14_1"},  {142, "ch14_2"},
                {150, "ch15"},   {160, "ch16"},   {170, "epilogue"}};

  t.covers = {
      {131, {"13 장", "第 13 章", "Chapter 13"}, {"웃는 여자들", "笑う女たち", "The Laughing Women"}},
      {141, {"14 장", "第 14 章", "Chapter 14"}, {"잔혹한 사랑", "残酷な愛", "The Cruel Love"}},
      {150, {"15 장", "第 15 章", "Chapter 15"}, {"진실", "真実", "The Truth"}},
      {160, {"16 장", "第 16 章", "Chapter 16"}, {"암투", "暗闘", "The Veiled Enmity"}},
      {170, {"에필로그", "エピローグ", "Epilogue"}, {"", "", ""}},
  };

  // Hidden at set-up; after the battle of chapter 13 Karen comes on under the lock, while chapter 14's
  // after-battle story opens on the picture of Lisa fallen with input open.
  t.props = {
      Props({131, 132}).Hides({"GO_Eva", "GO_Karen", "GO_Knife"}),
      Props({132}).Opens({Lock(), Play("GO_Karen"), White("Img_Karen"), Sprite("Img_Karen", 36)}),
      Props({141, 142})
          .Hides({"GO_Eva", "GO_Karen", "GO_Lisa", "GO_Lisa2", "GO_Zac", "GO_Poison", "GO_LisaDied", "GO_LisaHand",
                  "GO_EvaLisa"}),
      Props({142}).Opens({Show("GO_LisaDied")}),
      Props({150}).Hides({"GO_Eva", "GO_Jin", "GO_Mark", "GO_Blowfish", "GO_PopupBackground", "GO_Nababa"}),
      Props({160}).Hides({"GO_Mountain", "GO_Kaiser", "GO_Kaiser2", "GO_Zac", "GO_Mellisa", "GO_Karen", "GO_Charlotte",
                          "GO_RedCaptain", "GO_Redhat", "GO_ZacDied", "GO_Knife", "GO_MellisaDied1", "GO_MellisaDied2",
                          "GO_RedhatDied"}),
      Props({170}).Hides({"GO_IllurMark", "GO_Epilogue"}),
  };

  // Speaker tests, in order; the first that matches a line decides. A line number makes the line count
  // as that speaker's whoever the talker is (Karen's laugh told as narration, Jin greeting from the dark).
  t.speakers = {
      {{131, 132},
       {
           Speaker(kEva).Lights({"Img_Eva"}).Dims({"Img_Karen"}).Front("GO_Eva"),
           Speaker({"카렌", "カレン", "Karen", "???"})
               .Or({411})
               .Lights({"Img_Karen"})
               .Dims({"Img_Eva"})
               .Front("GO_Karen"),
           AnyoneElse().Dims({"Img_Eva", "Img_Karen"}),
       }},
      {{141, 142},
       {
           // At 500 the cup's violet dregs fade out over the stage: Eva cries out without covering them.
           Speaker(kEva)
               .Lights({"Img_Eva"})
               .Dims({"Img_Karen", "Img_Lisa", "Img_Lisa2", "Img_Zac"})
               .Front("GO_Eva", {500}),
           Speaker(kKaren).Lights({"Img_Karen"}).Dims({"Img_Eva"}).Front("GO_Karen"),
           // From 507 to the end of the chapter's first half the poison speaks through Lisa.
           Speaker(kLisa)
               .Lights({AtLines("Img_Lisa2", 507, 529, "Img_Lisa")})
               .Dims({"Img_Eva", "Img_Zac"})
               .Front(AtLines("GO_Lisa2", 507, 529, "GO_Lisa")),
           Speaker(kZac).Lights({"Img_Zac"}).Dims({"Img_Lisa2", "Img_Eva"}).Front("GO_Zac"),
           AnyoneElse().Dims({"Img_Eva", "Img_Karen", "Img_Lisa", "Img_Lisa2", "Img_Zac"}),
       }},
      {{150},
       {
           Speaker(kEva).Lights({"Img_Eva"}).Dims({"Img_Jin", "Img_Mark", "Img_Blowfish"}).Front("GO_Eva"),
           Speaker({"진", "ジン", "Jin"})
               .Or({555})
               .Lights({"Img_Jin"})
               .Dims({"Img_Eva", "Img_Mark", "Img_Blowfish"})
               .Front("GO_Jin"),
           // At 600 the dried flower is still fading out in front of him.
           Speaker({"마커", "マーク", "Mark"})
               .Lights({"Img_Mark"})
               .Dims({"Img_Jin", "Img_Eva", "Img_Blowfish"})
               .Front("GO_Mark", {600}),
           Speaker({"복어", "フグ", "Blowfish", "???"})
               .Or({594})
               .Lights({"Img_Blowfish"})
               .Dims({"Img_Jin", "Img_Eva", "Img_Mark"})
               .Front("GO_Blowfish"),
           AnyoneElse().Dims({"Img_Eva", "Img_Jin", "Img_Mark", "Img_Blowfish"}),
       }},
      {{160},
       {
           // Kaiser rages from 712 on; at 740 the fallen redhat's picture still fades out before him.
           Speaker({"카이저", "カイザー", "Kaiser"})
               .Or({698})
               .Lights({FromLine("Img_Kaiser", 712, "Img_Kaiser2")})
               .Dims({"Img_Zac", "Img_Mellisa", "Img_Karen"})
               .Front(FromLine("GO_Kaiser", 712, "GO_Kaiser2"), {740}),
           Speaker(kZac).Lights({"Img_Zac"}).Dims({"Img_Kaiser", "Img_Kaiser2"}).Front("GO_Zac"),
           Speaker({"멜리사", "メリッサ", "Mellisa"})
               .Or({720})
               .Lights({"Img_Mellisa"})
               .Dims({"Img_Kaiser2"})
               .Front("GO_Mellisa"),
           Speaker(kKaren).Lights({"Img_Karen"}).Dims({"Img_Kaiser2"}).Front("GO_Karen"),
           Speaker({"샬롯", "シャーロット", "Charlotte"})
               .Lights({"Img_Charlotte"})
               .Dims({"Img_Karen"})
               .Front("GO_Charlotte"),
           Speaker({"붉은대장", "赤い隊長", "Captain"}).Lights({"Img_RedCaptain"}).Front("GO_RedCaptain"),
           Speaker({"붉은대원", "赤い帽子", "Redhat"})
               .Lights({"Img_Redhat"})
               .Dims({"Img_RedCaptain"})
               .Front("GO_Redhat"),
           AnyoneElse().Dims({"Img_Kaiser", "Img_Kaiser2", "Img_Zac", "Img_Mellisa", "Img_Karen", "Img_Charlotte"}),
       }},
      // The Epilogue lights no one.
  };

  // The knife is shown and thrown; its animation's end hides it and opens input.
  const std::vector<Op> throwKnife{Lock(), Show("GO_Knife"), ToFront("GO_Knife"),
                                   StartSequence("CallbackAnimationEnd")};

  t.staging = {
      {131,
       {
           {{401}, {Lock(), Play("GO_Eva")}},
           {{403}, throwKnife},
           {{404}, {EvaSprite(3)}},
           {{406, 424}, {EvaSprite(1)}},
           {{422}, {EvaSprite(4)}},
           {{405}, {Lock(), Play("GO_Karen")}},
       }},
      {132,
       {
           {{429}, {Lock(), Play("GO_Eva")}},
           {{440, 449}, {EvaSprite(2)}},
           {{442, 445, 451}, {EvaSprite(1)}},
           {{443}, {EvaSprite(4)}},
           {{441}, {Lock(), Move()}},
       }},
      {141,
       {
           {{466, 516}, {Lock(), Play("GO_Eva")}},
           {{467}, {Lock(), Play("GO_Karen")}},
           {{471}, {Hide("GO_Eva"), Hide("GO_Karen")}},
           {{474}, {Lock(), Play("GO_Eva"), Place("GO_Eva", 0, 140)}},
           {{476}, {Lock(), Hide("GO_Eva"), Play("GO_Lisa")}},
           {{477}, {Lock(), Hide("GO_Lisa"), Play("GO_Eva")}},
           {{480}, {Lock(), Play("GO_Lisa")}},
           {{485}, {Lock(), Hide("GO_Lisa"), Play("GO_Karen")}},
           {{487}, {Lock(), Hide("GO_Karen"), Play("GO_Lisa")}},
           {{487, 489}, {LisaSprite(6)}},
           {{488, 490, 500}, {LisaSprite(5)}},
           {{498}, {LisaSprite(8)}},
           {{492}, {Sprite("Img_Zac", 10)}},
           {{493, 502, 521}, {EvaSprite(3)}},
           {{496, 504}, {EvaSprite(1)}},
           {{492, 504}, {Lock(), Hide("GO_Lisa"), Play("GO_Zac"), Place("GO_Zac", 230, 140)}},
           {{494}, {Lock(), Hide("GO_Zac"), Play("GO_Lisa")}},
           {{499}, {Lock(), Play("GO_Poison"), ToFront("GO_Poison")}},
           {{500}, {Lock(), FadeOut("GO_Poison", "CallbackMoveEnd")}},
           {{506}, {Hide("GO_Eva"), Hide("GO_Zac")}},
           {{507}, {Lock(), Hide("GO_Lisa"), Play("GO_Lisa2")}},
           {{508}, {Lock(), Play("GO_Zac"), Place("GO_Zac", 0, 140)}},
           {{514}, {Lock(), Hide("GO_Zac"), Move()}},
       }},
      {142,
       {
           {{544}, {Lock(), Play("GO_LisaHand"), ToFront("GO_LisaHand")}},
           {{546}, {Lock(), Play("GO_EvaLisa"), ToFront("GO_EvaLisa")}},
       }},
      {150,
       {
           {{555}, {Lock(), Play("GO_Jin")}},
           {{558}, {Lock(), Play("GO_Mark"), Sprite("Img_Mark", 13)}},
           {{567}, {Sprite("Img_Mark", 12)}},
           {{581, 666}, {EvaSprite(3)}},
           {{582, 604, 624, 671}, {EvaSprite(1)}},
           {{602, 622, 669}, {EvaSprite(2)}},
           {{568, 588, 597, 616, 622, 667, 691}, {Lock(), Hide("GO_Jin"), Play("GO_Eva"), Place("GO_Eva", -200, 140)}},
           {{584, 592, 612, 618, 624, 682}, {Lock(), Hide("GO_Eva"), Play("GO_Jin")}},
           {{593, 601, 617}, {Lock(), Hide("GO_Mark"), Play("GO_Blowfish")}},
           {{599},
            {Lock(), Show("GO_PopupBackground"), ToFront("GO_PopupBackground"), Play("GO_Nababa"),
             ToFront("GO_Nababa")}},
           {{600}, {FadeOut("GO_Nababa", "CallbackMoveEnd")}},
           {{600, 605, 619}, {Lock(), Hide("GO_Blowfish"), Play("GO_Mark")}},
           {{691}, {Lock(), Hide("GO_Mark"), Play("GO_Eva")}},
       }},
      {160,
       {
           {{698}, {Lock(), Play("GO_Kaiser")}},
           {{700}, {Lock(), Play("GO_Zac")}},
           {{707}, {Sprite("Img_Zac", 10)}},
           {{713}, {Lock(), Hide("GO_Kaiser"), Play("GO_Kaiser2"), Place("GO_Kaiser2", -180, 140)}},
           {{715}, {Lock(), Play("GO_ZacDied"), ToFront("GO_ZacDied")}},
           {{718}, {Lock(), Sound("PlayBroken"), FadeOut("GO_ZacDied", "CallbackMoveEnd")}},
           {{719}, {Lock(), Play("GO_Kaiser2")}},
           {{723}, {Lock(), Hide("GO_Kaiser2"), Move()}},
           {{725}, {Sprite("Img_Mellisa", 15)}},
           {{727}, {Sprite("Img_Mellisa", 14)}},
           {{728}, throwKnife},
           {{729}, {Lock(), Play("GO_MellisaDied1"), ToFront("GO_MellisaDied1")}},
           {{730}, {Lock(), FadeOut("GO_MellisaDied1", "CallbackMoveEnd")}},
           {{731}, {Lock(), Play("GO_MellisaDied2"), ToFront("GO_MellisaDied2")}},
           {{732}, {Lock(), FadeOut("GO_MellisaDied2", "CallbackMoveEnd")}},
           {{734}, {Lock(), Hide("GO_Mellisa"), Play("GO_Mountain")}},
           {{735}, {Sound("PlaySword")}},
           {{739}, {Lock(), Play("GO_RedhatDied"), ToFront("GO_RedhatDied")}},
           {{740}, {Lock(), FadeOut("GO_RedhatDied", "CallbackMoveEnd")}},
           {{741}, {Lock(), Play("GO_Karen")}},
           {{743}, {Hide("GO_Kaiser2")}},
           {{744}, {Lock(), Play("GO_Charlotte")}},
           {{745}, {Hide("GO_Karen"), Hide("GO_Charlotte")}},
           {{747}, {Lock(), Play("GO_RedCaptain")}},
           {{748}, {Lock(), Play("GO_Redhat")}},
           {{749}, {Hide("GO_RedCaptain"), Hide("GO_Redhat")}},
       }},
      {170,
       {
           {{754}, {Lock(), Play("GO_IllurMark")}},
           {{787}, {Lock(), Play("GO_Epilogue")}},
       }},
  };

  // Moves last 1 s and end in CallbackMoveEnd (a split calls it once per portrait); a line without a
  // row lifts the lock.
  t.moveCharacter = {
      {{405, 429, 467}, {Split("GO_Karen")}},
      {{480, 531}, {Split("GO_Lisa")}},
      {{516}, {Split("GO_Lisa2")}},
      {{441}, {Shake("Img_Karen")}},
      {{508}, {MoveX("GO_Lisa2", -210), MoveX("GO_Zac", 210)}},
      {{514}, {MoveX("GO_Lisa2", 0)}},
      {{558}, {MoveX("GO_Mark", 200)}},
      {{593}, {MoveX("GO_Blowfish", 230)}},
      {{691}, {MoveX("GO_Eva", 0)}},
      {{700}, {MoveX("GO_Zac", 220)}},
      {{719}, {MoveX("GO_Mellisa", 210)}},
      {{723}, {MoveX("GO_Mellisa", 0)}},
      {{741}, {MoveX("GO_Kaiser2", -180), MoveX("GO_Karen", 210)}},
      {{743}, {MoveX("GO_Karen", 0)}},
      {{744}, {MoveX("GO_Charlotte", -210)}},
      {{748}, {MoveX("GO_RedCaptain", -250), MoveX("GO_Redhat", 250)}},
  };

  t.callbackEnd = {
      {{733}, {Hide("GO_Camp")}},
  };

  // After lifting the lock, except at 718 and 730: there a fade-out brings on the next portrait, whose
  // entrance opens input when it ends.
  t.moveEndKeepsLock = {718, 730};
  t.callbackMoveEnd = {
      {{544}, {Hide("GO_LisaDied")}},
      {{546}, {Hide("GO_LisaHand")}},
      {{600}, {Hide("GO_Nababa"), Hide("GO_PopupBackground")}},
      {{715}, {Hide("GO_Zac"), Hide("GO_Kaiser2")}},
      {{718}, {Hide("GO_ZacDied"), Play("GO_Mellisa")}},
      {{729}, {Hide("GO_Mellisa")}},
      {{730}, {Hide("GO_MellisaDied1"), Play("GO_Kaiser2"), Place("GO_Kaiser2", 0, 140)}},
      {{732}, {Hide("GO_MellisaDied2")}},
      {{739}, {Sound("PlayEvade")}},
      {{740}, {Hide("GO_RedhatDied")}},
      {{786}, {Hide("GO_IllurMark")}},
  };

  // The knife's flight: once its animation has played, it is put away and input opens.
  t.animationWaits = {
      {"CallbackAnimationEnd", "A_Knife", {Hide("GO_Knife"), Unlock()}},
  };
  return t;
}

}  // namespace

const StoryTables& Story3Tables() {
  static const StoryTables tables = MakeStory3Tables();
  return tables;
}

}  // namespace game
