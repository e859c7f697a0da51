// Runs an automation script against the real game (docs/automation.md has the language). One command
// per line; '#' starts a comment. Exit codes: 0 when the script ends, 1 at the first failed
// expectation, 2 for a mistake in the script (an unknown command, object or field, a click that no
// player could make).
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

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

  // Evaluates an expression to its printed value; nullopt with `error` set when it names nothing.
  std::optional<std::string> Evaluate(const std::string& expr, std::string& error);

 private:
  enum class Outcome { Ok, Failed, ScriptError };
  Outcome Execute(const std::string& line, std::string& message);
  void Frames(int n);
  Object* ResolveObject(const std::string& expr, std::string& error);
  Outcome Click(Object* target, const std::string& what, std::string& message);
  // The one component that "Class.member" names, with the member's name; null with a message if none.
  Component* MemberOf(const std::string& target, const ClassInfo*& info, std::string& member, std::string& message);

  App& app_;
  std::string randomMismatch_;
};

}  // namespace eng
