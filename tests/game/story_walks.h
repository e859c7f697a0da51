// The sections the story walker reads (story_walk_test.cpp), one row per stage code: where the
// section plays and where passing its last line must lead. The walker reads each in Korean, Japanese
// and English, tapping whenever input opens, and checks every staged line against its controller's
// own tables, so a new Part adds its rows here and nothing else.
#pragma once

#include <string_view>

namespace walk {

struct StoryWalk {
  int stage;               // the section's stage code
  std::string_view scene;  // the story scene that plays it
  std::string_view next;   // the scene that passing the last line loads
  int nextStage;           // the stage code then (a battle keeps the section's own)
  int ending = -1;         // the ending selector expected in "03.End"; -1: not an ending
  int maxBefore = 6;       // the furthest chapter the walk starts with...
  int maxAfter = 6;        // ...and the one expected after the hand-over
};

inline constexpr StoryWalk kStoryWalks[] = {
    // Part 1. The Prologue raises the furthest chapter only from 0.
    {0, "00.Prologue", "01.Ch1", 11, -1, 0, 1},
    {11, "01.Ch1", "01.Act1", 11},
    {12, "01.Ch1", "02.Ch2", 21},
    {21, "02.Ch2", "02.Act2", 21},
    {22, "02.Ch2", "03.Ch3", 31},
    {31, "03.Ch3", "03.Act3", 31},
    {32, "03.Ch3", "04.Ch4", 41},
    {41, "04.Ch4", "04.Act4", 41},
    {42, "04.Ch4", "05.Ch5", 51},
    {51, "05.Ch5", "05.Act5", 51},
    {52, "05.Ch5", "06.Ch6", 61},
    {61, "06.Ch6", "06.Act6", 61},
    {62, "06.Ch6", "03.End", 62, 0},
    // Part 3, with the furthest chapter a player has there. Chapters 15 and 16 raise it only from
    // their own number; the Epilogue ends the game on the last ending.
    {131, "13.Ch13", "11.Act13", 131, -1, 13, 13},
    {132, "13.Ch13", "14.Ch14", 141, -1, 14, 14},
    {141, "14.Ch14", "12.Act14", 141, -1, 14, 14},
    {142, "14.Ch14", "15.Ch15", 150, -1, 15, 15},
    {150, "15.Ch15", "16.Ch16", 160, -1, 15, 16},
    {160, "16.Ch16", "17.Epilogue", 170, -1, 16, 17},
    {170, "17.Epilogue", "03.End", 170, 2, 17, 17},
};

}  // namespace walk
