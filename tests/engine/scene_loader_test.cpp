// Scene files: included templates with overrides, controller fields bound by path, buttons bound to
// handlers with arguments, and broken files reported with their file and place, never built and
// never a crash.
#include <string>
#include <vector>

#include "harness.h"
#include "scene/graphic.h"

using eng::Object;
using eng::Vec3;

namespace {

// The controller that most scenes here attach by the type name "Ctl". It has one field for each
// kind of value the tests bind (object, component, list, numbers, flag, string, vector) and one
// handler for each argument kind (whole number, none, float, flag). The handlers only write to
// calls, so a test taps a button and then reads what arrived.
class Ctl : public eng::Component {
 public:
  // The quoted names are what scene files use, both in "fields" and after the dot in
  // "Ctl.OnClickPart". The broken cases also depend on their spelling: 'GO_Titel' must bring the
  // suggestion 'GO_Title', and 'OnClickPlian' the suggestion 'OnClickPlain'. Renaming an entry
  // means changing the scene texts and the expected messages with it.
  static void Describe(eng::ClassBuilder<Ctl>& c) {
    c.Field("GO_Title", &Ctl::GO_Title)
        .Field("Txt_Title", &Ctl::Txt_Title)
        .Field("GO_List", &Ctl::GO_List)
        .Field("iCount", &Ctl::iCount)
        .Field("fSpeed", &Ctl::fSpeed)
        .Field("bOn", &Ctl::bOn)
        .Field("sName", &Ctl::sName)
        .Field("V_Pos", &Ctl::V_Pos)
        .Handler("OnClickPart", &Ctl::OnClickPart)
        .Handler("OnClickPlain", &Ctl::OnClickPlain)
        .Handler("OnClickScale", &Ctl::OnClickScale)
        .Handler("OnClickFlag", &Ctl::OnClickFlag);
  }
  Object* GO_Title = nullptr;
  // Bound by the path of an object, like GO_Title, but the pointer stored is that object's Text
  // component. A path to an object that has no Text is reported with "no component" instead of
  // leaving the field null.
  eng::Text* Txt_Title = nullptr;
  // Filled from a JSON list of paths. A null in the list keeps its place as a nullptr element, so
  // positions in the file and in the vector agree.
  std::vector<Object*> GO_List;
  int iCount = 0;
  float fSpeed = 0;
  bool bOn = false;
  std::string sName;
  Vec3 V_Pos{};
  // Not described to the builder, so no scene file can set it. Handlers append in the order they
  // run, which lets a test compare both the arguments and the order of calls with one vector
  // comparison.
  std::vector<std::string> calls;

  void OnClickPart(int i) { calls.push_back("Part " + std::to_string(i)); }
  void OnClickPlain() { calls.push_back("Plain"); }
  // FormatFloat gives the short form that the button test compares against: 0.5 becomes "Scale
  // 0.5" and 3 becomes "Scale 3". std::to_string would write "0.500000" and the comparison would
  // fail.
  void OnClickScale(float f) { calls.push_back("Scale " + eng::FormatFloat(f)); }
  void OnClickFlag(bool b) { calls.push_back(std::string("Flag ") + (b ? "true" : "false")); }
};

// The controller at the root of the Panel template. Because it comes with each copy of that
// template, tests use it to see whether references and button calls stay inside their own copy.
class PanelCtl : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<PanelCtl>& c) {
    c.Field("GO_Close", &PanelCtl::GO_Close)
        .Field("GO_Root", &PanelCtl::GO_Root)
        .Field("GO_Canvas", &PanelCtl::GO_Canvas)
        .Handler("OnClickClose", &PanelCtl::OnClickClose);
  }
  Object* GO_Close = nullptr;
  Object* GO_Root = nullptr;
  // The Panel template does not name this field, so it stays null there. The Entry template binds
  // it to "/Canvas" to show that a copy made at run time can point out into the running scene.
  Object* GO_Canvas = nullptr;
  // Counted per instance, so when two panels are in the scene the counts tell which one a Close
  // button reached.
  int closes = 0;
  void OnClickClose() { ++closes; }
};

// Field paths here start at the template's root: "Window/Close" is two levels down and "." is the
// root itself. Positions add up along the parents, which gives the tap point used below: root (0,
// 10) plus Window (0, 0) plus Close (200, 250) puts the button's centre at (200, 260).
constexpr const char* kPanel = R"({"object": {
  "name": "Panel", "pos": [0, 10],
  "components": [{"type": "PanelCtl", "fields": {"GO_Close": "Window/Close", "GO_Root": "."}}],
  "children": [{"name": "Window", "size": [500, 600], "children": [
    {"name": "Close", "pos": [200, 250], "size": [80, 80],
     "components": [{"type": "Image", "sprite": null}, {"type": "Button", "onClick": "PanelCtl.OnClickClose"}]},
    {"name": "Title", "pos": [0, 250], "components": [{"type": "Text", "text": "Settings"}]}]}]}})";

// The first bytes of a PNG file: all the resources read to size a picture.
std::string PngHeader(int width, int height) {
  // There is no zero byte in this literal, so building the string from a plain character pointer
  // keeps all eight bytes.
  std::string h = "\x89PNG\r\n\x1a\n";
  // The explicit length of 8 is needed because the literal begins with zero bytes. Without it the
  // string constructor would stop at the first zero and append nothing. The eight bytes are the
  // four-byte chunk length and the four letters IHDR.
  h += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores numbers with the highest byte first, width before height. A width of 30 gives the
  // bytes 0, 0, 0, 30. With the 16 bytes before them, the two numbers bring the header to 24
  // bytes; no pixel data follows, so such a file serves for reading a size but not for drawing.
  for (int v : {width, height})
    for (int shift : {24, 16, 8, 0}) h += static_cast<char>((v >> shift) & 0xff);
  return h;
}

// GoogleTest constructs a new fixture for each test, so every test begins with its own harness,
// holding the two controllers and the Panel template but no scene loaded by this class. Tests
// write their files first and load afterwards.
class SceneLoaderTest : public ::testing::Test {
 protected:
  // The callback registers each class under the name that scene files give as "type". A component
  // type left out here would be reported as unknown when a scene uses it. The Panel template is
  // written for all tests of the fixture, and the broken override cases rely on finding it.
  SceneLoaderTest()
      : h([](eng::Registry& r) {
          r.Register<Ctl>("Ctl");
          r.Register<PanelCtl>("PanelCtl");
        }) {
    h.WriteResource("Prefab/Panel", kPanel);
  }
  // Joins all loader errors, one to a line, and gives an empty string when there are none. It is
  // meant to be streamed into assertions, where GoogleTest evaluates it only on failure, so it
  // shows the errors as they stand at that moment.
  std::string Errors() const {
    std::string all;
    for (auto& e : h.loaderErrors()) all += e + "\n";
    return all;
  }
  vt::Harness h;
};

