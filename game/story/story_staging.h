// The staging of the story scenes, written as data: what a tap onto a line sets in motion, which
// portrait a speaker lights, what the completion handlers do at a line, how a stage code opens. Each
// Part's controller fills one StoryTables (story1_tables.cpp for Part 1) and the shared mechanism
// (story_controller.h) runs it, so a writer who moves a staged line changes the line numbers of one row
// and nothing else.
//
// The tables name things as the controller registers them: objects and images by their field names
// ("GO_Eva", "Img_Eva"), handlers and sequences by theirs ("CallbackMoveEnd"), sound effects by the
// sound player's operations ("PlayKnock"). A row reads like the staging notes it comes from:
//
//   {{30, 56}, {Lock(), EvaSprite(1), FadeIn("GO_Castle"), DrawPosition("GO_Castle", 2)}},
//
// tests/game/story_tables_test.cpp checks that every name resolves and every locking row ends in a
// handler, so a misspelt name never reaches a player as a line that does nothing.
#pragma once

#include <string_view>
#include <vector>

#include "state/language.h"

namespace game {

class StoryController;

namespace staging {

// What one step does.
enum class Act {
  Lock,           // bLoadEnd = false, then the next indicator hidden
  Unlock,         // bLoadEnd = true, then the next indicator shown unless the line is the last
  Play,           // show the object and restart its scene animation from its beginning
  FadeIn,         // show it, its picture from alpha 0 to 1 over 2 s linearly, then CallbackEnd
  FadeOut,        // its picture's alpha to 0 over 0.5 s, then the named handler; it stays shown
  Show,           //
  Hide,           //
  ToFront,        // the last child of its parent, drawn above its siblings
  DrawPosition,   // that child index of its parent (0 is backmost)
  Place,          // local position (x, y, 0)
  Sprite,         // an image's sprite: "Img_Character/NN", or the path given
  White,          // an image's colour white
  Move,           // MoveCharacter() for the current line
  MoveX,          // the object's local x to x over 1 s, then CallbackMoveEnd unless silent
  Split,          // GO_Eva to x −230 and the partner to x +230 at once, each then CallbackMoveEnd
  Shake,          // an image's position shaken for x seconds, then CallbackMoveEnd
  Sound,          // an operation of the scene's sound-effect player
  Call,           // one of the controller's own handlers
  StartSequence,  // one of the controller's timed sequences
  Stop,           // the rest of the handler that runs these steps is left out
};

struct Op {
  Act act = Act::Lock;
  std::string_view target;  // the field naming the object or image
  std::string_view name;    // a sprite path, a handler, a sound operation or a sequence
  float x = 0, y = 0;       // Place; MoveX; Shake (x = seconds)
  int number = -1;          // DrawPosition's index; Sprite's portrait number NN
  bool callback = true;     // MoveX: whether CallbackMoveEnd follows
};

namespace detail {
constexpr Op Make(Act act, std::string_view target = {}, std::string_view name = {}, float x = 0, float y = 0,
                  int number = -1, bool callback = true) {
  Op o;
  o.act = act;
  o.target = target;
  o.name = name;
  o.x = x;
  o.y = y;
  o.number = number;
  o.callback = callback;
  return o;
}
}  // namespace detail

constexpr Op Lock() { return detail::Make(Act::Lock); }
constexpr Op Unlock() { return detail::Make(Act::Unlock); }
constexpr Op Play(std::string_view object) { return detail::Make(Act::Play, object); }
constexpr Op FadeIn(std::string_view object) { return detail::Make(Act::FadeIn, object); }
constexpr Op FadeOut(std::string_view object, std::string_view handler) {
  return detail::Make(Act::FadeOut, object, handler);
}
constexpr Op Show(std::string_view object) { return detail::Make(Act::Show, object); }
constexpr Op Hide(std::string_view object) { return detail::Make(Act::Hide, object); }
constexpr Op ToFront(std::string_view object) { return detail::Make(Act::ToFront, object); }
constexpr Op DrawPosition(std::string_view object, int index) {
  return detail::Make(Act::DrawPosition, object, {}, 0, 0, index);
}
constexpr Op Place(std::string_view object, float x, float y) { return detail::Make(Act::Place, object, {}, x, y); }
// "Img_Character/" followed by the two digits of `portrait`.
constexpr Op Sprite(std::string_view image, int portrait) {
  return detail::Make(Act::Sprite, image, {}, 0, 0, portrait);
}
constexpr Op Sprite(std::string_view image, std::string_view path) { return detail::Make(Act::Sprite, image, path); }
constexpr Op EvaSprite(int portrait) { return Sprite("Img_Eva", portrait); }
constexpr Op LisaSprite(int portrait) { return Sprite("Img_Lisa", portrait); }
constexpr Op White(std::string_view image) { return detail::Make(Act::White, image); }
constexpr Op Move() { return detail::Make(Act::Move); }
constexpr Op MoveX(std::string_view object, float x) { return detail::Make(Act::MoveX, object, {}, x); }
// A move whose end calls no handler ("no handler" in the tables).
constexpr Op MoveXSilent(std::string_view object, float x) {
  return detail::Make(Act::MoveX, object, {}, x, 0, -1, false);
}
constexpr Op Split(std::string_view partner) { return detail::Make(Act::Split, partner); }
constexpr Op Shake(std::string_view image, float seconds = 1) { return detail::Make(Act::Shake, image, {}, seconds); }
constexpr Op Sound(std::string_view operation) { return detail::Make(Act::Sound, {}, operation); }
constexpr Op Call(std::string_view handler) { return detail::Make(Act::Call, {}, handler); }
constexpr Op StartSequence(std::string_view sequence) { return detail::Make(Act::StartSequence, {}, sequence); }
constexpr Op Stop() { return detail::Make(Act::Stop); }

// A row of a table: the line positions it runs at, and its steps in order.
struct LineRow {
  std::vector<int> lines;
  std::vector<Op> ops;
};

// One stage code's staging: every row holding the line a tap reaches runs, top to bottom.
struct StagingTable {
  int stage = 0;
  std::vector<LineRow> rows;
};

// An image or object that a speaker row names, possibly another one on some lines ("Img_Charlotte
// below line 83, Img_Charlotte2 from line 83").
struct Pick {
  std::string_view name;
  std::string_view alt;
  int from = 1, to = 0;  // the lines that take `alt`; none by default

