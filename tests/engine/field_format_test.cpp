// How field values print for automation and read back from it: floats in their shortest round-trip
// form, positions as comma-separated numbers, references as paths.
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "harness.h"
#include "scene/field_traits.h"

using eng::Object;
using eng::Vec3;

namespace {

// The texts are compared exactly, so each is the one accepted spelling. Negative zero loses its
// sign, and a third needs all eight digits: 0.3333333 would read back as the neighbouring float
// below.
TEST(FieldFormat, FloatsPrintInTheirShortestRoundTripForm) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{1, "1"},          {0.5f, "0.5"},
                        {1.188f, "1.188"}, {0.335f, "0.335"},
                        {-0.0f, "0"},      {0, "0"},
                        {0.1f, "0.1"},     {-2.5f, "-2.5"},
                        {100, "100"},      {0.7f, "0.7"},
                        {1e-7f, "1e-07"},  {1.0f / 3, "0.33333334"},
                        {-230, "-230"},    {16777216.0f, "16777216"}};
  for (const Case& c : cases) EXPECT_EQ(eng::FormatFloat(c.value), c.text) << c.value;
}

TEST(FieldFormat, EveryFloatReadsBackToItself) {
  std::mt19937 rng(20240611);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    // Random bits rather than random values reach the whole exponent range: tiny denormals, huge
    // numbers and both signs.
    std::uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // NaN has many bit patterns, which a comparison of bits would tell apart. About one pattern in
    // 256 is NaN, roughly 780 of the 200000.
    if (std::isnan(f)) continue;
    std::string text = eng::FormatFloat(f);
    float back = 0;
    ASSERT_TRUE(eng::ParseFloat(text, back)) << text;
    // Zero is compared by value because negative zero prints as 0 and comes back without its sign
    // bit, which the memcmp below would report as a difference.
    if (f == 0) {
      ASSERT_EQ(back, 0.0f);
      continue;
    }
    ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << text;
    ++checked;
  }
  // Guards against a loop that skips nearly everything and so passes without testing: with NaN and
  // zero left out, some 199200 patterns should remain.
  EXPECT_GT(checked, 190000);
}

TEST(FieldFormat, PositionsAndColoursAreCommaSeparated) {
  EXPECT_EQ(eng::FormatVec3({0, 110, 0}), "0,110,0");
  EXPECT_EQ(eng::FormatVec3({-0.0f, -230, 0.5f}), "0,-230,0.5");
  EXPECT_EQ(eng::FormatColor({1, 0.95f, 0.85f, 1}), "1,0.95,0.85,1");

  // Reading a position: missing trailing numbers keep what was there.
  Vec3 v{7, 8, 9};
  // Starts at x and fills up to three floats in a row, so x, y and z must lie next to each other.
  // Two numbers change x and y, and z stays 9.
  ASSERT_TRUE(eng::ParseFloats("1,2", &v.x, 3));
  EXPECT_EQ(v, (Vec3{1, 2, 9}));
  for (const char* bad : {"", "1,,2", "1,2,3,4", "a,b", "1;2"}) {
    Vec3 w{};
    EXPECT_FALSE(eng::ParseFloats(bad, &w.x, 3)) << bad;
  }
}

TEST(FieldFormat, NumbersAndFlagsReadOnlyWhenTheWholeTextIsOne) {
  int i = 5;
  // The last text is all digits but too large for a 32-bit int; it must be refused, not clipped or
  // wrapped.
  for (const char* bad : {"", "1.5", "12x", "x", "99999999999"}) {
    EXPECT_FALSE(eng::ParseInt(bad, i)) << bad;
    EXPECT_EQ(i, 5) << "a failed read leaves the value";
  }
  EXPECT_TRUE(eng::ParseInt("-42", i));
  EXPECT_EQ(i, -42);
  float f = 2;
  for (const char* bad : {"", "1.5f", "one", "1,5"}) EXPECT_FALSE(eng::ParseFloat(bad, f)) << bad;
  EXPECT_EQ(f, 2);
  bool b = false;
  for (const char* bad : {"True", "1", "yes", ""}) EXPECT_FALSE(eng::ParseBool(bad, b)) << bad;
  EXPECT_TRUE(eng::ParseBool("true", b));
  EXPECT_TRUE(b);
}

