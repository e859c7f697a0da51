// Random numbers: the ranges the game relies on and the values automation queues for them.
#include "core/random.h"

#include <set>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// Each range gets 20000 draws from a fixed seed, so a failure repeats exactly. The bounds checks
// and the size of the set work together: with {-3, 3} each draw must lie in -3 to 2, and six
// different values can only mean that all six came up.
TEST(Random, AWholeNumberRangeNeverYieldsItsUpperBoundButReachesEverythingBelow) {
  struct Case {
    int a, b;
  };
  for (const Case c : {Case{0, 2}, Case{0, 1}, Case{-3, 3}, Case{5, 6}, Case{0, 100}}) {
    eng::Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
      int v = r.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b) << "[" << c.a << ", " << c.b << ")";
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << "[" << c.a << ", " << c.b << ")";
  }
  eng::Random r(1);
  EXPECT_EQ(r.Range(4, 4), 4) << "an empty range gives its lower end";
  EXPECT_EQ(r.Range(4, 2), 4);
}

// The float literals pick the float overload, whose upper end is allowed: the check is ASSERT_LE
// here, where the whole-number test uses ASSERT_LT.
TEST(Random, AFloatRangeStaysWithinBothEnds) {
  eng::Random r(3);
  for (int i = 0; i < 20000; ++i) {
    float v = r.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, QueuedValuesComeBackInOrderThenRandomOnesAgain) {
  eng::Random r(9);
  std::vector<std::string> mismatches;
  r.OnQueuedMismatch([&](const std::string& m) { mismatches.push_back(m); });
  // Whole and fractional values share one queue, and each draw takes the oldest entry whichever
  // overload asks. The draws below must therefore follow the order of these calls: three
  // whole-number draws, then two float ones.
  r.Queue(1);
  r.Queue(0);
  r.Queue(2);
  r.Queue(0.75);
  r.Queue(1);  // the upper end of a float range is a value it may yield
  EXPECT_EQ(r.QueuedCount(), 5u);
  EXPECT_EQ(r.Range(0, 3), 1);
  EXPECT_EQ(r.Range(0, 3), 0);
  EXPECT_EQ(r.Range(0, 3), 2);
  EXPECT_EQ(r.Range(0.0f, 1.0f), 0.75f);
  EXPECT_EQ(r.Range(0.0f, 1.0f), 1.0f);
  EXPECT_EQ(r.QueuedCount(), 0u);
  EXPECT_TRUE(mismatches.empty());
  // With the queue empty the draw is random again, so only its bounds can be checked.
  int v = r.Range(10, 20);
  EXPECT_GE(v, 10);
  EXPECT_LT(v, 20);
}

TEST(Random, AQueuedValueThatDoesNotFitTheDrawIsReportedWithTheDraw) {
  struct Case {
    double queued;
    bool integer;
    std::string expected;
  };
  const Case cases[] = {
      {3, true, "[0, 3)"},  // an integer draw never yields its upper bound
      {-1, true, "[0, 3)"},
      {1.5, true, "[0, 3)"},  // and only whole numbers
      {1.5, false, "[0.000000, 1.000000]"},
  };
  // A new generator and list for each case keep one case's report out of the next one's count.
  for (const Case& c : cases) {
    eng::Random r(5);
    std::vector<std::string> mismatches;
    r.OnQueuedMismatch([&](const std::string& m) { mismatches.push_back(m); });
    const std::string sequence = "EnemyAttack";
    // The context is handed over as a pointer, so the string is a named local that is still alive
    // when the draw below builds its message.
    r.SetDrawContext(&sequence);
    r.Queue(c.queued);
    if (c.integer)
      EXPECT_EQ(r.Range(0, 3), 0) << "a mismatch gives the lower end";
    else
      EXPECT_EQ(r.Range(0.0f, 1.0f), 0.0f);
    ASSERT_EQ(mismatches.size(), 1u) << c.queued;
    EXPECT_NE(mismatches[0].find(c.expected), std::string::npos) << mismatches[0];
    EXPECT_NE(mismatches[0].find("sequence EnemyAttack"), std::string::npos) << mismatches[0];
  }
}

class Roller : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Roller>& c) { c.Sequence("Roll", &Roller::Roll); }
  int rolled = -1;
  // The draw comes after the co_await, so it happens when the sequence is resumed during a frame
  // and not inside StartSequence. The sequence name has to be in place at that resumption for the
  // report to carry it.
  eng::Sequence Roll() {
    co_await eng::EndOfFrame();
    rolled = world().random().Range(0, 3);
  }
  void Update() override {
    if (rollInUpdate) world().random().Range(0, 3);
    rollInUpdate = false;
  }
  bool rollInUpdate = false;
};

TEST(Random, AMismatchInsideATimedSequenceNamesTheSequence) {
  vt::Harness h([](eng::Registry& r) { r.Register<Roller>("Roller"); });
  auto o = h.New("Enemy");
  Roller* roller = o->Add<Roller>();
  h.Adopt(std::move(o));
  std::vector<std::string> mismatches;
  h.world->random().OnQueuedMismatch([&](const std::string& m) { mismatches.push_back(m); });
  roller->StartSequence("Roll");
  // 7 lies outside [0, 3), so the draw that takes it must report a mismatch.
  h.world->random().Queue(7);
  h.Frame();
  ASSERT_EQ(mismatches.size(), 1u);
  EXPECT_NE(mismatches[0].find("sequence Roll"), std::string::npos) << mismatches[0];

  // Outside a sequence the name is gone again.
  h.world->random().Queue(7);
  roller->rollInUpdate = true;
  h.Frame();
  // The list still holds the first report, so the one from Update is the second, at index 1.
  ASSERT_EQ(mismatches.size(), 2u);
  EXPECT_EQ(mismatches[1].find("sequence"), std::string::npos) << mismatches[1];
}

}  // namespace