  Pick() = default;
  Pick(const char* n) : name(n) {}
  Pick(std::string_view n) : name(n) {}
  std::string_view At(int line) const { return line >= from && line <= to ? alt : name; }
  bool empty() const { return name.empty(); }
};
// `name` below line `line`, `alt` from it on.
inline Pick FromLine(std::string_view name, int line, std::string_view alt) {
  Pick p(name);
  p.alt = alt;
  p.from = line;
  p.to = 1 << 30;
  return p;
}
// `alt` at lines `from` to `to`, `name` at the others.
inline Pick AtLines(std::string_view alt, int from, int to, std::string_view name) {
  Pick p(name);
  p.alt = alt;
  p.from = from;
  p.to = to;
  return p;
}

// One speaker test of the highlight table; the first that matches a line decides. Written as the
// tables read: Speaker(kEva).Or({24, 49}).Lights({"Img_Eva"}).Dims({"Img_Lisa"}).Front("GO_Eva", {36}).
struct SpeakerRule {
  std::vector<std::string_view> talkers;  // compared exactly, in every language's spelling
  std::vector<int> lines;                 // these lines count as the speaker's whoever the talker is
  bool strict = false;                    // the talker and the line must both match ("Eva at line 574")
  bool anyone = false;                    // "anyone else": matches every line
  std::vector<Pick> white;                // images lit
  std::vector<Pick> grey;                 // images dimmed
  Pick front;                             // the portrait brought to the front, if any
  std::vector<int> frontExcept;           // lines at which it is not