// Includes one template twice under the same parent, once with overrides and once without. The
// untouched copy serves as the control: whatever is changed on Setting must not appear on
// Tutorial, and each controller must hold pointers into its own copy.
TEST_F(SceneLoaderTest, TemplatesAreIncludedWithTheirOverridesAndEachCopyBindsToItself) {
  // The two ways to change a copy differ in reach. Keys beside "template", such as "shown" and
  // "pos", apply to the root of the copy, while the keys of "override" are paths from that root
  // down to objects inside it.
  h.WriteScene("Menu", R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Setting", "template": "Prefab/Panel", "shown": false, "pos": [0, -20],
       "override": {"Window/Close": {"shown": false}, "Window/Title": {"pos": [5, 6]}}},
      {"name": "Tutorial", "template": "Prefab/Panel"}]}]})");
  // A fatal assertion, because everything after it dereferences objects of the loaded scene. The
  // error list is printed with it, which usually names the cause directly.
  ASSERT_TRUE(h.LoadScene("Menu")) << Errors();

  Object* setting = vt::MustFind(*h.world, "Canvas/Setting");
  Object* tutorial = vt::MustFind(*h.world, "Canvas/Tutorial");
  ASSERT_TRUE(setting && tutorial);
  EXPECT_EQ(h.world->FindPath("Canvas/Panel"), nullptr) << "the including entry names the copy";
  EXPECT_FALSE(setting->activeSelf());
  // The entry's position replaces the template's and is not added to it: the template says (0,
  // 10), the entry (0, -20), and the result is (0, -20, 0) rather than (0, -10, 0). A position
  // with two numbers gets a z of 0.
  EXPECT_EQ(setting->localPosition(), (Vec3{0, -20, 0}));
  EXPECT_TRUE(tutorial->activeSelf());
  EXPECT_EQ(tutorial->localPosition(), (Vec3{0, 10, 0})) << "the template's own placement stays where not overridden";

  Object* settingClose = setting->Find("Window/Close");
  Object* tutorialClose = tutorial->Find("Window/Close");
  ASSERT_TRUE(settingClose && tutorialClose);
  EXPECT_FALSE(settingClose->activeSelf());
  EXPECT_EQ(settingClose->localPosition(), (Vec3{200, 250, 0})) << "an override changes only what it names";
  EXPECT_TRUE(tutorialClose->activeSelf());
  EXPECT_EQ(setting->Find("Window/Title")->localPosition(), (Vec3{5, 6, 0}));
  EXPECT_EQ(tutorial->Find("Window/Title")->localPosition(), (Vec3{0, 250, 0}));
  EXPECT_EQ(tutorial->Find("Window/Title")->Get<eng::Text>()->text, "Settings");

  auto* settingCtl = setting->Get<PanelCtl>();
  auto* tutorialCtl = tutorial->Get<PanelCtl>();
  // Pointers are compared with the objects found below each root. Binding both controllers to the
  // first "Window/Close" in the scene would satisfy one of these two lines and fail the other.
  EXPECT_EQ(settingCtl->GO_Close, settingClose);
  EXPECT_EQ(tutorialCtl->GO_Close, tutorialClose);
  EXPECT_EQ(settingCtl->GO_Root, setting);
  EXPECT_EQ(tutorialCtl->GO_Root, tutorial);

  // Each Close button calls its own panel, although the scene holds two panels.
  h.Tap({200, 260});
  // The tap point is the centre of Tutorial's Close button: 10 + 250 = 260 in y. Setting's Close
  // would be centred at y 230 and, being 80 high, would reach up to 270 and cover the same point,
  // but it is hidden. The count therefore also shows that a hidden button takes no tap.
  EXPECT_EQ(tutorialCtl->closes, 1);
  EXPECT_EQ(settingCtl->closes, 0);
}

// Covers the starting point of field paths. In a scene file a relative path starts at the scene's
// root, not at the object with the controller: "Canvas/Title" works from Menu although Canvas is
// no child of Menu. In a template it starts at the template's root. A leading "/" means the
// scene's root in both.
TEST_F(SceneLoaderTest, FieldsAreBoundByRelativeAndAbsolutePaths) {
  // This template depends on its surroundings, since "/Canvas/Title" must exist in any scene that
  // includes it. "Label" is found inside the copy.
  h.WriteResource("Prefab/Row", R"({"object": {"name": "Row",
      "components": [{"type": "Ctl", "fields": {"GO_Title": "/Canvas/Title", "Txt_Title": "Label"}}],
      "children": [{"name": "Label", "components": [{"type": "Text", "text": "row"}]}]}})");
  // GO_Title and Txt_Title name the same object, once without and once with the leading slash, and
  // both must resolve. Row is listed after Title here, and Menu after Canvas.
  h.WriteScene("Fields", R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "Title", "components": [{"type": "Text", "text": "Valdorra"}]},
        {"name": "A"}, {"name": "B"},
        {"name": "Row", "template": "Prefab/Row"}]},
      {"name": "Menu", "components": [{"type": "Ctl", "fields": {
        "GO_Title": "Canvas/Title", "Txt_Title": "/Canvas/Title", "GO_List": ["Canvas/A", "/Canvas/B", null],
        "iCount": 3, "fSpeed": 1.5, "bOn": true, "sName": "발도라", "V_Pos": [1, 2]}}]}]})");
  ASSERT_TRUE(h.LoadScene("Fields")) << Errors();
  Object* title = vt::MustFind(*h.world, "Canvas/Title");
  auto* ctl = vt::MustFind(*h.world, "Menu")->Get<Ctl>();
  EXPECT_EQ(ctl->GO_Title, title);
  EXPECT_EQ(ctl->Txt_Title, title->Get<eng::Text>());
  // The third entry checks that null in the list becomes nullptr and is neither dropped nor
  // reported as a bad path. Dropping it would give a vector of two and fail the comparison.
  EXPECT_EQ(ctl->GO_List,
            (std::vector<Object*>{vt::MustFind(*h.world, "Canvas/A"), vt::MustFind(*h.world, "Canvas/B"), nullptr}));
  EXPECT_EQ(ctl->iCount, 3);
  // 1.5 has an exact binary form, so comparing floats with plain equality holds here. A value such
  // as 0.1 would need the same float literal on both sides.
  EXPECT_EQ(ctl->fSpeed, 1.5f);
  EXPECT_TRUE(ctl->bOn);
  // Text outside ASCII must arrive with the same bytes as in the file.
  EXPECT_EQ(ctl->sName, "발도라");
  EXPECT_EQ(ctl->V_Pos, (Vec3{1, 2, 0}));

  // Inside an included template: relative paths start at the template's root, "/" at the scene's.
  Object* row = vt::MustFind(*h.world, "Canvas/Row");
  auto* rowCtl = row->Get<Ctl>();
  // The same field name leads to different places by its path: GO_Title leaves the copy and
  // reaches the scene's Title, while Txt_Title on the next line stays with the copy's own Label.
  EXPECT_EQ(rowCtl->GO_Title, title);
  EXPECT_EQ(rowCtl->Txt_Title, row->Child("Label")->Get<eng::Text>());
}

