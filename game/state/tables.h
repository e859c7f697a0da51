// The game's two tables: its scenes, and its stage codes (one step of one chapter: chapter × 10 +
// step; step 1 is the story before the chapter's battle, step 2 the story after it, step 0 a chapter
// without a battle). Kept as data so that every screen reads the same rows.
#pragma once

#include <array>
#include <string_view>

namespace game {

inline constexpr std::string_view kSceneIntro = "01.Intro";
inline constexpr std::string_view kSceneMenu = "02.Menu";
inline constexpr std::string_view kSceneEnd = "03.End";

struct StageRow {
  int stage;                     // the stage code
  int chapter;                   // 0 Prologue, 1–16, 17 Epilogue
  int step;                      // 0 story only, 1 before the battle, 2 after it
  std::string_view storyScene;   // the story scene that plays it
  std::string_view battleScene;  // the battle of a step-1 code, else empty
  // What passing the last line does: the next stage code and scene, or the ending.
  int nextStage;               // -1 when the step leads to the battle or the ending
  std::string_view nextScene;  // the scene loaded next ("03.End" for an ending)
  int ending;                  // the ending selector written before "03.End", else -1
  // A story-only step raises the furthest chapter from `raiseFrom` to `raiseFrom + 1`, and only then.
  int raiseFrom;  // -1: no raise
};

// Every stage code the game uses, in the order of play.
inline constexpr std::array<StageRow, 30> kStages{{
    {0, 0, 0, "00.Prologue", "", 11, "01.Ch1", -1, 0},       {11, 1, 1, "01.Ch1", "01.Act1", -1, "", -1, -1},
    {12, 1, 2, "01.Ch1", "", 21, "02.Ch2", -1, -1},          {21, 2, 1, "02.Ch2", "02.Act2", -1, "", -1, -1},
    {22, 2, 2, "02.Ch2", "", 31, "03.Ch3", -1, -1},          {31, 3, 1, "03.Ch3", "03.Act3", -1, "", -1, -1},
    {32, 3, 2, "03.Ch3", "", 41, "04.Ch4", -1, -1},          {41, 4, 1, "04.Ch4", "04.Act4", -1, "", -1, -1},
    {42, 4, 2, "04.Ch4", "", 51, "05.Ch5", -1, -1},          {51, 5, 1, "05.Ch5", "05.Act5", -1, "", -1, -1},
    {52, 5, 2, "05.Ch5", "", 61, "06.Ch6", -1, -1},          {61, 6, 1, "06.Ch6", "06.Act6", -1, "", -1, -1},
    {62, 6, 2, "06.Ch6", "", -1, "03.End", 0, -1},           {71, 7, 1, "07.Ch7", "07.Act7", -1, "", -1, -1},
    {72, 7, 2, "07.Ch7", "", 81, "08.Ch8", -1, -1},          {81, 8, 1, "08.Ch8", "08.Act8", -1, "", -1, -1},
    {82, 8, 2, "08.Ch8", "", 91, "09.Ch9", -1, -1},          {91, 9, 1, "09.Ch9", "09.Act9", -1, "", -1, -1},
    {92, 9, 2, "09.Ch9", "", 100, "10.Ch10", -1, -1},        {100, 10, 0, "10.Ch10", "", 111, "11.Ch11", -1, 10},
    {111, 11, 1, "11.Ch11", "10.Act11", -1, "", -1, -1},     {112, 11, 2, "11.Ch11", "", 120, "12.Ch12", -1, -1},
    {120, 12, 0, "12.Ch12", "", -1, "03.End", 1, 12},        {131, 13, 1, "13.Ch13", "11.Act13", -1, "", -1, -1},
    {132, 13, 2, "13.Ch13", "", 141, "14.Ch14", -1, -1},     {141, 14, 1, "14.Ch14", "12.Act14", -1, "", -1, -1},
    {142, 14, 2, "14.Ch14", "", 150, "15.Ch15", -1, -1},     {150, 15, 0, "15.Ch15", "", 160, "16.Ch16", -1, 15},
    {160, 16, 0, "16.Ch16", "", 170, "17.Epilogue", -1, 16}, {170, 17, 0, "17.Epilogue", "", -1, "03.End", 2, -1},
}};

// The row of a stage code, or null for a code the game does not use.
const StageRow* FindStage(int stage);

// The twelve battles in order: their stage codes (battle number = position + 1).
inline constexpr std::array<int, 12> kBattleStages{11, 21, 31, 41, 51, 61, 71, 81, 91, 111, 131, 141};
// The battle number 1–12 of a stage code, 0 for any other code.
int BattleNumber(int stage);

// The story scene of a chapter: "00.Prologue", "01.Ch1" … "16.Ch16", "17.Epilogue".
std::string_view StoryScene(int chapter);

}  // namespace game
