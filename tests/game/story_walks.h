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
};

}  // namespace walk