// References of engine components start elsewhere than controller fields do: at the object that
// holds the component. The Slider sits one level below the template's root, so "Fill" resolves
// only from the Slider object; from the root, Volume, it would find nothing. Two copies are
// included to show that each slider takes its own children.
TEST_F(SceneLoaderTest, AnEngineComponentsOwnReferencesArePathsFromItsObject) {
  h.WriteResource("Prefab/Volume", R"({"object": {"name": "Volume", "children": [
      {"name": "Slider", "size": [400, 40], "children": [
        {"name": "Fill", "size": [400, 40], "components": [{"type": "Image", "sprite": null}]},
        {"name": "Handle", "size": [40, 40], "components": [{"type": "Image", "sprite": null}]}],
       "components": [{"type": "Slider", "fill": "Fill", "handle": "Handle", "value": 0.25}]}]}})");
  h.WriteScene("Sound", R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Music", "template": "Prefab/Volume"}, {"name": "Effects", "template": "Prefab/Volume"}]}]})");
  ASSERT_TRUE(h.LoadScene("Sound")) << Errors();
  for (const char* which : {"Canvas/Music/Slider", "Canvas/Effects/Slider"}) {
    SCOPED_TRACE(which);
    Object* slider = vt::MustFind(*h.world, which);
    auto* s = slider->Get<eng::Slider>();
    EXPECT_EQ(s->fill, slider->Child("Fill"));
    EXPECT_EQ(s->handle, slider->Child("Handle"));
    EXPECT_EQ(s->value(), 0.25f);
    EXPECT_EQ(slider->Child("Fill")->Get<eng::Image>()->fillAmount, 0.25f);
    // The track is 400 wide and centred on its object, so it runs from -200 to 200. A value of
    // 0.25 puts the handle at -200 + 0.25 * 400 = -100.
    EXPECT_EQ(slider->Child("Handle")->localPosition().x, -100) << "a quarter along a 400-unit track";
  }
}