// A component with one field of each kind under test: numbers, flag, text, position, object
// reference, component reference and list of objects. Describe ties each name to its member, and
// the plain defaults are the first values printed.
class Fields : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Fields>& c) {
    c.Field("iStage", &Fields::iStage)
        .Field("fVolume", &Fields::fVolume)
        .Field("bReview", &Fields::bReview)
        .Field("sLanguage", &Fields::sLanguage)
        .Field("V_Start", &Fields::V_Start)
        .Field("GO_Panel", &Fields::GO_Panel)
        .Field("Img_Bar", &Fields::Img_Bar)
        .Field("GO_Items", &Fields::GO_Items);
  }
  int iStage = 11;
  float fVolume = 0.335f;
  bool bReview = false;
  std::string sLanguage = "Korean";
  Vec3 V_Start{0, 110, 0};
  Object* GO_Panel = nullptr;
  eng::Image* Img_Bar = nullptr;
  std::vector<Object*> GO_Items;
};

TEST(FieldFormat, RegisteredFieldsPrintAndReadAsAutomationSeesThem) {
  vt::Harness h([](eng::Registry& r) { r.Register<Fields>("Fields"); });
  Object* canvas = h.Adopt(h.New("Canvas"));
  Object* bar = h.Picture("Bar", {0, 0}, {10, 10}, canvas);
  Object* panel = h.Adopt(h.New("Panel"), canvas);
  auto o = h.New("Ctl");
  Fields* f = o->Add<Fields>();
  h.Adopt(std::move(o));
  f->GO_Panel = panel;
  f->Img_Bar = bar->Get<eng::Image>();
  f->GO_Items = {panel, nullptr, bar};

  const eng::ClassInfo* info = h.registry.Find("Fields");
  ASSERT_NE(info, nullptr);
  auto print = [&](const char* name) { return info->FindField(name)->format(*f); };
  EXPECT_EQ(print("iStage"), "11");
  EXPECT_EQ(print("fVolume"), "0.335");
  EXPECT_EQ(print("bReview"), "false");
  EXPECT_EQ(print("sLanguage"), "Korean");
  EXPECT_EQ(print("V_Start"), "0,110,0");
  EXPECT_EQ(print("GO_Panel"), "Canvas/Panel");
  EXPECT_EQ(print("Img_Bar"), "Canvas/Bar");
  EXPECT_EQ(print("GO_Items"), "Canvas/Panel,null,Canvas/Bar");

  // The resolver turns the paths in a text into objects of this world. Its component lookup finds
  // nothing, so setting Img_Bar below has to work from the object's path alone.
  eng::RefResolver r;
  r.find = [&](std::string_view path) { return h.world->FindPath(path); };
  r.findComponent = [](std::string_view) -> eng::Component* { return nullptr; };
  // Parse returns a message, and an empty one means the field was set.
  auto set = [&](const char* name, const char* text) { return info->FindField(name)->parse(*f, text, r); };
  EXPECT_EQ(set("iStage", "21"), "");
  EXPECT_EQ(f->iStage, 21);
  EXPECT_EQ(set("fVolume", "1.188"), "");
  EXPECT_EQ(print("fVolume"), "1.188");
  EXPECT_EQ(set("V_Start", "5"), "");
  EXPECT_EQ(f->V_Start, (Vec3{5, 110, 0}));
  EXPECT_EQ(set("GO_Panel", "null"), "");
  EXPECT_EQ(f->GO_Panel, nullptr);
  EXPECT_EQ(print("GO_Panel"), "null");
  EXPECT_EQ(set("Img_Bar", "Canvas/Bar"), "");
  // Mistakes are messages and leave the field as it was.
  EXPECT_NE(set("iStage", "twenty"), "");
  EXPECT_EQ(f->iStage, 21);
  EXPECT_NE(set("bReview", "yes"), "");
  EXPECT_NE(set("GO_Panel", "Canvas/Nowhere"), "");
  EXPECT_NE(set("Img_Bar", "Canvas/Panel"), "") << "an object without the field's component";
  // A list field refuses to be set from this text, even though the path exists.
  EXPECT_NE(set("GO_Items", "Canvas/Panel"), "");
}

}  // namespace
