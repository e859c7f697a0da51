// Runs an automation script against the real game (docs/automation.md has the language). One command
// per line; '#' starts a comment. Exit codes: 0 when the script ends, 1 at the first failed
// expectation, 2 for a mistake in the script (an unknown command, object or field, a click that no
// player could make).
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/math.h"

namespace eng {

class App;
class Object;
class Component;
struct ClassInfo;

class ScriptRunner {
 public:
  explicit ScriptRunner(App& app) : app_(app) {}
  // Runs a script file ("-" for standard input).
  int RunFile(const std::string& file);
  int Run(std::istream& in, const std::string& name);
  // Frames the script has run so far.
  long framesRun() const { return frames_; }

  // Evaluates an expression to its printed value; nullopt with `error` set when it names nothing.
  std::optional<std::string> Evaluate(const std::string& expr, std::string& error);

  // For replays (automation/replay.h): runs one command line, false with `message` when it fails;
  // and has the frames that commands run (slide, load) run by `frames` instead of the application.
  bool RunCommand(const std::string& line, std::string& message);
  void SetFrameRunner(std::function<void()> frames) { frameRunner_ = std::move(frames); }

 private:
  enum class Outcome { Ok, Failed, ScriptError, Usage };
  // A command's arguments: the rest of the line as written, and split into words.
  struct Args {
    std::string rest;
    std::vector<std::string> words;
  };
  struct Command {
    const char* name;
    const char* usage;       // what follows the name, as the usage message shows it
    int minWords, maxWords;  // maxWords -1: any number (the command reads `rest`)
    Outcome (ScriptRunner::*run)(const Args& args, std::string& message);
  };
  static const Command kCommands[];

  // A command line of a script, with where it was written; blocks know their partners: an `if` its
  // `else` (or `end`), an `else` and a `repeat-until` their `end`, an `end` its opener.
  struct ScriptLine {
    std::string file;
    int number = 0;
    std::string text;
    std::string name;  // the command, and its arguments as split once when read
    Args args;
    int jump = -1;
    int opener = -1;
  };
  // Reads a script's command lines, the included ones in their place, and matches its blocks.
  static bool Read(std::istream& in, const std::string& name, const std::string& dir, std::vector<ScriptLine>& out,
                   int depth, std::string& message);
  int Run(const std::vector<ScriptLine>& lines);
  Outcome Execute(const std::string& line, std::string& message);
  Outcome Execute(const std::string& name, const Args& args, std::string& message);
  // The one component of a registered class in the scene, as World::FindUniqueComponent finds it;
  // remembered until objects join or leave the world (a script asks for the same ones every frame).
  Component* Unique(const std::string& className);
  void Frames(int n);
  Object* ResolveObject(const std::string& expr, std::string& error);
  // The centre of an object a player could touch there; a script error when no player could.
  // `what` names the action in the message ("click Canvas/Start"), `touch` what is taken ("tap").
  Outcome AimAt(Object* target, const std::string& what, const char* touch, Vec2& point, std::string& message);
  Outcome Click(Object* target, const std::string& what, std::string& message);
  // The one component that "Class.member" names, with the member's name; null with a message if none.
  Component* MemberOf(const std::string& target, const ClassInfo*& info, std::string& member, std::string& message);
  bool Value(std::string& expr, std::string& message);
  void WatchRandomDraws();

  // The commands, in the order of docs/automation.md.
  Outcome CmdFrames(const Args& a, std::string& message);
  Outcome CmdWait(const Args& a, std::string& message);
  Outcome CmdWaitScene(const Args& a, std::string& message);
  Outcome CmdWaitUntil(const Args& a, std::string& message);
  Outcome CmdClick(const Args& a, std::string& message);
  Outcome CmdPress(const Args& a, std::string& message);
  Outcome CmdTap(const Args& a, std::string& message);
  Outcome CmdDrag(const Args& a, std::string& message);
  Outcome CmdWheel(const Args& a, std::string& message);
  Outcome CmdTouch(const Args& a, std::string& message);
  Outcome CmdSlide(const Args& a, std::string& message);
  Outcome CmdKey(const Args& a, std::string& message);
  Outcome CmdPad(const Args& a, std::string& message);
  Outcome CmdFocus(const Args& a, std::string& message);
  Outcome CmdInvoke(const Args& a, std::string& message);
  Outcome CmdSet(const Args& a, std::string& message);
  Outcome CmdLoad(const Args& a, std::string& message);
  Outcome CmdRestart(const Args& a, std::string& message);
  Outcome CmdRand(const Args& a, std::string& message);
  Outcome CmdPrint(const Args& a, std::string& message);
  Outcome CmdExpect(const Args& a, std::string& message);
  Outcome CmdExpectNear(const Args& a, std::string& message);
  Outcome CmdExpectMatch(const Args& a, std::string& message);
  Outcome CmdScreenshot(const Args& a, std::string& message);

  App& app_;
  std::string randomMismatch_;
  std::map<int, Vec2> fingers_;  // the fingers `touch` holds down, where they are
  std::function<void()> frameRunner_;
  long frames_ = 0;
  struct Found {
    const void* world;
    long generation;
    Component* component;
  };
  std::map<std::string, Found, std::less<>> unique_;
};

}  // namespace eng
