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
  // Passing the last line first opens the review prompt (once per installation): the walker closes it
  // by its close button, as a player does, and taps once more.
  bool review = false;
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
    // Part 2. Chapter 10 raises the furthest chapter from 10, chapter 12 from 12; chapter 9's last line
    // opens the review prompt on a fresh installation.
    {71, "07.Ch7", "07.Act7", 71, -1, 7, 7},
    {72, "07.Ch7", "08.Ch8", 81, -1, 8, 8},
    {81, "08.Ch8", "08.Act8", 81, -1, 8, 8},
    {82, "08.Ch8", "09.Ch9", 91, -1, 9, 9},
    {91, "09.Ch9", "09.Act9", 91, -1, 9, 9},
    {92, "09.Ch9", "10.Ch10", 100, -1, 10, 10, true},
    {100, "10.Ch10", "11.Ch11", 111, -1, 10, 11},
    {111, "11.Ch11", "10.Act11", 111, -1, 11, 11},
    {112, "11.Ch11", "12.Ch12", 120, -1, 12, 12},
    {120, "12.Ch12", "03.End", 120, 1, 12, 13},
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
