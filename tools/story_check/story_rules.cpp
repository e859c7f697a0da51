// The line positions below are copied from the staging, speaker highlight and movement tables of the
// three story controllers (Story1Controller for Part1Data, Story2Controller and Story3Controller for
// Part2Data). When a table changes, change it here too: the scripts are written against these numbers.
#include "story_rules.h"

namespace story_check {

// The result is the letter between the asset name and ".tsv" in a script's file name, so
// "Part1Data" with English gives "Part1DataE.tsv". Changing a letter here therefore changes which
// file is looked for. The switch has no default, which lets a compiler warn when an enumerator is
// added without a case; '?' is reached only by a value outside the three cases.
char LanguageSuffix(Language lang) {
  switch (lang) {
    case Language::Korean:
      return 'K';
    case Language::Japanese:
      return 'J';
    case Language::English:
      return 'E';
  }
  return '?';
}

const char* LanguageName(Language lang) {
  switch (lang) {
    case Language::Korean:
      return "Korean";
    case Language::Japanese:
      return "Japanese";
    case Language::English:
      return "English";
  }
  return "?";
}

namespace {

using enum LineUse;

// The names on the name plates. Nicole's Japanese name begins with the kanji for two (U+4E8C), as the
// chapter 12 test spells it; Mark's Korean name is 마커.
std::vector<CastName> Cast() {
  return {
      {Who::Eva, {"에바", "エヴァ", "Eva"}},
      {Who::Charlotte, {"샬롯", "シャーロット", "Charlotte"}},
      {Who::Lisa, {"리사", "リサ", "Lisa"}},
      {Who::Zac, {"자크", "ザック", "Zac"}},
      {Who::Mark, {"마커", "マーク", "Mark"}},
      {Who::Karen, {"카렌", "カレン", "Karen"}},
      {Who::Jin, {"진", "ジン", "Jin"}},
      {Who::Mellisa, {"멜리사", "メリッサ", "Mellisa"}},
      {Who::Kaiser, {"카이저", "カイザー", "Kaiser"}},
      {Who::Maya, {"마야", "マヤ", "Maya"}},
      {Who::Guard, {"경비병", "警備兵", "Guard"}},
      {Who::ChiefGuard, {"경비대장", "警備隊長", "Chief Guard"}},
      {Who::RedCaptain, {"붉은대장", "赤い隊長", "Captain"}},
      {Who::Redhat, {"붉은대원", "赤い帽子", "Redhat"}},
      {Who::Lucy, {"새우", "エビ", "Shrimp"}},
      {Who::Lucy, {"루시", "ルーシー", "Lucy"}},
      {Who::Marsha, {"조개", "貝", "Clam"}},
      {Who::Marsha, {"마샤", "マーシャ", "Marsha"}},
      {Who::Mia, {"문어", "タコ", "Octopus"}},
      {Who::Mia, {"미아", "ミア", "Mia"}},
      {Who::Sophia, {"참치", "マグロ", "Tuna"}},
      {Who::Sophia, {"소피아", "ソフィア", "Sophia"}},
      {Who::Julia, {"상어", "サメ", "Shark"}},
      {Who::Julia, {"줄리아", "ジュリア", "Julia"}},
      {Who::Nicole, {"복어", "フグ", "Blowfish"}},
      {Who::Nicole, {"니콜", "二コル", "Nicole"}},
  };
}

// The talker names of the speaker test rows that recur.
const std::vector<std::string> kEva = {"에바", "エヴァ", "Eva"};
// These lists keep the Korean, Japanese, English order of the cast and must be spelt the same way.
// A spelling changed in one place but not the other makes the cast and the speaker tests disagree
// about the same talker.
const std::vector<std::string> kCharlotte = {"샬롯", "シャーロット", "Charlotte"};
const std::vector<std::string> kLisa = {"리사", "リサ", "Lisa"};
const std::vector<std::string> kZac = {"자크", "ザック", "Zac"};
const std::vector<std::string> kMark = {"마커", "マーク", "Mark"};
const std::vector<std::string> kKaren = {"카렌", "カレン", "Karen"};

PartRules Part1() {
  PartRules p;
  p.asset = "Part1Data";
  // Listed in script order, which the earliest-first-line calculation relies on when it speaks of
  // earlier sections. The code is the chapter times ten plus the half, so 42 is ch4_2, with 0 for
  // the prologue. The text is the section's name in the script.
  p.sections = {{0, "prologue"}, {11, "ch1_1"}, {12, "ch1_2"}, {21, "ch2_1"}, {22, "ch2_2"},
                {31, "ch3_1"},   {32, "ch3_2"}, {41, "ch4_1"}, {42, "ch4_2"}, {51, "ch5_1"},
                {52, "ch5_2"},   {61, "ch6_1"}, {62, "ch6_2"}};
  // Each row gives the stage, the use and the positions, which follow the game tables and are not
  // sorted. Repeats are normal: 86 is in two Staged rows of stage 11, and 24 is Staged, Moved and
  // Highlighted. The rows also bound the sections: ch1_1 claims positions up to 104 and ch1_2
  // claims 107, so the first line of ch1_2 can be no earlier than 105 and must come before 107.
  p.lines = {
      // Staging tables.
      {{0}, Staged, {7, 8, 9, 10, 11, 15, 16}},
      {{11}, Staged, {21, 22, 24, 27, 30, 56, 31, 36, 49, 51, 86, 101, 80, 96, 89, 91}},
      {{11}, Staged, {52, 57, 59, 62, 67, 71, 74, 86, 91, 94, 103}},
      {{11}, Staged, {53, 58, 60, 63, 68, 72, 75, 87, 92, 95, 104}},
      {{12}, Staged, {107, 113, 112, 114, 116, 119, 124, 130, 117, 120, 125, 131, 122}},
      {{21}, Staged, {138, 139, 142, 143, 158, 159, 174, 172}},
      {{22}, Staged, {179, 189, 190}},
      {{31}, Staged, {201, 203, 204, 222, 223, 228}},
      {{32}, Staged, {232, 240, 250, 241, 257, 264}},
      {{41}, Staged, {272, 276, 277, 302, 306, 319, 280, 288, 292, 304, 309, 281, 282, 287, 290, 285}},
      {{42}, Staged, {324, 330, 332, 362, 359, 366, 372}},
      {{51}, Staged, {379, 393, 417}},
      {{52}, Staged, {428, 449}},
      {{61}, Staged, {458, 461, 494, 501, 507, 471, 483, 558, 462, 472, 488, 496, 503, 509, 460, 463, 465, 466, 508}},
      {{62}, Staged, {562, 568, 569, 573, 575}},
      // MoveCharacter and the line effects of the completion handlers.
      {{11}, Moved, {24, 51, 36, 22, 49, 30, 56}},
      {{0}, Moved, {15}},
      {{12}, Moved, {107, 131}},
      {{21}, Moved, {139, 142, 143}},
      {{22}, Moved, {179, 189}},
      {{31}, Moved, {204, 203}},
      {{32}, Moved, {232, 264}},
      {{41}, Moved, {285, 277, 282}},
      {{42}, Moved, {324, 372, 366}},
      {{51}, Moved, {393}},
      {{52}, Moved, {428, 449}},
      {{61}, Moved, {463, 508, 460, 465}},
      {{62}, Moved, {562, 575, 568, 569}},
      // Speaker highlight: the positions of the tests and the "except at line" exceptions.
      {{11}, Highlighted, {24, 49, 21, 22, 80, 96, 51, 86, 101, 36}},
      {{12}, Highlighted, {107, 113, 122}},
      {{21}, Highlighted, {139, 147}},
      {{22}, Highlighted, {179}},
      {{31}, Highlighted, {201, 222, 206}},
      {{32}, Highlighted, {232}},
      {{41}, Highlighted, {272, 285, 309, 276, 281}},
      {{42}, Highlighted, {324, 368}},
      {{51}, Highlighted, {379, 397}},
      {{52}, Highlighted, {428}},
      {{61}, Highlighted, {458, 467}},
      {{62}, Highlighted, {574, 569}},
  };
  p.tests = {
      {{11, 12},
       {{Who::Eva, kEva, {24, 49, 107}},
        {Who::Charlotte, kCharlotte, {21, 22, 80, 96}},
        {Who::Lisa, kLisa, {51, 86, 101, 113, 122}}}},
      {{21, 22}, {{Who::Eva, kEva, {139, 179}}, {Who::Lucy, {"새우", "エビ", "Shrimp", "???"}, {147}}}},
      {{31, 32}, {{Who::Eva, kEva, {201, 222, 232}}, {Who::Marsha, {"조개", "貝", "Clam", "???"}, {206}}}},
      {{41, 42},
       {{Who::Eva, kEva, {272, 324}},
        {Who::Zac, kZac, {285}},
        {Who::Mia, {"문어", "タコ", "Octopus", "???"}, {309, 368}}}},
      {{51, 52}, {{Who::Eva, kEva, {379, 428}}, {Who::Sophia, {"참치", "マグロ", "Tuna", "???"}, {397}}}},
      {{61, 62},
       {{Who::Eva, kEva, {574}, true}, {Who::Eva, kEva, {458}}, {Who::Julia, {"상어", "サメ", "Shark", "???"}, {467}}}},
  };
  // The two lists pair up by index, and each second position is its partner plus one: 52 with 53,
  // 113 with 114, 130 with 131. A line inserted between the two would split the pair. The same
  // numbers also stand in the Staged rows of stages 11 and 12, so a change belongs in both places.
  p.faces = {
      {{11, 12},
       Who::Lisa,
       {52, 57, 59, 62, 67, 71, 74, 86, 91, 94, 103, 113, 116, 119, 124, 130},
       {53, 58, 60, 63, 68, 72, 75, 87, 92, 95, 104, 114, 117, 120, 125, 131}},
  };
  return p;
}

// Part2Data holds the Part 2 chapters (Story2Controller) and then the Part 3 ones (Story3Controller).
PartRules Part2() {
  // Counting starts afresh in this script, so a position means nothing without its asset: 139
  // belongs to ch2_1 in Part1Data and to ch9_1 here.
  PartRules p;
  p.asset = "Part2Data";
  // An undivided chapter has a code ending in 0, such as 100 for ch10 or 120 for ch12, and the
  // epilogue takes 170. Code that splits a stage into chapter and half has to allow for a half of
  // 0.
  p.sections = {{71, "ch7_1"},   {72, "ch7_2"},   {81, "ch8_1"},   {82, "ch8_2"}, {91, "ch9_1"},    {92, "ch9_2"},
                {100, "ch10"},   {111, "ch11_1"}, {112, "ch11_2"}, {120, "ch12"}, {131, "ch13_1"},  {132, "ch13_2"},
                {141, "ch14_1"}, {142, "ch14_2"}, {150, "ch15"},   {160, "ch16"}, {170, "epilogue"}};
  // As in Part1, the Moved positions are all Staged too, and a number may recur within a stage:
  // 250, 251 and 254 are in both Staged rows of stage 100. The Unreached positions at the end
  // appear in no other row, and 531 carries both 141 and 142 because it concerns either side of
  // the battle.
  p.lines = {
      // Story2Controller staging.
      {{71}, Staged, {3, 4, 6, 10, 8, 9, 31, 35, 33}},
      {{72}, Staged, {40, 42, 54, 46, 55, 59}},
      {{81}, Staged, {67, 70, 82, 84}},
      {{82}, Staged, {90, 115, 117, 122, 120, 132}},
      {{91}, Staged, {139, 140}},
      {{92}, Staged, {164, 171, 184, 173, 186, 193, 206, 192, 204, 217, 219}},
      {{100}, Staged, {225, 227, 236, 240, 241, 244, 245, 247, 249, 250, 251, 254, 255}},
      {{100}, Staged, {231, 250, 253, 259, 263, 265, 257, 232, 251, 254, 260, 264, 266}},
      {{111}, Staged, {272, 275, 297, 298, 282, 284, 302, 300, 304, 281, 285, 286, 287, 289}},
      {{112}, Staged, {309, 312, 313, 315, 337}},
      {{120}, Staged, {346, 372, 394, 353, 356, 358, 363, 365, 373, 392, 347, 354, 357,
                       359, 364, 366, 374, 393, 377, 348, 378, 351, 352, 360, 361, 367,
                       369, 370, 371, 376, 382, 383, 385, 386, 387, 389, 390, 391, 395}},
      // Story3Controller staging.
      {{131}, Staged, {401, 403, 404, 406, 424, 422, 405}},
      {{132}, Staged, {429, 440, 449, 442, 445, 451, 443, 441}},
      {{141}, Staged, {466, 516, 467, 471, 474, 476, 477, 480, 485, 487, 489, 488, 490, 500,
                       498, 492, 493, 502, 521, 496, 504, 494, 499, 506, 507, 508, 514}},
      {{142}, Staged, {544, 546}},
      {{150}, Staged, {555, 558, 567, 581, 666, 582, 604, 624, 671, 602, 622, 669, 568, 588, 597,
                       616, 667, 691, 584, 592, 612, 618, 682, 593, 601, 617, 599, 600, 605, 619}},
      {{160}, Staged, {698, 700, 707, 713, 715, 718, 719, 723, 725, 727, 728, 729, 730,
                       731, 732, 734, 735, 739, 740, 741, 743, 744, 745, 747, 748, 749}},
      {{170}, Staged, {754, 787}},
      // MoveCharacter and the line effects of the completion handlers.
      {{71}, Moved, {10, 4, 8}},
      {{72}, Moved, {40, 59}},
      {{81}, Moved, {70, 84, 82}},
      {{82}, Moved, {90, 132}},
      {{91}, Moved, {140}},
      {{92}, Moved, {164, 219, 217}},
      {{100}, Moved, {245, 247, 227, 251, 241, 255}},
      {{111}, Moved, {275, 289, 287, 298}},
      {{112}, Moved, {309, 313, 337, 315}},
      {{120}, Moved, {348, 378, 383, 376}},
      {{131}, Moved, {405}},
      {{132}, Moved, {429, 441}},
      {{141}, Moved, {467, 480, 516, 508, 514}},
      {{142}, Moved, {544, 546}},
      {{150}, Moved, {558, 593, 691, 600}},
      {{160}, Moved, {700, 719, 723, 741, 743, 744, 748, 715, 718, 729, 730, 732, 739, 740}},
      // Speaker highlight positions and exceptions.
      {{71}, Highlighted, {10}},
      {{82}, Highlighted, {132}},
      {{100}, Highlighted, {225, 255, 241}},
      {{111}, Highlighted, {302, 298}},
      {{112}, Highlighted, {313}},
      {{131}, Highlighted, {411}},
      {{141}, Highlighted, {500}},
      {{150}, Highlighted, {555, 594, 600}},
      {{160}, Highlighted, {698, 720, 740}},
      // Table entries that nothing starts: the split at 531 (Lisa back to herself, on either side of the
      // battle), the effects of CallbackEnd at 733 and CallbackMoveEnd at 786.
      {{141, 142}, Unreached, {531}},
      {{160}, Unreached, {733}},
      {{170}, Unreached, {786}},
  };
  const std::vector<std::string> octopus = {"문어", "タコ", "Octopus"};
  p.tests = {
      {{71, 72}, {{Who::Eva, kEva, {10}}, {Who::Sophia, {"참치", "マグロ", "Tuna", "???"}, {}}}},
      {{81, 82}, {{Who::Eva, kEva, {132}}, {Who::Charlotte, kCharlotte, {}}}},
      {{91, 92}, {{Who::Eva, kEva, {}}, {Who::Maya, {"마야", "マヤ", "Maya", "???"}, {}}}},
      {{100},
       {{Who::Mark, kMark, {225}},
        {Who::Lisa, kLisa, {}},
        {Who::Eva, kEva, {}},
        {Who::Guard, {"경비병", "警備兵", "Guard"}, {}},
        {Who::Mia, octopus, {}}}},
      {{111, 112},
       {{Who::Eva, kEva, {}},
        {Who::Mia, octopus, {302}},
        {Who::Guard, {"경비병", "警備兵", "Guard"}, {}},
        {Who::ChiefGuard, {"경비대장", "警備隊長", "Chief Guard"}, {}},
        {Who::Mark, kMark, {}}}},
      {{120},
       {{Who::Lisa, kLisa, {}},
        {Who::Lucy, {"루시", "ルーシー", "Lucy"}, {}},
        {Who::Marsha, {"마샤", "マーシャ", "Marsha"}, {}},
        {Who::Mia, {"미아", "ミア", "Mia"}, {}},
        {Who::Nicole, {"니콜", "二コル", "Nicole"}, {}},
        {Who::Sophia, {"소피아", "ソフィア", "Sophia"}, {}},
        {Who::Julia, {"줄리아", "ジュリア", "Julia"}, {}}}},
      {{131, 132}, {{Who::Eva, kEva, {}}, {Who::Karen, {"카렌", "カレン", "Karen", "???"}, {411}}}},
      {{141, 142}, {{Who::Eva, kEva, {}}, {Who::Karen, kKaren, {}}, {Who::Lisa, kLisa, {}}, {Who::Zac, kZac, {}}}},
      {{150},
       {{Who::Eva, kEva, {}},
        {Who::Jin, {"진", "ジン", "Jin"}, {555}},
        {Who::Mark, kMark, {}},
        {Who::Nicole, {"복어", "フグ", "Blowfish", "???"}, {594}}}},
      {{160},
       {{Who::Kaiser, {"카이저", "カイザー", "Kaiser"}, {698}},
        {Who::Zac, kZac, {}},
        {Who::Mellisa, {"멜리사", "メリッサ", "Mellisa"}, {720}},
        {Who::Karen, kKaren, {}},
        {Who::Charlotte, kCharlotte, {}},
        {Who::RedCaptain, {"붉은대장", "赤い隊長", "Captain"}, {}},
        {Who::Redhat, {"붉은대원", "赤い帽子", "Redhat"}, {}}}},
  };
  // Pairs run as in Part1, 231 with 232 and 346 with 347, but the lists need not be equally long:
  // in stage 141, 500 has no partner in the first list. Code walking them by index must not assume
  // matching sizes.
  p.faces = {
      {{100}, Who::Lisa, {231, 250, 253, 259, 263, 265}, {232, 251, 254, 260, 264, 266}},
      {{120}, Who::Lisa, {346, 353, 356, 358, 363, 365, 373, 392}, {347, 354, 357, 359, 364, 366, 374, 393}},
      {{141}, Who::Lisa, {487, 489}, {488, 490, 500}},
  };
  return p;
}

}  // namespace

// The rules are built on the first call and shared by later ones; the language makes that first
// construction thread-safe, and the reference stays valid until the program exits. Part1 and Part2
// read the name lists above, which are set up during static initialisation, so call this from main
// or later.
const Rules& GameRules() {
  // The parts are in story order, Part1Data before Part2Data, and the limits take the defaults of
  // their own type, so a change to the text length limits belongs there.
  static const Rules rules{Cast(), {Part1(), Part2()}, Limits{}};
  return rules;
}

}  // namespace story_check