// Shows the forms "onClick" may take: a single call object, or a list that mixes call objects with
// plain "Class.Handler" strings for handlers without an argument. No call gives a target, and this
// works because the scene holds exactly one Ctl.
TEST_F(SceneLoaderTest, AButtonCallsItsBoundHandlersWithTheirArguments) {
  h.WriteScene("Buttons", R"({"objects": [
      {"name": "Menu", "components": [{"type": "Ctl"}]},
      {"name": "Part2", "pos": [0, 0], "size": [200, 100],
       "components": [{"type": "Image", "sprite": null}, {"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "arg": 2}}]},
      {"name": "Many", "pos": [0, -300], "size": [200, 100],
       "components": [{"type": "Image", "sprite": null}, {"type": "Button", "onClick": [
          {"call": "Ctl.OnClickPart", "arg": 1}, "Ctl.OnClickPlain",
          {"call": "Ctl.OnClickScale", "arg": 0.5}, {"call": "Ctl.OnClickScale", "arg": 3},
          {"call": "Ctl.OnClickFlag", "arg": true}]}]}]})");
  ASSERT_TRUE(h.LoadScene("Buttons")) << Errors();
  auto* ctl = vt::MustFind(*h.world, "Menu")->Get<Ctl>();
  // Part2 is 100 high and centred at the origin, so it covers y from -50 to 50; Many covers -350
  // to -250. The two buttons do not overlap, and each tap reaches one of them.
  h.Tap({0, 0});
  EXPECT_EQ(ctl->calls, (std::vector<std::string>{"Part 2"}));
  // Emptied between the taps so that the next comparison sees only what the second button added.
  ctl->calls.clear();
  h.Tap({0, -300});
  // The calls must run in the order of the list in the file. "arg": 3 is a whole number given to a
  // float handler, which is accepted and arrives as 3.
  EXPECT_EQ(ctl->calls, (std::vector<std::string>{"Part 1", "Plain", "Scale 0.5", "Scale 3", "Flag true"}));
  // Using at() makes an empty onClick throw, which GoogleTest reports as a failure, where
  // operator[] would be undefined. The name of a bound call has the form "Class.Handler" and
  // leaves out the argument.
  const auto& call = vt::MustFind(*h.world, "Part2")->Get<eng::Button>()->onClick.at(0);
  EXPECT_EQ(call.Name(), "Ctl.OnClickPart");
}

// With two Ctl components in one scene a call by class name alone would be refused with "no single
// Ctl", as the AmbiguousHandler case shows. The "target" path settles which one is meant, and the
// test uses both an absolute and a relative one.
TEST_F(SceneLoaderTest, ATargetPicksTheComponentWhenThereAreSeveral) {
  // A button's target is a path from the button's own object, or "/path" from the scene root.
  h.WriteScene("Two", R"({"objects": [
      {"name": "First", "components": [{"type": "Ctl"}]},
      {"name": "Second", "components": [{"type": "Ctl"}]},
      {"name": "ToSecond", "pos": [-200, 0], "size": [100, 100], "components": [{"type": "Image", "sprite": null},
        {"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "arg": 4, "target": "/Second"}}]},
      {"name": "ToFirst", "pos": [200, 0], "size": [100, 100], "components": [{"type": "Image", "sprite": null},
        {"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "arg": 5, "target": "../First"}}]}]})");
  ASSERT_TRUE(h.LoadScene("Two")) << Errors();
  h.Tap({-200, 0});
  // First must stay empty: a loader that ignored the target and took the first Ctl it found would
  // record "Part 4" here.
  EXPECT_TRUE(vt::MustFind(*h.world, "First")->Get<Ctl>()->calls.empty());
  EXPECT_EQ(vt::MustFind(*h.world, "Second")->Get<Ctl>()->calls, (std::vector<std::string>{"Part 4"}));
  // ToFirst is a top-level object, so ".." in "../First" goes up from the button to the level of
  // the scene's top objects, where First is found.
  h.Tap({200, 0});
  EXPECT_EQ(vt::MustFind(*h.world, "First")->Get<Ctl>()->calls, (std::vector<std::string>{"Part 5"}));
}

// Makes the copies through the world while a scene is already running, instead of through an
// including entry. They must be bound and enabled when Instantiate returns, since the checks run
// without a frame in between.
TEST_F(SceneLoaderTest, ATemplateMadeAtRunTimeComesAliveWithItsOwnReferences) {
  h.WriteScene("Host", R"({"objects": [{"name": "Canvas", "children": [{"name": "Content"}]}]})");
  ASSERT_TRUE(h.LoadScene("Host"));
  Object* content = vt::MustFind(*h.world, "Canvas/Content");
  Object* first = h.world->Instantiate("Prefab/Panel", content);
  Object* second = h.world->Instantiate("Prefab/Panel", content);
  ASSERT_TRUE(first && second) << Errors();
  EXPECT_EQ(content->children().size(), 2u);
  // Sibling indexes count from 0, so the second copy has index 1.
  EXPECT_EQ(second->GetSiblingIndex(), 1) << "made as the last child";
  EXPECT_EQ(first->Get<PanelCtl>()->GO_Close, first->Find("Window/Close"));
  EXPECT_EQ(second->Get<PanelCtl>()->GO_Close, second->Find("Window/Close"));
  EXPECT_TRUE(second->Get<PanelCtl>()->isEnabled());
  // A template that cannot be found gives a null pointer, not an exception. The child count on the
  // next line must still be 2, so a failed attempt leaves no partly made object under the parent.
  EXPECT_EQ(h.world->Instantiate("Prefab/Missing", content), nullptr);
  EXPECT_EQ(content->children().size(), 2u);
}

TEST_F(SceneLoaderTest, ATemplateMadeAtRunTimeReachesTheSceneThroughAbsolutePathsAndHandlers) {
  // A copy made while a scene runs refers to that scene as an included one does: "/" paths from the
  // scene root, and a handler's class found in the scene when the template has none of it.
  h.WriteResource("Prefab/Entry", R"({"object": {"name": "Entry", "size": [100, 100],
      "components": [{"type": "PanelCtl", "fields": {"GO_Canvas": "/Canvas"}}, {"type": "Image", "sprite": null},
                     {"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "arg": 7}}]}})");
  // The scene supplies both things that Entry refers to but does not contain: an object at
  // "/Canvas" and a single Ctl to take the call. Without Menu the button's handler would have no
  // object to run on.
  h.WriteScene("Host", R"({"objects": [{"name": "Canvas", "children": [{"name": "Content"}]},
                                       {"name": "Menu", "components": [{"type": "Ctl"}]}]})");
  ASSERT_TRUE(h.LoadScene("Host"));
  Object* entry = h.world->Instantiate("Prefab/Entry", vt::MustFind(*h.world, "Canvas/Content"));
  ASSERT_NE(entry, nullptr) << Errors();
  EXPECT_EQ(entry->Get<PanelCtl>()->GO_Canvas, vt::MustFind(*h.world, "Canvas"));
  // Neither Canvas, Content nor Entry gives a position, so the copy is centred at the origin, and
  // its 100 by 100 area lies under this tap.
  h.Tap({0, 0});
  EXPECT_EQ(vt::MustFind(*h.world, "Menu")->Get<Ctl>()->calls, (std::vector<std::string>{"Part 7"}));
}

// Two members of one family, as the story controllers of the three Parts are: a template shared by
// the family names the family in its calls.
class StoryA : public eng::Component {
 public:
  // Family adds a second name under which calls can find this class. A call written as
  // "Story.OnClickScreen" can be bound to any member that has a handler of that name, so the
  // members must agree on the handler's name as well as on the family's.
  static void Describe(eng::ClassBuilder<StoryA>& c) {
    c.Family("Story").Handler("OnClickScreen", &StoryA::OnClickScreen);
  }
  int taps = 0;
  void OnClickScreen() { ++taps; }
};
// Matches StoryA in family and handler name but is unrelated to it by inheritance. Its own counter
// shows that the call ran on this class.
class StoryB : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<StoryB>& c) {
    c.Family("Story").Handler("OnClickScreen", &StoryB::OnClickScreen);
  }
  int taps = 0;
  void OnClickScreen() { ++taps; }
};

// Uses a plain TEST with its own harness because it needs other component types than the fixture
// registers. One template, whose button names only the family, goes into a scene with StoryA, then
// one with StoryB, then one with both; the first two must bind and the last must be refused.
TEST(SceneLoaderFamilyTest, ACallNamingTheFamilyReachesTheMemberTheSceneHolds) {
  vt::Harness h([](eng::Registry& r) {
    r.Register<StoryA>("StoryA");
    r.Register<StoryB>("StoryB");
  });
  h.WriteResource("Prefab/Screen", R"({"object": {"name": "Screen", "size": [200, 200],
      "components": [{"type": "Image", "sprite": null}, {"type": "Button", "onClick": "Story.OnClickScreen"}]}})");
  h.WriteScene("A", R"({"objects": [{"name": "Ctl", "components": [{"type": "StoryA"}]},
                                    {"name": "Screen", "template": "Prefab/Screen"}]})");
  h.WriteScene("B", R"({"objects": [{"name": "Ctl", "components": [{"type": "StoryB"}]},
                                    {"name": "Screen", "template": "Prefab/Screen"}]})");
  ASSERT_TRUE(h.LoadScene("A"));
  h.Tap({0, 0});
  EXPECT_EQ(vt::MustFind(*h.world, "Ctl")->Get<StoryA>()->taps, 1);
  // The file says "Story.OnClickScreen", but the bound call gives the class it was resolved to.
  // Code or logs that read Name() therefore see the member and not the family.
  EXPECT_EQ(vt::MustFind(*h.world, "Screen")->Get<eng::Button>()->onClick.at(0).Name(), "StoryA.OnClickScreen")
      << "the bound call names the class it reached";
  // Loading the second scene replaces the first, so "Ctl" and "Screen" now lead to the new
  // objects, and pointers taken from scene A must not be used past this line.
  ASSERT_TRUE(h.LoadScene("B"));
  h.Tap({0, 0});
  EXPECT_EQ(vt::MustFind(*h.world, "Ctl")->Get<StoryB>()->taps, 1);

  // The family's own name is no class: two members in one scene leave the call without a single target.
  h.WriteScene("Both", R"({"objects": [{"name": "A", "components": [{"type": "StoryA"}]},
                                       {"name": "B", "components": [{"type": "StoryB"}]},
                                       {"name": "Screen", "template": "Prefab/Screen"}]})");
  // Each class occurs only once in this scene, so a call to "StoryA.OnClickScreen" would not be
  // ambiguous. It is the family name that matches two components, and the message uses that name
  // as the file wrote it.
  EXPECT_FALSE(h.LoadScene("Both"));
  ASSERT_FALSE(h.loaderErrors().empty());
  EXPECT_NE(h.loaderErrors().front().find("no single Story"), std::string::npos) << h.loaderErrors().front();
}

// One portrait template serves every character: overrides set component settings, read by the same
// readers after the template's own, changing only what they name.
constexpr const char* kPortrait = R"({"object": {"name": "Portrait", "children": [
    {"name": "Face", "shown": false, "components": [
      {"type": "Image", "sprite": "Img_Test/Face", "color": [1, 1, 1, 0.5]}]},
    {"name": "Name", "pos": [0, -50], "size": [200, 40], "components": [
      {"type": "Text", "text": "?", "align": "left", "size": 20}]},
    {"name": "Volume", "size": [100, 10], "components": [{"type": "Slider", "value": 0.5}]},
    {"name": "Tag", "components": [{"type": "Ctl", "fields": {"sName": "nobody", "iCount": 1}}]}]}})";