  SpeakerRule& Or(std::vector<int> atLines) {
    lines = std::move(atLines);
    return *this;
  }
  // Only at these lines, and only when the talker matches too.
  SpeakerRule& OnlyAt(std::vector<int> atLines) {
    lines = std::move(atLines);
    strict = true;
    return *this;
  }
  SpeakerRule& Lights(std::vector<Pick> images) {
    white = std::move(images);
    return *this;
  }
  SpeakerRule& Dims(std::vector<Pick> images) {
    grey = std::move(images);
    return *this;
  }
  SpeakerRule& Front(Pick portrait, std::vector<int> exceptAt = {}) {
    front = portrait;
    frontExcept = std::move(exceptAt);
    return *this;
  }
};

inline SpeakerRule Speaker(std::vector<std::string_view> talkers) {
  SpeakerRule r;
  r.talkers = std::move(talkers);
  return r;
}
inline SpeakerRule AnyoneElse() {
  SpeakerRule r;
  r.anyone = true;
  return r;
}

struct SpeakerTable {
  std::vector<int> stages;
  std::vector<SpeakerRule> rules;
};

// What a stage code's set-up does with the props: which it hides, and at an after-battle code the
// steps that bring on the opponent who opens the story (the lock included).
struct StageProps {
  std::vector<int> stages;
  std::vector<std::string_view> hidden;
  std::vector<Op> opening;

  StageProps& Hides(std::vector<std::string_view> objects) {
    hidden = std::move(objects);
    return *this;
  }
  StageProps& Opens(std::vector<Op> steps) {
    opening = std::move(steps);
    return *this;
  }
};
inline StageProps Props(std::vector<int> stages) {
  StageProps p;
  p.stages = std::move(stages);
  return p;
}

struct SectionTag {
  int stage = 0;
  std::string_view tag;
};

// A sequence a row starts that waits for a scene animation to end and then runs its steps (the knife
// thrown in chapters 13 and 16). The wait is the animation wait of the engine's animators: the length
// in seconds of the animator's current state, read once, then frame by frame while that state's
// normalised time is below that length, so a state of L seconds at normal speed is waited on for
// L × L seconds.
struct AnimationWait {
  std::string_view sequence;  // the controller's sequence that runs it, as the rows start it
  std::string_view animator;  // the field of the animator waited on
  std::vector<Op> then;       // the steps once the wait is over
};

// The title cover's chapter label and chapter title.
struct CoverTitle {
  int stage = 0;
  Texts chapter;
  Texts title;
};

// The speaker names as each language's script spells them.
inline const std::vector<std::string_view> kEva{"에바", "エヴァ", "Eva"};

}  // namespace staging

// Everything one Part's story controller knows of its own stage codes.
struct StoryTables {
  // The script asset without its language letter: "Data/Part1Data" becomes "Data/Part1DataK", "J" or "E".
  std::string_view script;
  std::vector<staging::SectionTag> sections;  // also the stage codes the controller knows
  std::vector<staging::CoverTitle> covers;
  std::vector<staging::StageProps> props;
  std::vector<staging::SpeakerTable> speakers;
  std::vector<staging::StagingTable> staging;
  // The handlers' line effects, keyed on the line alone (line positions of sections never meet).
  std::vector<staging::LineRow> moveCharacter;    // a line without a row lifts the lock
  std::vector<staging::LineRow> callbackEnd;      // then MoveCharacter, unless a row stops
  std::vector<staging::LineRow> callbackMoveEnd;  // after lifting the lock
  std::vector<int> moveEndKeepsLock;              // lines at which CallbackMoveEnd does not lift it
  std::vector<staging::LineRow> callbackLoadException;
  std::vector<staging::AnimationWait> animationWaits;
  // A Part's own turn at the last line and at the skip button (the review prompt after chapter 9,
  // for one): true when it has dealt with the moment, so the usual hand-over does not follow.
  bool (*beforeHandOver)(StoryController&) = nullptr;
  bool (*beforeSkip)(StoryController&) = nullptr;
};

}  // namespace game
