// The replay file (engine/app/replay.h): what the recorder writes reads back exactly, every kind of
// damage is refused with one line naming the file and line, another build's file is told apart from
// a damaged one, and a run cut short by a crash still reads up to where it stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay.h"

namespace {

using Kind = eng::ReplayEvent::Kind;

// Builds the head of a good replay for this build unless told otherwise; the other tests append
// events to it. The values are picked to be hard to keep: a seed of 2^64 - 1, a float with no
// exact binary form, and one setting each of int, float and bool. The damage cases cut this text
// at the first "lang" and the first "start" and add MaxChapter a second time, so changing these
// values can break them.
std::string Header(const std::string& build = eng::BuildId()) {
  eng::ReplayStart s;
  s.build = build;
  s.commit = "abc123";
  s.seed = 18446744073709551615ull;
  s.screenW = 1080;
  s.screenH = 2340;
  s.safeArea = {132, 102, 0, 0};
  s.language = "Japanese";
  s.prefs = {{"MaxChapter", 17}, {"SoundVolume", 0.1f}, {"First", false}};
  return eng::FormatReplayStart(s);
}

// The name passed here is the one error messages must begin with, so the checks on "take.vdr"
// depend on it.
eng::ReplayRead Read(const std::string& text, eng::Replay& r, std::string& error, bool anyBuild = false) {
  std::istringstream in(text);
  return eng::ReadReplay(in, "take.vdr", r, error, anyBuild);
}

TEST(ReplayFormat, EveryEventAndTheStartReadBackExactly) {
  std::vector<eng::ReplayEvent> events;
  // Frames must be added in rising or equal order, since the reader refuses frames that go back.
  // Each fill sets only what its kind needs and leaves the other fields at their defaults.
  auto add = [&](long frame, Kind kind, auto&& fill) {
    eng::ReplayEvent e;
    e.frame = frame;
    e.kind = kind;
    fill(e);
    events.push_back(e);
  };
  const eng::KeyBinding* escape = eng::FindBinding(eng::KeySource::Keyboard, "escape");
  const eng::KeyBinding* shoulder = eng::FindBinding(eng::KeySource::Pad, "left-shoulder");
  // The lambdas below dereference both pointers, so a missing binding has to stop the test here.
  ASSERT_TRUE(escape && shoulder);
  add(0, Kind::Pointer, [](auto& e) { e.pointer = {eng::PointerEvent::Type::Down, {0.1f, -1e-7f}, 0, 0}; });
  // 359.99997f is the float just below 360: a writer keeping six digits would turn it into 360.
  add(0, Kind::Pointer, [](auto& e) { e.pointer = {eng::PointerEvent::Type::Move, {359.99997f, -640}, 2, 0}; });
  add(3, Kind::Pointer, [](auto& e) { e.pointer = {eng::PointerEvent::Type::Up, {1.0f / 3, 2.0f / 3}, 1, 0}; });
  add(3, Kind::Pointer, [](auto& e) { e.pointer = {eng::PointerEvent::Type::Wheel, {5, 6}, 0, -2.5f}; });
  add(4, Kind::Key, [&](auto& e) {
    e.code = escape->code;
    e.down = true;
  });
  add(5, Kind::Pad, [&](auto& e) { e.code = shoulder->code; });
  add(6, Kind::PressKey, [](auto& e) { e.key = eng::Key::Space; });
  add(7, Kind::HoldKey, [](auto& e) {
    e.key = eng::Key::Left;
    e.down = true;
  });
  add(8, Kind::Focus, [](auto& e) { e.down = false; });
  add(9, Kind::Focus, [](auto& e) { e.down = true; });
  add(9, Kind::Duration, [](auto& e) { e.seconds = 0.0166713f; });
  add(10, Kind::Screen, [](auto& e) {
    e.width = 1280;
    e.height = 720;
  });
  // A command holds spaces, so it must come back as one text, not as its first word.
  add(10, Kind::Command, [](auto& e) { e.command = "set Singleton.iStage 11"; });
  add(10, Kind::Command, [](auto& e) { e.command = "slide Canvas/Setting/Window/SoundVolume 0.25"; });
  add(11, Kind::Restart, [](auto&) {});
  add(71, Kind::Tick, [](auto&) {});

  std::string text = Header();
  // FormatReplayEvent gives a line without its newline. The end frame added below, 80, must not
  // come before the last event, at 71.
  for (auto& e : events) text += eng::FormatReplayEvent(e) + "\n";
  text += "end 80\ndigest frames=80 scene=02.Menu\n";
  eng::Replay r;
  std::string error;
  ASSERT_EQ(Read(text, r, error), eng::ReplayRead::Ok) << error;
  EXPECT_EQ(r.start.build, eng::BuildId());
  EXPECT_EQ(r.start.commit, "abc123");
  EXPECT_EQ(r.start.seed, 18446744073709551615ull);
  EXPECT_EQ(r.start.screenW, 1080);
  EXPECT_EQ(r.start.screenH, 2340);
  EXPECT_EQ(r.start.safeArea, (eng::SafeAreaInsets{132, 102, 0, 0}));
  EXPECT_EQ(r.start.language, "Japanese");
  EXPECT_EQ(r.start.prefs, (eng::Prefs::Values{{"MaxChapter", 17}, {"SoundVolume", 0.1f}, {"First", false}}));
  EXPECT_EQ(r.frames, 80);
  EXPECT_EQ(r.FramesToRun(), 80);
  EXPECT_EQ(r.digest, "digest frames=80 scene=02.Menu");
  // The loop indexes both lists with the same i, so a difference in length must stop the test
  // first.
  ASSERT_EQ(r.events.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(eng::FormatReplayEvent(events[i]));
    const eng::ReplayEvent &a = events[i], &b = r.events[i];
    EXPECT_EQ(b.frame, a.frame);
    EXPECT_EQ(b.kind, a.kind);
    // Written again, each line is what it was: every number came back bit for bit.
    EXPECT_EQ(eng::FormatReplayEvent(b), eng::FormatReplayEvent(a));
    // Comparing the written lines can't show digits lost by the writer itself: 359.99997 written
    // as 360 would read as 360 and be written as 360 again. So the numbers are also compared
    // directly, with no tolerance.
    if (a.kind == Kind::Pointer) {
      EXPECT_EQ(b.pointer.type, a.pointer.type);
      EXPECT_EQ(b.pointer.pointer, a.pointer.pointer);
      EXPECT_EQ(b.pointer.position.x, a.pointer.position.x);
      EXPECT_EQ(b.pointer.position.y, a.pointer.position.y);
      EXPECT_EQ(b.pointer.wheel, a.pointer.wheel);
    }
    if (a.kind == Kind::Key || a.kind == Kind::Pad) {
      EXPECT_EQ(b.code, a.code);
    }
    if (a.kind == Kind::Duration) {
      EXPECT_EQ(b.seconds, a.seconds);
    }
    if (a.kind == Kind::Command) {
      EXPECT_EQ(b.command, a.command);
    }
    // Checked for all kinds, so where down was never set both sides must hold the same default.
    // The game key and the screen size have no check of their own and rely on the comparison of
    // written lines above.
    EXPECT_EQ(b.down, a.down);
  }
}

TEST(ReplayFormat, StoredValuesTheGameMustSurviveReadBack) {
  // A player's settings may hold what the game reads into range: they must reach the replay as they were.
  eng::ReplayStart s;
  s.build = eng::BuildId();
  s.commit = "c";
  s.language = "English";
  // Not finite is fine in a setting, though a pointer position that is not finite is refused. The
  // lowest int is written as a subtraction because 2147483648 does not fit an int, and the literal
  // would take a wider type.
  s.prefs = {{"SoundVolume", std::numeric_limits<float>::quiet_NaN()},
             {"MusicVolume", -std::numeric_limits<float>::infinity()},
             {"Mode", -2147483647 - 1}};
  eng::Replay r;
  std::string error;
  ASSERT_EQ(Read(eng::FormatReplayStart(s), r, error), eng::ReplayRead::Ok) << error;
  // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct value. std::get also
  // checks the type: a float read back as an int would throw.
  EXPECT_TRUE(std::isnan(std::get<float>(r.start.prefs.at("SoundVolume"))));
  EXPECT_EQ(std::get<float>(r.start.prefs.at("MusicVolume")), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(std::get<int>(r.start.prefs.at("Mode")), -2147483647 - 1);
  EXPECT_EQ(r.frames, -1) << "no end: a run cut short";
}

TEST(ReplayFormat, DamageIsRefusedWithTheLineItIsOn) {
  const std::string header = Header();
  // The header's lines, then the events; a setting added to it comes just before `start`.
  const int firstEvent = static_cast<int>(std::count(header.begin(), header.end(), '\n')) + 1;
  const int added = firstEvent - 1;
  // Lines count from 1, blank ones too: in "5 tick", an empty line, "6 tick", the fault lies on
  // firstEvent + 1.
  struct Case {
    const char* label;
    std::string text;
    int line;  // 0: the message names the file only
  };
  // Headers spelled out here carry this build's id, because another id could give OtherBuild
  // instead of Malformed. Bad event lines end with a newline on purpose: an unreadable last line
  // without one counts as cut off by a crash and is dropped, and the file reads as Ok. The frame
  // limit case, 5184001, is one more than a day at 60 frames a second (60 * 86400 = 5184000).
  const Case cases[] = {
      {"empty", "", 0},
      {"not a replay", "P6\n640 480\n", 1},
      {"no version", "valdorra-replay\n", 1},
      {"bad version", "valdorra-replay one\n", 1},
      {"header cut short", header.substr(0, header.find("lang")), 0},
      {"build without commit", "valdorra-replay 1\nbuild " + std::string(eng::BuildId()) + "\n", 2},
      {"seed not a number", "valdorra-replay 1\nbuild " + std::string(eng::BuildId()) + " c\nseed 0x10\n", 3},
      {"screen too large", "valdorra-replay 1\nbuild " + std::string(eng::BuildId()) + " c\nseed 1\nscreen 9000x10\n",
       4},
      {"safe area short",
       "valdorra-replay 1\nbuild " + std::string(eng::BuildId()) + " c\nseed 1\nscreen 9x16\nsafe-area 1,2,3\n", 5},
      {"setting of no type", header.substr(0, header.find("start")) + "pref string Name x\nstart\n", added},
      {"setting twice", header.substr(0, header.find("start")) + "pref int MaxChapter 3\nstart\n", added},
      {"flag not a flag", header.substr(0, header.find("start")) + "pref bool Review 1\nstart\n", added},
      {"no frame", header + "down 0 1 2\n", firstEvent},
      {"negative frame", header + "-1 down 0 1 2\n", firstEvent},
      {"unknown event", header + "5 swipe 0 1 2\n", firstEvent},
      {"point missing", header + "5 down 0 1\n", firstEvent},
      {"point not finite", header + "5 move 0 inf 2\n", firstEvent},
      {"point far away", header + "5 move 0 1e30 2\n", firstEvent},
      {"negative pointer", header + "5 up -1 1 2\n", firstEvent},
      {"unknown key", header + "5 key f13 down\n", firstEvent},
      {"pad name for a key", header + "5 key dpad-left down\n", firstEvent},
      {"key neither down nor up", header + "5 key escape pressed\n", firstEvent},
      {"unknown game key", header + "5 press escape\n", firstEvent},
      {"hold without down or up", header + "5 hold left\n", firstEvent},
      {"focus", header + "5 focus away\n", firstEvent},
      {"negative duration", header + "5 dt -0.01\n", firstEvent},
      {"duration past a second", header + "5 dt 3600\n", firstEvent},
      {"screen", header + "5 screen 0x100\n", firstEvent},
      {"command no recording keeps", header + "5 run screenshot /tmp/x.png\n", firstEvent},
      {"command without arguments", header + "5 run invoke\n", firstEvent},
      {"restart with arguments", header + "5 restart now\n", firstEvent},
      {"an empty line among the events", header + "5 tick\n\n6 tick\n", firstEvent + 1},
      {"frames going back", header + "5 tick\n4 tick\n", firstEvent + 1},
      {"frame past a day", header + "5184001 tick\n", firstEvent},
      {"end before the last event", header + "70 tick\nend 60\ndigest x\n", firstEvent + 1},
      {"end without digest", header + "end 60\n", 0},
      {"end then something else", header + "end 60\n61 tick\n", firstEvent + 1},
      {"after the digest", header + "end 60\ndigest x\n61 tick\n", firstEvent + 2},
      {"a line without end", header + "5 run set Singleton.iStage " + std::string(70000, '1') + "\n", firstEvent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::Replay r;
    std::string error;
    EXPECT_EQ(Read(c.text, r, error), eng::ReplayRead::Malformed);
    std::string where = c.line ? "take.vdr:" + std::to_string(c.line) + ": " : "take.vdr: ";
    // rfind from position 0 can match only at the very start, so this asks whether the message
    // begins with `where`.
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(ReplayFormat, AnotherBuildIsNotDamage) {
  std::string other = Header("0000111122223333");
  other += "5 tick\nend 10\ndigest x\n";
  eng::Replay r;
  std::string error;
  EXPECT_EQ(Read(other, r, error), eng::ReplayRead::OtherBuild);
  EXPECT_NE(error.find("0000111122223333"), std::string::npos) << error;
  EXPECT_NE(error.find("commit abc123"), std::string::npos) << "says which commit to check out: " << error;
  EXPECT_NE(error.find(eng::BuildId()), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // Asked to, it reads the file of another build (of this format) all the same.
  ASSERT_EQ(Read(other, r, error, true), eng::ReplayRead::Ok) << error;
  // The 10 comes from the `end` line, which shows that the body was read and not just the header.
  EXPECT_EQ(r.frames, 10);
  // Another format version is another build too, whatever the rest holds.
  EXPECT_EQ(Read("valdorra-replay 2\nanything at all\n", r, error, true), eng::ReplayRead::OtherBuild);
  // anyBuild lifts the check on the build, not the one on the format. The version must be judged
  // before the rest, or the second line would make this Malformed.
  EXPECT_NE(error.find("format 2"), std::string::npos) << error;
}

TEST(ReplayFormat, ARunCutShortReadsUpToItsLastWholeLine) {
  // A crash can stop the file anywhere, even inside its last line.
  std::string text = Header() + "5 down 0 1 2\n130 up 0 1 2\n131 mo";
  eng::Replay r;
  std::string error;
  ASSERT_EQ(Read(text, r, error), eng::ReplayRead::Ok) << error;
  // The torn "131 mo" is dropped without an error, and the two whole lines before it stay.
  ASSERT_EQ(r.events.size(), 2u);
  EXPECT_EQ(r.frames, -1);
  // Frames count from 0, so running the event on frame 130 takes 131 frames; the extra ones are
  // added because no `end` says where to stop.
  EXPECT_EQ(r.FramesToRun(), 131 + eng::kReplayTickFrames) << "a second past the last line";
  // A whole last line without its newline still counts.
  ASSERT_EQ(Read(Header() + "5 down 0 1 2", r, error), eng::ReplayRead::Ok) << error;
  // r still held two events from the read before, so a count of 1 also shows that reading starts
  // from an empty list.
  EXPECT_EQ(r.events.size(), 1u);
  // Carriage returns from an editor are no damage.
  ASSERT_EQ(Read(Header() + "5 tick\r\nend 6\r\ndigest x\r\n", r, error), eng::ReplayRead::Ok) << error;
  // The digest is kept as text, so a carriage return left on its line would show up here.
  EXPECT_EQ(r.digest, "digest x");
}

TEST(ReplayFormat, MangledFilesAreReadOrRefusedNeverMisread) {
  // Bytes flipped, cut, doubled or dropped anywhere in a good file: each reads, or is refused with
  // one line; what reads writes back to lines that read back the same.
  std::string good = Header() +
                     "0 down 0 0.5 -150\n0 up 0 0.5 -150\n3 key escape down\n4 key escape up\n5 pad b down\n"
                     "9 press space\n9 hold left down\n12 focus lost\n14 focus gained\n15 dt 0.02\n"
                     "15 screen 1080x1920\n16 wheel 0 1 2 -1\n17 run set Singleton.iStage 11\n18 restart\n"
                     "78 tick\nend 90\ndigest frames=90 scene=02.Menu\n";
  // The fixed seed repeats the same edits on each run, but the standard library decides how
  // uniform_int_distribution uses it, so the counts at the end may differ between platforms.
  std::mt19937 rng(7);
  // Gives 0 to n - 1. n must not be 0, because n - 1 would wrap round to the largest size_t.
  auto at = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const char kBytes[] = "0123456789 -.x\n\r:,abcdefghijklmnopqrstuvwxyz\x00\xff";
  int ok = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    for (int edits = 1 + static_cast<int>(at(4)); edits > 0; --edits) {
      std::size_t i = at(text.size());
      switch (at(4)) {
        case 0:
          // sizeof less 1 leaves out the closing NUL but keeps the one inside the list, where
          // strlen would stop.
          text[i] = kBytes[at(sizeof kBytes - 1)];
          break;
        case 1:
          text.erase(i, 1 + at(12));
          break;
        case 2:
          // substr makes its copy before the insert, so the text may double a piece of itself.
          // Both this and erase stop at the end of the text when the length runs past it.
          text.insert(i, text.substr(at(text.size()), 1 + at(30)));
          break;
        default:
          text.resize(i);
          break;
      }
      // A cut at 0 or an erase can leave nothing, and the next edit would then call at(0).
      if (text.empty()) text = "v";
    }
    eng::Replay r;
    std::string error;
    eng::ReplayRead result = Read(text, r, error);
    // A changed build id or format version gives OtherBuild, which counts as refused along with
    // Malformed.
    if (result != eng::ReplayRead::Ok) {
      ++refused;
      ASSERT_EQ(error.find('\n'), std::string::npos) << error;
      ASSERT_NE(error.find("take.vdr"), std::string::npos) << error;
      continue;
    }
    ++ok;
    for (const eng::ReplayEvent& e : r.events) {
      eng::Replay again;
      std::string line = eng::FormatReplayEvent(e);
      // The newline matters: without it, a line the reader can't take would be dropped as cut
      // short instead of refused.
      ASSERT_EQ(Read(Header() + line + "\n", again, error), eng::ReplayRead::Ok) << line << ": " << error;
      ASSERT_EQ(again.events.size(), 1u);
      // Compared with the line as written from the event, not with the mangled source, where the
      // same number may be spelled differently.
      ASSERT_EQ(eng::FormatReplayEvent(again.events[0]), line);
    }
  }
  // A reader that refused everything would never enter the loop above and would pass, and one that
  // took everything would never have its messages checked. Both counts guard against that.
  EXPECT_GT(ok, 100) << "the mangling left too few files that read";
  EXPECT_GT(refused, 1000);
}

}  // namespace