// Three copies of one template: Eva changes a few settings, Guard changes others, and Extra
// changes nothing. For each component the checks look at a setting that was overridden and, where
// there is one, at a neighbour that must keep the template's value.
TEST_F(SceneLoaderTest, OverridesSetComponentSettingsAfterTheTemplatesOwn) {
  // The pictures must exist before the scene is loaded, because a sprite name without a picture is
  // a load error. The differing sizes keep the two files from being identical.
  h.dir.Write("assets/Img_Test/Face.png", PngHeader(30, 40));
  h.dir.Write("assets/Img_Test/Eva.png", PngHeader(60, 90));
  h.WriteResource("Prefab/Portrait", kPortrait);
  // An override goes from the object's path to the component's type and then to its settings. A
  // controller needs one level more, since its values sit under "fields" just as they do in a
  // normal component entry.
  h.WriteScene("Cast", R"({"objects": [
      {"name": "Eva", "template": "Prefab/Portrait", "override": {
        "Face": {"shown": true, "Image": {"sprite": "Img_Test/Eva"}},
        "Name": {"Text": {"text": "Eva"}},
        "Volume": {"Slider": {"max": 2}},
        "Tag": {"Ctl": {"fields": {"sName": "Eva"}}}}},
      {"name": "Guard", "template": "Prefab/Portrait", "override": {
        "Face": {"Image": {"sprite": null, "color": [0.2, 0.2, 0.2, 1]}},
        "Name": {"Text": {"size": 30}},
        "": {"scale": 2}}},
      {"name": "Extra", "template": "Prefab/Portrait"}]})");
  ASSERT_TRUE(h.LoadScene("Cast")) << Errors();

  auto image = [&](const char* path) { return vt::MustFind(*h.world, path)->Get<eng::Image>(); };
  auto text = [&](const char* path) { return vt::MustFind(*h.world, path)->Get<eng::Text>(); };
  // The comparisons below are between pointers. They hold because loading a name again gives the
  // same Sprite that the scene loader stored in the Image.
  const eng::Sprite* face = h.resources.LoadSprite("Img_Test/Face");
  const eng::Sprite* eva = h.resources.LoadSprite("Img_Test/Eva");
  ASSERT_TRUE(face && eva);

  // The template hides Face, and Eva's override shows it. Guard overrides Face too but says
  // nothing about "shown", so there it must stay hidden.
  EXPECT_TRUE(vt::MustFind(*h.world, "Eva/Face")->activeSelf());
  EXPECT_EQ(image("Eva/Face")->sprite, eva);
  EXPECT_EQ(image("Eva/Face")->color, (eng::Color{1, 1, 1, 0.5f})) << "what the override does not name stays";
  EXPECT_EQ(text("Eva/Name")->text, "Eva");
  EXPECT_EQ(text("Eva/Name")->align, eng::HAlign::Left);
  EXPECT_EQ(text("Eva/Name")->fontSize, 20);
  auto* volume = vt::MustFind(*h.world, "Eva/Volume")->Get<eng::Slider>();
  EXPECT_EQ(volume->maxValue, 2);
  // Changing the maximum to 2 leaves the value at the template's 0.5; it is neither reset nor
  // scaled with the new range.
  EXPECT_EQ(volume->value(), 0.5f) << "an override without a value keeps the template's";
  auto* tag = vt::MustFind(*h.world, "Eva/Tag")->Get<Ctl>();
  EXPECT_EQ(tag->sName, "Eva");
  // The "fields" of an override are merged field by field: sName is replaced, while iCount keeps
  // the 1 from the template.
  EXPECT_EQ(tag->iCount, 1);

  EXPECT_FALSE(vt::MustFind(*h.world, "Guard/Face")->activeSelf());
  // A null sprite in an override is a value in its own right. It removes the template's picture,
  // unlike leaving the key out, which would keep it.
  EXPECT_EQ(image("Guard/Face")->sprite, nullptr);
  EXPECT_TRUE(image("Guard/Face")->solid) << "\"sprite\": null asks for a plain rectangle";
  EXPECT_EQ(image("Guard/Face")->color, (eng::Color{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(text("Guard/Name")->text, "?");
  EXPECT_EQ(text("Guard/Name")->fontSize, 30);
  EXPECT_EQ(vt::MustFind(*h.world, "Guard")->localScale().x, 2) << "\"\" is the template's root";

  // Extra is the last of the three in the file, so a change that Eva or Guard made to the shared
  // template, and not just to their copies, would show up here.
  EXPECT_EQ(image("Extra/Face")->sprite, face) << "each copy is its own";
  EXPECT_EQ(text("Extra/Name")->text, "?");
  EXPECT_EQ(vt::MustFind(*h.world, "Extra/Tag")->Get<Ctl>()->sName, "nobody");
}

// Follows one Text through three layers. Its text goes from "?" in Portrait to "Lead" in Scene2 to
// "Eva" in the scene, and its size from 20 to 24, which the scene leaves alone. Reading the layers
// in the reverse order would end with "Lead".
TEST_F(SceneLoaderTest, TheOutermostOverrideIsReadLast) {
  h.dir.Write("assets/Img_Test/Face.png", PngHeader(30, 40));
  h.WriteResource("Prefab/Portrait", kPortrait);
  h.WriteResource("Prefab/Scene2", R"({"object": {"name": "Scene2", "children": [
      {"name": "Lead", "template": "Prefab/Portrait", "override": {"Name": {"Text": {"text": "Lead", "size": 24}}}}]}})");
  // The path "Lead/Name" crosses a template boundary: Lead belongs to Scene2, and Name comes from
  // the Portrait that Lead includes. Overrides can therefore reach objects at any depth of nesting
  // tried here, counted from the copy's root.
  h.WriteScene("Story", R"({"objects": [
      {"name": "First", "template": "Prefab/Scene2", "override": {"Lead/Name": {"Text": {"text": "Eva"}}}},
      {"name": "Second", "template": "Prefab/Scene2"}]})");
  ASSERT_TRUE(h.LoadScene("Story")) << Errors();
  auto* first = vt::MustFind(*h.world, "First/Lead/Name")->Get<eng::Text>();
  auto* second = vt::MustFind(*h.world, "Second/Lead/Name")->Get<eng::Text>();
  EXPECT_EQ(first->text, "Eva");
  EXPECT_EQ(first->fontSize, 24) << "the inner override still applies where the outer is silent";
  // Second includes the same Scene2 without an override, so it shows the middle layer unchanged by
  // what First did.
  EXPECT_EQ(second->text, "Lead");
}

// Checks a loaded scene through the draw list, where the two kinds of Image differ: a null sprite
// yields a Quad with the size given in the file, and a named one yields a Sprite command that can
// take its size from the picture.
TEST_F(SceneLoaderTest, APlainRectangleIsAskedForAndAPictureDrawsItsSprite) {
  h.dir.Write("assets/Img_Test/Face.png", PngHeader(30, 45));
  h.WriteScene("Boxes", R"({"objects": [
      {"name": "Backdrop", "size": [720, 1280], "components": [
        {"type": "Image", "sprite": null, "color": [0, 0, 0, 0.5]}]},
      {"name": "Face", "components": [{"type": "Image", "sprite": "Img_Test/Face"}]}]})");
  ASSERT_TRUE(h.LoadScene("Boxes")) << Errors();
  std::vector<eng::DrawCommand> list = eng::BuildDrawList(*h.world);
  // Fatal, because the lines below index the list. The order is part of the check: Backdrop comes
  // first in the file and must be drawn first, behind Face.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, eng::DrawCommand::Kind::Quad);
  EXPECT_EQ(list[0].w, 720);
  EXPECT_EQ(list[0].color, (eng::Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(list[1].kind, eng::DrawCommand::Kind::Sprite);
  EXPECT_EQ(list[1].sprite, h.resources.LoadSprite("Img_Test/Face"));
  EXPECT_EQ(list[1].w, 20) << "a picture without a size takes its sprite's (30 pixels at 1.5 per unit)";
  // The height follows the same rule as the width: 45 pixels at 1.5 per unit give 30.
  EXPECT_EQ(list[1].h, 30);
}

// One mistake and the report it must cause. The cases are written as brace lists, so the order of
// the members matters, and the last two can be left out when the mistake is in the scene itself.
struct BrokenCase {
  // Also becomes the test's name in GoogleTest, so it must be unique within the table and consist
  // of letters, digits or underscores.
  const char* label;
  const char* scene;
  std::vector<std::string> expected;  // all must appear in one reported line
  // Given together with templateText, or not at all: the test looks only at this pointer before it
  // writes both. It is used when the mistake lies in a template, whose own path and line must then
  // be reported.
  const char* templatePath = nullptr;
  const char* templateText = nullptr;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BrokenCase. With
// it a failing case is printed by its label; otherwise the struct would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

// Adds the case parameter to the common fixture, so each broken scene has the same registered
// controllers and the Panel template at hand.
class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

// Loads a good scene, then the broken one, and checks three things: the load is refused without an
// exception, the good scene is still there, and one error line holds every expected part.
TEST_P(BrokenSceneTest, IsReportedWithItsFileLineAndObjectAndNotBuilt) {
  const BrokenCase& c = GetParam();
  // Gives the world something to lose. Only with a scene already running can the test tell that a
  // refused load leaves the old one in place.
  h.WriteScene("Good", R"({"objects": [{"name": "Stay", "components": [{"type": "Ctl"}]}]})");
  ASSERT_TRUE(h.LoadScene("Good"));
  // Written for every case, so that scenes naming Img_Test/Face fail for their intended mistake
  // and not for a missing picture. Names such as Img_Test/Fcae still have no file.
  h.dir.Write("assets/Img_Test/Face.png", PngHeader(30, 40));
  if (c.templatePath) h.WriteResource(c.templatePath, c.templateText);
  // The name "Bad" is the reason the expected messages begin with Scenes/Bad.json.
  h.WriteScene("Bad", c.scene);

  // Starts as true, so the check below can pass only if LoadScene really returned false.
  bool built = true;
  ASSERT_NO_THROW(built = h.LoadScene("Bad"));
  EXPECT_FALSE(built);
  EXPECT_EQ(h.world->activeSceneName(), "Good");
  EXPECT_NE(h.world->FindPath("Stay"), nullptr);
  ASSERT_FALSE(h.loaderErrors().empty());
  bool found = false;
  // All parts have to occur in the same line; a path in one error and the reason in another do not
  // count. Further errors in the list are allowed, and the order of the parts within the line is
  // not checked.
  for (const std::string& line : h.loaderErrors()) {
    bool all = true;
    for (const std::string& part : c.expected) all = all && line.find(part) != std::string::npos;
    found = found || all;
  }
  EXPECT_TRUE(found) << "expected one line with all of the expected parts; got:\n" << Errors();

  // The world goes on normally afterwards.
  h.Frames(2);
  // Asked again after two frames, so a switch to the broken scene that took effect only during an
  // update would be caught here.
  EXPECT_EQ(h.world->activeSceneName(), "Good");
}

// Each scene is laid out over several lines, so that the reported line says where the mistake is.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{
            "InvalidJson", "{\"objects\": [\n{\"name\": \"A\",, }]}", {"Scenes/Bad.json:2: ", "parse error", "line 2"}},
        BrokenCase{"EmptyFile", "", {"Scenes/Bad.json:1: ", "parse error"}},
        BrokenCase{"NumberBeyondADouble",
                   R"({"objects": [{"name": "A", "note": "1e999 in a string is fine",
                     "pos": [1e400, 0]}]})",
                   {"Scenes/Bad.json:2: ", "number overflow"}},
        BrokenCase{"NoObjectList", R"({"objects": {}})", {"Scenes/Bad.json:1: a scene holds a list"}},
        BrokenCase{"MisspeltSceneKey",
                   R"({"objects": [],
                     "comments": "x"})",
                   {"Scenes/Bad.json:2: unknown key 'comments' of a scene"}},
        BrokenCase{"NotAnObject",
                   R"({"objects": [
                     3]})",
                   {"Scenes/Bad.json:2: an object must be a JSON object"}},
        BrokenCase{"NoName",
                   R"({"objects": [{"name": "Canvas", "children": [
                     {"pos": [0, 0]}]}]})",
                   {"Scenes/Bad.json:2 Canvas: every object needs a \"name\""}},
        BrokenCase{"UnknownObjectKey",
                   R"({"objects": [{"name": "Canvas", "children": [
                     {"name": "A",
                      "sclae": [1, 2]}]}]})",
                   {"Scenes/Bad.json:3 Canvas/A: unknown key 'sclae' (did you mean 'scale'?)"}},
        BrokenCase{"BadPlacement",
                   R"({"objects": [{"name": "A", "children": [
                     {"name": "B", "pos": "left"}]}]})",
                   {"Scenes/Bad.json:2 A/B: 'pos' expects"}},
        BrokenCase{"TwoSiblingsOfTheSameName",
                   R"({"objects": [{"name": "A", "children": [
                     {"name": "B"},
                     {"name": "B"}]}]})",
                   {"Scenes/Bad.json:3 A/B: another object under 'A' has this name"}},
        BrokenCase{"UnknownComponentType",
                   R"({"objects": [{"name": "A", "components": [
                     {"type": "Nope"}]}]})",
                   {"Scenes/Bad.json:2 A: unknown component type 'Nope'"}},
        BrokenCase{"ComponentWithoutType",
                   R"({"objects": [{"name": "A", "components": [
                     {"sprite": "x"}]}]})",
                   {"Scenes/Bad.json:2 A: a component needs a \"type\""}},
        // Misspelt settings of the engine's components: each component accepts what its reader reads.
        BrokenCase{"MisspeltSprite",
                   R"({"objects": [{"name": "Canvas", "children": [
                     {"name": "Panel", "children": [
                       {"name": "Close", "components": [
                         {"type": "Image",
                          "sprit": "Img_Test/Face"}]}]}]}]})",
                   {"Scenes/Bad.json:5 Canvas/Panel/Close (Image): unknown setting 'sprit' (did you mean 'sprite'?)"}},
        BrokenCase{"MisspeltText",
                   R"({"objects": [{"name": "Title", "components": [
                     {"type": "Text",
                      "txt": "Valdorra"}]}]})",
                   {"Scenes/Bad.json:3 Title (Text): unknown setting 'txt' (did you mean 'text'?)"}},
        BrokenCase{"ColourSpeltTheBritishWay",
                   R"({"objects": [{"name": "Title", "components": [
                     {"type": "Text", "text": "Valdorra",
                      "colour": [1, 0, 0]}]}]})",
                   {"Scenes/Bad.json:3 Title (Text): unknown setting 'colour' (did you mean 'color'?)"}},
        BrokenCase{"SettingNoComponentReads",
                   R"({"objects": [{"name": "Go", "components": [
                     {"type": "Button", "onClik": "Ctl.OnClickPlain"}]}]})",
                   {"Scenes/Bad.json:2 Go (Button): unknown setting 'onClik' (did you mean 'onClick'?)"}},
        BrokenCase{"ControllerEntryWithAMisspeltKey",
                   R"({"objects": [{"name": "Menu", "components": [
                     {"type": "Ctl",
                      "feilds": {"iCount": 3}}]}]})",
                   {"Scenes/Bad.json:3 Menu (Ctl): unknown setting 'feilds' (did you mean 'fields'?)"}},
        BrokenCase{"MisspeltClipKey",
                   R"({"objects": [{"name": "A", "components": [
                     {"type": "Animator", "clips": [
                       {"name": "Show",
                        "lenght": 2}]}]}]})",
                   {"Scenes/Bad.json:4 A (Animator): unknown key 'lenght' in a clip (did you mean 'length'?)"}},
        BrokenCase{"MisspeltTrackKey",
                   R"({"objects": [{"name": "A", "children": [{"name": "B"}], "components": [
                     {"type": "Animator", "clips": [{"name": "Show", "tracks": [
                       {"prop": "alpha", "keys": [[0, 1]],
                        "taget": "B"}]}]}]}]})",
                   {"Scenes/Bad.json:4 A (Animator): unknown key 'taget' in a track (did you mean 'target'?)"}},
        BrokenCase{"MisspeltCallKey",
                   R"({"objects": [{"name": "M", "components": [{"type": "Ctl"}]},
                     {"name": "B", "components": [
                       {"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "agr": 2}}]}]})",
                   {"Scenes/Bad.json:3 B (Button):", "unknown key 'agr' in a call"}},
        BrokenCase{"ImageWithoutSprite",
                   R"({"objects": [{"name": "Canvas", "children": [
                     {"name": "Box", "components": [
                       {"type": "Image", "color": [1, 1, 1, 1]}]}]}]})",
                   {"Scenes/Bad.json:3 Canvas/Box (Image): an Image needs \"sprite\"", "null for a plain rectangle"}},
        BrokenCase{"SpriteThatNamesNoPicture",
                   R"({"objects": [{"name": "Canvas", "children": [
                     {"name": "Face", "components": [
                       {"type": "Image",
                        "sprite": "Img_Test/Fcae"}]}]}]})",
                   {"Scenes/Bad.json:4 Canvas/Face (Image): no picture 'Img_Test/Fcae'"}},
        BrokenCase{"SheetEntryThatNamesNoPicture",
                   R"({"objects": [{"name": "Face", "components": [
                     {"type": "Image", "sprite": "Img_Test#3"}]}]})",
                   {"Scenes/Bad.json:2 Face (Image): no picture 'Img_Test#3'"}},
        BrokenCase{"AnimatorSpriteKeyThatNamesNoPicture",
                   R"({"objects": [{"name": "Face", "components": [
                     {"type": "Image", "sprite": "Img_Test/Face"},
                     {"type": "Animator", "clips": [{"name": "Blink", "tracks": [{"prop": "sprite", "keys": [
                       [0, "Img_Test/Face"],
                       [0.5, "Img_Test/Blink"]]}]}]}]}]})",
                   {"Scenes/Bad.json:5 Face (Animator): no picture 'Img_Test/Blink'"}},
        BrokenCase{"ParticleSpriteThatNamesNoPicture",
                   R"({"objects": [{"name": "Sparks", "components": [
                     {"type": "ParticleSystem",
                      "sprite": "Img_Test/Spark"}]}]})",
                   {"Scenes/Bad.json:3 Sparks (ParticleSystem): no picture 'Img_Test/Spark'"}},
        BrokenCase{"UnknownField",
                   R"({"objects": [{"name": "A", "components": [{"type": "Ctl", "fields": {
                     "GO_Titel": "A"}}]}]})",
                   {"Scenes/Bad.json:2 A (Ctl): Ctl has no field 'GO_Titel' (did you mean 'GO_Title'?)"}},
        BrokenCase{"PathToNothing",
                   R"({"objects": [{"name": "A", "components": [{"type": "Ctl", "fields": {
                     "GO_Title": "Canvas/Gone"}}]}]})",
                   {"Scenes/Bad.json:2 A (Ctl): field 'GO_Title': no object at 'Canvas/Gone'"}},
        BrokenCase{"PathToAnObjectWithoutTheComponent",
                   R"({"objects": [{"name": "A", "components": [{"type": "Ctl", "fields": {"Txt_Title": "A"}}]}]})",
                   {"Scenes/Bad.json:1 A (Ctl): field 'Txt_Title':", "no component"}},
        BrokenCase{"FieldOfTheWrongType",
                   R"({"objects": [{"name": "A", "components": [{"type": "Ctl", "fields": {"iCount": "three"}}]}]})",
                   {"A (Ctl): field 'iCount':", "whole number"}},
        BrokenCase{"HandlerWithAMissingArg",
                   R"({"objects": [{"name": "M", "components": [{"type": "Ctl"}]},
                     {"name": "B", "components": [{"type": "Image", "sprite": null},
                       {"type": "Button", "onClick": "Ctl.OnClickPart"}]}]})",
                   {"Scenes/Bad.json:3 B (Button): 'onClick': Ctl.OnClickPart needs an \"arg\""}},
        BrokenCase{"HandlerWithAnArgOfTheWrongType",
                   R"({"objects": [{"name": "M", "components": [{"type": "Ctl"}]},
                     {"name": "B", "components": [{"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "arg": "two"}}]}]})",
                   {"B (Button):", "whole number"}},
        BrokenCase{"UnknownHandler",
                   R"({"objects": [{"name": "M", "components": [{"type": "Ctl"}]},
                     {"name": "B", "components": [{"type": "Button", "onClick": "Ctl.OnClickPlian"}]}]})",
                   {"Scenes/Bad.json:2 B (Button):", "Ctl has no handler OnClickPlian (did you mean 'OnClickPlain'?)"}},
        BrokenCase{
            "HandlerOfAClassNotInTheScene",
            R"({"objects": [{"name": "B", "components": [{"type": "Button", "onClick": "PanelCtl.OnClickClose"}]}]})",
            {"B (Button):", "PanelCtl"}},
        BrokenCase{"AmbiguousHandler",
                   R"({"objects": [{"name": "M", "components": [{"type": "Ctl"}]},
                     {"name": "N", "components": [{"type": "Ctl"}]},
                     {"name": "B", "components": [{"type": "Button", "onClick": "Ctl.OnClickPlain"}]}]})",
                   {"Scenes/Bad.json:3 B (Button):", "no single Ctl"}},
        BrokenCase{"AnimatorEventToAHandlerTheClassLacks",
                   R"({"objects": [{"name": "M", "components": [{"type": "Ctl"}]},
                     {"name": "A", "components": [{"type": "Animator", "clips": [{"name": "X", "events": [
                       {"time": 1, "call": "Ctl.OnClickNope"}]}]}]}]})",
                   {"Scenes/Bad.json:3 A (Animator): clip 'X' event:", "Ctl has no handler OnClickNope"}},
        BrokenCase{"AnimatorEventToNothing",
                   R"({"objects": [{"name": "A", "components": [{"type": "Animator", "clips": [{"name": "X",
                        "events": [{"time": 1, "call": "Ctl.OnClickPlain"}]}]}]}]})",
                   {"Scenes/Bad.json:2 A (Animator): clip 'X' event"}},
        BrokenCase{"MissingTemplate",
                   R"({"objects": [
                     {"name": "P", "template": "Prefab/Nope"}]})",
                   {"Scenes/Bad.json:2 P: no template 'Prefab/Nope'", "Prefab/Nope.json not found"}},
        // Overrides: placement and component settings of objects inside a template, checked as strictly.
        BrokenCase{"OverrideOfAMissingChild",
                   R"({"objects": [{"name": "P", "template": "Prefab/Panel", "override": {
                     "Window/Nope": {"shown": false}}}]})",
                   {"Scenes/Bad.json:2 P: the template has no 'Window/Nope'"}},
        BrokenCase{"MisspeltOverrideKey",
                   R"({"objects": [{"name": "P", "template": "Prefab/Panel", "override": {
                     "Window/Close": {
                       "shwon": false}}}]})",
                   {"Scenes/Bad.json:3 P/Window/Close: unknown override key 'shwon' (did you mean 'shown'?)"}},
        BrokenCase{"OverrideOfAComponentTheObjectLacks",
                   R"({"objects": [{"name": "P", "template": "Prefab/Panel", "override": {
                     "Window/Title": {
                       "Image": {"sprite": "Img_Test/Face"}}}}]})",
                   {"Scenes/Bad.json:3 P/Window/Title: the object has no Image to override"}},
        BrokenCase{"MisspeltSettingInAnOverride",
                   R"({"objects": [{"name": "P", "template": "Prefab/Panel", "override": {
                     "Window/Title": {"Text": {
                       "txet": "Close"}}}}]})",
                   {"Scenes/Bad.json:3 P/Window/Title (Text): unknown setting 'txet' (did you mean 'text'?)"}},
        BrokenCase{"OverrideWithAPictureThatDoesNotExist",
                   R"({"objects": [{"name": "P", "template": "Prefab/Panel", "override": {
                     "Window/Close": {"Image": {
                       "sprite": "Img_Test/Nope"}}}}]})",
                   {"Scenes/Bad.json:3 P/Window/Close (Image): no picture 'Img_Test/Nope'"}},
        BrokenCase{"OverrideWithoutATemplate",
                   R"({"objects": [{"name": "P",
                     "override": {"A": {"shown": false}}}]})",
                   {"Scenes/Bad.json:2 P: 'override' goes with a \"template\""}},
        BrokenCase{"MistakeInsideATemplate",
                   R"({"objects": [{"name": "Canvas", "children": [
                     {"name": "P", "template": "Prefab/Broken"}]}]})",
                   {"Prefab/Broken.json:3 Canvas/P/C: unknown component type 'Nope'"},
                   "Prefab/Broken",
                   "{\"object\": {\"name\": \"B\", \"children\": [\n  {\"name\": \"C\", \"components\": [\n    "
                   "{\"type\": \"Nope\"}]}]}}"},
        BrokenCase{"TemplateWithoutObject",
                   R"({"objects": [{"name": "P", "template": "Prefab/Scene"}]})",
                   {"Prefab/Scene.json:1: a template holds one \"object\""},
                   "Prefab/Scene",
                   R"({"objects": []})"},
        BrokenCase{"TemplateIncludingItself",
                   R"({"objects": [{"name": "P", "template": "Prefab/Loop"}]})",
                   {"Prefab/Loop.json", "too deeply"},
                   "Prefab/Loop",
                   R"({"object": {"name": "L", "children": [{"name": "Again", "template": "Prefab/Loop"}]}})"},
        BrokenCase{"TemplateNameNotAString",
                   R"({"objects": [{"name": "P", "template": 5}]})",
                   {"Scenes/Bad.json:1 P: 'template' expects a resource path"}},
        BrokenCase{"ImageColourNotAColour",
                   R"({"objects": [{"name": "A", "components": [
                     {"type": "Image", "sprite": null, "color": "red"}]}]})",
                   {"Scenes/Bad.json:2 A (Image): 'color' expects"}},
        BrokenCase{
            "AnimatorClipLengthNotANumber",
            R"({"objects": [{"name": "A", "components": [{"type": "Animator", "clips": [{"name": "X", "length": "long"}]}]}]})",
            {"Scenes/Bad.json:1 A (Animator): 'length' expects a number"}},
        BrokenCase{"AnimatorFlagNotAFlag",
                   R"({"objects": [{"name": "A", "components": [{"type": "Animator", "unscaled": 1, "clips": []}]}]})",
                   {"A (Animator): 'unscaled' expects true or false"}},
        BrokenCase{
            "AnimatorTrackNotAnObject",
            R"({"objects": [{"name": "A", "components": [{"type": "Animator", "clips": [{"name": "X", "tracks": [5]}]}]}]})",
            {"A (Animator): expects a track as a JSON object"}},
        BrokenCase{"RelativeTrackOfAPropertyThatIsNoPosition",
                   R"({"objects": [{"name": "A", "components": [
                     {"type": "Image", "sprite": null},
                     {"type": "Animator", "clips": [{"name": "X", "tracks": [{"prop": "alpha", "keys": [[0, 1]],
                       "relative": true}]}]}]}]})",
                   {"Scenes/Bad.json:4 A (Animator): only pos, x and y tracks can be relative"}},
        BrokenCase{"TweenSettingOfTheWrongType",
                   R"({"objects": [{"name": "A", "components": [{"type": "TweenAnimation", "duration": "slow"}]}]})",
                   {"A (TweenAnimation): 'duration' expects a number"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.label); });

// A scene without a file must be reported in the same list as a broken one, and LoadScene returns
// false in both cases.
TEST_F(SceneLoaderTest, AMissingSceneIsReported) {
  EXPECT_FALSE(h.LoadScene("Nowhere"));
  ASSERT_FALSE(h.loaderErrors().empty());
  // Compared in full, unlike the broken cases. There is no text to point into, so the message has
  // the file's path but no line number.
  EXPECT_EQ(h.loaderErrors()[0], "Scenes/Nowhere.json: file not found");
}

}  // namespace
