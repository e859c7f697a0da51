// Scene files: included templates with overrides, controller fields bound by path, buttons bound to
// handlers with arguments, and broken files reported with their file and place, never built and
// never a crash.
#include <string>
#include <vector>

#include "harness.h"

using eng::Object;
using eng::Vec3;

namespace {

class Ctl : public eng::Component {
 public:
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
  eng::Text* Txt_Title = nullptr;
  std::vector<Object*> GO_List;
  int iCount = 0;
  float fSpeed = 0;
  bool bOn = false;
  std::string sName;
  Vec3 V_Pos{};
  std::vector<std::string> calls;

  void OnClickPart(int i) { calls.push_back("Part " + std::to_string(i)); }
  void OnClickPlain() { calls.push_back("Plain"); }
  void OnClickScale(float f) { calls.push_back("Scale " + eng::FormatFloat(f)); }
  void OnClickFlag(bool b) { calls.push_back(std::string("Flag ") + (b ? "true" : "false")); }
};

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
  Object* GO_Canvas = nullptr;
  int closes = 0;
  void OnClickClose() { ++closes; }
};

constexpr const char* kPanel = R"({"object": {
  "name": "Panel", "pos": [0, 10],
  "components": [{"type": "PanelCtl", "fields": {"GO_Close": "Window/Close", "GO_Root": "."}}],
  "children": [{"name": "Window", "size": [500, 600], "children": [
    {"name": "Close", "pos": [200, 250], "size": [80, 80],
     "components": [{"type": "Image"}, {"type": "Button", "onClick": "PanelCtl.OnClickClose"}]},
    {"name": "Title", "pos": [0, 250], "components": [{"type": "Text", "text": "Settings"}]}]}]}})";

class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest()
      : h([](eng::Registry& r) {
          r.Register<Ctl>("Ctl");
          r.Register<PanelCtl>("PanelCtl");
        }) {
    h.WriteResource("Prefab/Panel", kPanel);
  }
  std::string Errors() const {
    std::string all;
    for (auto& e : h.loaderErrors()) all += e + "\n";
    return all;
  }
  vt::Harness h;
};

TEST_F(SceneLoaderTest, TemplatesAreIncludedWithTheirOverridesAndEachCopyBindsToItself) {
  h.WriteScene("Menu", R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Setting", "template": "Prefab/Panel", "shown": false, "pos": [0, -20],
       "override": {"Window/Close": {"shown": false}, "Window/Title": {"pos": [5, 6]}}},
      {"name": "Tutorial", "template": "Prefab/Panel"}]}]})");
  ASSERT_TRUE(h.LoadScene("Menu")) << Errors();

  Object* setting = vt::MustFind(*h.world, "Canvas/Setting");
  Object* tutorial = vt::MustFind(*h.world, "Canvas/Tutorial");
  ASSERT_TRUE(setting && tutorial);
  EXPECT_EQ(h.world->FindPath("Canvas/Panel"), nullptr) << "the including entry names the copy";
  EXPECT_FALSE(setting->activeSelf());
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
  EXPECT_EQ(settingCtl->GO_Close, settingClose);
  EXPECT_EQ(tutorialCtl->GO_Close, tutorialClose);
  EXPECT_EQ(settingCtl->GO_Root, setting);
  EXPECT_EQ(tutorialCtl->GO_Root, tutorial);

  // Each Close button calls its own panel, although the scene holds two panels.
  h.Tap({200, 260});
  EXPECT_EQ(tutorialCtl->closes, 1);
  EXPECT_EQ(settingCtl->closes, 0);
}

TEST_F(SceneLoaderTest, FieldsAreBoundByRelativeAndAbsolutePaths) {
  h.WriteResource("Prefab/Row", R"({"object": {"name": "Row",
      "components": [{"type": "Ctl", "fields": {"GO_Title": "/Canvas/Title", "Txt_Title": "Label"}}],
      "children": [{"name": "Label", "components": [{"type": "Text", "text": "row"}]}]}})");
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
  EXPECT_EQ(ctl->GO_List,
            (std::vector<Object*>{vt::MustFind(*h.world, "Canvas/A"), vt::MustFind(*h.world, "Canvas/B"), nullptr}));
  EXPECT_EQ(ctl->iCount, 3);
  EXPECT_EQ(ctl->fSpeed, 1.5f);
  EXPECT_TRUE(ctl->bOn);
  EXPECT_EQ(ctl->sName, "발도라");
  EXPECT_EQ(ctl->V_Pos, (Vec3{1, 2, 0}));

  // Inside an included template: relative paths start at the template's root, "/" at the scene's.
  Object* row = vt::MustFind(*h.world, "Canvas/Row");
  auto* rowCtl = row->Get<Ctl>();
  EXPECT_EQ(rowCtl->GO_Title, title);
  EXPECT_EQ(rowCtl->Txt_Title, row->Child("Label")->Get<eng::Text>());
}

TEST_F(SceneLoaderTest, AnEngineComponentsOwnReferencesArePathsFromItsObject) {
  h.WriteResource("Prefab/Volume", R"({"object": {"name": "Volume", "children": [
      {"name": "Slider", "size": [400, 40], "children": [
        {"name": "Fill", "size": [400, 40], "components": [{"type": "Image"}]},
        {"name": "Handle", "size": [40, 40], "components": [{"type": "Image"}]}],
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
    EXPECT_EQ(slider->Child("Handle")->localPosition().x, -100) << "a quarter along a 400-unit track";
  }
}

TEST_F(SceneLoaderTest, AButtonCallsItsBoundHandlersWithTheirArguments) {
  h.WriteScene("Buttons", R"({"objects": [
      {"name": "Menu", "components": [{"type": "Ctl"}]},
      {"name": "Part2", "pos": [0, 0], "size": [200, 100],
       "components": [{"type": "Image"}, {"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "arg": 2}}]},
      {"name": "Many", "pos": [0, -300], "size": [200, 100],
       "components": [{"type": "Image"}, {"type": "Button", "onClick": [
          {"call": "Ctl.OnClickPart", "arg": 1}, "Ctl.OnClickPlain",
          {"call": "Ctl.OnClickScale", "arg": 0.5}, {"call": "Ctl.OnClickScale", "arg": 3},
          {"call": "Ctl.OnClickFlag", "arg": true}]}]}]})");
  ASSERT_TRUE(h.LoadScene("Buttons")) << Errors();
  auto* ctl = vt::MustFind(*h.world, "Menu")->Get<Ctl>();
  h.Tap({0, 0});
  EXPECT_EQ(ctl->calls, (std::vector<std::string>{"Part 2"}));
  ctl->calls.clear();
  h.Tap({0, -300});
  EXPECT_EQ(ctl->calls, (std::vector<std::string>{"Part 1", "Plain", "Scale 0.5", "Scale 3", "Flag true"}));
  const auto& call = vt::MustFind(*h.world, "Part2")->Get<eng::Button>()->onClick.at(0);
  EXPECT_EQ(call.Name(), "Ctl.OnClickPart");
}

TEST_F(SceneLoaderTest, ATargetPicksTheComponentWhenThereAreSeveral) {
  // A button's target is a path from the button's own object, or "/path" from the scene root.
  h.WriteScene("Two", R"({"objects": [
      {"name": "First", "components": [{"type": "Ctl"}]},
      {"name": "Second", "components": [{"type": "Ctl"}]},
      {"name": "ToSecond", "pos": [-200, 0], "size": [100, 100], "components": [{"type": "Image"},
        {"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "arg": 4, "target": "/Second"}}]},
      {"name": "ToFirst", "pos": [200, 0], "size": [100, 100], "components": [{"type": "Image"},
        {"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "arg": 5, "target": "../First"}}]}]})");
  ASSERT_TRUE(h.LoadScene("Two")) << Errors();
  h.Tap({-200, 0});
  EXPECT_TRUE(vt::MustFind(*h.world, "First")->Get<Ctl>()->calls.empty());
  EXPECT_EQ(vt::MustFind(*h.world, "Second")->Get<Ctl>()->calls, (std::vector<std::string>{"Part 4"}));
  h.Tap({200, 0});
  EXPECT_EQ(vt::MustFind(*h.world, "First")->Get<Ctl>()->calls, (std::vector<std::string>{"Part 5"}));
}

TEST_F(SceneLoaderTest, ATemplateMadeAtRunTimeComesAliveWithItsOwnReferences) {
  h.WriteScene("Host", R"({"objects": [{"name": "Canvas", "children": [{"name": "Content"}]}]})");
  ASSERT_TRUE(h.LoadScene("Host"));
  Object* content = vt::MustFind(*h.world, "Canvas/Content");
  Object* first = h.world->Instantiate("Prefab/Panel", content);
  Object* second = h.world->Instantiate("Prefab/Panel", content);
  ASSERT_TRUE(first && second) << Errors();
  EXPECT_EQ(content->children().size(), 2u);
  EXPECT_EQ(second->GetSiblingIndex(), 1) << "made as the last child";
  EXPECT_EQ(first->Get<PanelCtl>()->GO_Close, first->Find("Window/Close"));
  EXPECT_EQ(second->Get<PanelCtl>()->GO_Close, second->Find("Window/Close"));
  EXPECT_TRUE(second->Get<PanelCtl>()->isEnabled());
  EXPECT_EQ(h.world->Instantiate("Prefab/Missing", content), nullptr);
  EXPECT_EQ(content->children().size(), 2u);
}

TEST_F(SceneLoaderTest, ATemplateMadeAtRunTimeReachesTheSceneThroughAbsolutePathsAndHandlers) {
  // A copy made while a scene runs refers to that scene as an included one does: "/" paths from the
  // scene root, and a handler's class found in the scene when the template has none of it.
  h.WriteResource("Prefab/Entry", R"({"object": {"name": "Entry", "size": [100, 100],
      "components": [{"type": "PanelCtl", "fields": {"GO_Canvas": "/Canvas"}}, {"type": "Image"},
                     {"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "arg": 7}}]}})");
  h.WriteScene("Host", R"({"objects": [{"name": "Canvas", "children": [{"name": "Content"}]},
                                       {"name": "Menu", "components": [{"type": "Ctl"}]}]})");
  ASSERT_TRUE(h.LoadScene("Host"));
  Object* entry = h.world->Instantiate("Prefab/Entry", vt::MustFind(*h.world, "Canvas/Content"));
  ASSERT_NE(entry, nullptr) << Errors();
  EXPECT_EQ(entry->Get<PanelCtl>()->GO_Canvas, vt::MustFind(*h.world, "Canvas"));
  h.Tap({0, 0});
  EXPECT_EQ(vt::MustFind(*h.world, "Menu")->Get<Ctl>()->calls, (std::vector<std::string>{"Part 7"}));
}

// Two members of one family, as the story controllers of the three Parts are: a template shared by
// the family names the family in its calls.
class StoryA : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<StoryA>& c) {
    c.Family("Story").Handler("OnClickScreen", &StoryA::OnClickScreen);
  }
  int taps = 0;
  void OnClickScreen() { ++taps; }
};
class StoryB : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<StoryB>& c) {
    c.Family("Story").Handler("OnClickScreen", &StoryB::OnClickScreen);
  }
  int taps = 0;
  void OnClickScreen() { ++taps; }
};

TEST(SceneLoaderFamilyTest, ACallNamingTheFamilyReachesTheMemberTheSceneHolds) {
  vt::Harness h([](eng::Registry& r) {
    r.Register<StoryA>("StoryA");
    r.Register<StoryB>("StoryB");
  });
  h.WriteResource("Prefab/Screen", R"({"object": {"name": "Screen", "size": [200, 200],
      "components": [{"type": "Image"}, {"type": "Button", "onClick": "Story.OnClickScreen"}]}})");
  h.WriteScene("A", R"({"objects": [{"name": "Ctl", "components": [{"type": "StoryA"}]},
                                    {"name": "Screen", "template": "Prefab/Screen"}]})");
  h.WriteScene("B", R"({"objects": [{"name": "Ctl", "components": [{"type": "StoryB"}]},
                                    {"name": "Screen", "template": "Prefab/Screen"}]})");
  ASSERT_TRUE(h.LoadScene("A"));
  h.Tap({0, 0});
  EXPECT_EQ(vt::MustFind(*h.world, "Ctl")->Get<StoryA>()->taps, 1);
  EXPECT_EQ(vt::MustFind(*h.world, "Screen")->Get<eng::Button>()->onClick.at(0).Name(), "StoryA.OnClickScreen")
      << "the bound call names the class it reached";
  ASSERT_TRUE(h.LoadScene("B"));
  h.Tap({0, 0});
  EXPECT_EQ(vt::MustFind(*h.world, "Ctl")->Get<StoryB>()->taps, 1);

  // The family's own name is no class: two members in one scene leave the call without a single target.
  h.WriteScene("Both", R"({"objects": [{"name": "A", "components": [{"type": "StoryA"}]},
                                       {"name": "B", "components": [{"type": "StoryB"}]},
                                       {"name": "Screen", "template": "Prefab/Screen"}]})");
  EXPECT_FALSE(h.LoadScene("Both"));
  ASSERT_FALSE(h.loaderErrors().empty());
  EXPECT_NE(h.loaderErrors().front().find("no single Story"), std::string::npos) << h.loaderErrors().front();
}

struct BrokenCase {
  const char* label;
  const char* scene;
  std::vector<std::string> expected;  // all must appear in one reported line
  const char* templatePath = nullptr;
  const char* templateText = nullptr;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, IsReportedWithItsFileAndPlaceAndNotBuilt) {
  const BrokenCase& c = GetParam();
  h.WriteScene("Good", R"({"objects": [{"name": "Stay", "components": [{"type": "Ctl"}]}]})");
  ASSERT_TRUE(h.LoadScene("Good"));
  if (c.templatePath) h.WriteResource(c.templatePath, c.templateText);
  h.WriteScene("Bad", c.scene);

  bool built = true;
  ASSERT_NO_THROW(built = h.LoadScene("Bad"));
  EXPECT_FALSE(built);
  EXPECT_EQ(h.world->activeSceneName(), "Good");
  EXPECT_NE(h.world->FindPath("Stay"), nullptr);
  ASSERT_FALSE(h.loaderErrors().empty());
  bool found = false;
  for (const std::string& line : h.loaderErrors()) {
    bool all = true;
    for (const std::string& part : c.expected) all = all && line.find(part) != std::string::npos;
    found = found || all;
  }
  EXPECT_TRUE(found) << "expected one line with all of the expected parts; got:\n" << Errors();

  // The world goes on normally afterwards.
  h.Frames(2);
  EXPECT_EQ(h.world->activeSceneName(), "Good");
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{"InvalidJson", R"({"objects": [{"name": "A",, }]})", {"Scenes/Bad.json", "parse error", "line 1"}},
        BrokenCase{"EmptyFile", "", {"Scenes/Bad.json", "parse error"}},
        BrokenCase{"NoObjectList", R"({"objects": {}})", {"Scenes/Bad.json", "a scene holds a list"}},
        BrokenCase{"NotAnObject", R"({"objects": [3]})", {"Scenes/Bad.json /objects/0:", "JSON object"}},
        BrokenCase{"NoName", R"({"objects": [{"pos": [0, 0]}]})", {"Scenes/Bad.json /objects/0:", "\"name\""}},
        BrokenCase{"UnknownKey",
                   R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
                   {"Scenes/Bad.json /objects/0:", "unknown key 'postion'"}},
        BrokenCase{"BadPlacement",
                   R"({"objects": [{"name": "A", "children": [{"name": "B", "pos": "left"}]}]})",
                   {"Scenes/Bad.json /objects/0/children/0:", "'pos'"}},
        BrokenCase{"UnknownComponentType",
                   R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                   {"Scenes/Bad.json /objects/0/components/0:", "unknown component type 'Nope'"}},
        BrokenCase{"ComponentWithoutType",
                   R"({"objects": [{"name": "A", "components": [{"sprite": "x"}]}]})",
                   {"Scenes/Bad.json /objects/0/components/0:", "\"type\""}},
        BrokenCase{"UnknownField",
                   R"({"objects": [{"name": "A", "components": [{"type": "Ctl", "fields": {"GO_Nope": "A"}}]}]})",
                   {"Scenes/Bad.json /objects/0/components/0/fields:", "no field 'GO_Nope'"}},
        BrokenCase{
            "PathToNothing",
            R"({"objects": [{"name": "A", "components": [{"type": "Ctl", "fields": {"GO_Title": "Canvas/Gone"}}]}]})",
            {"Scenes/Bad.json /objects/0/components/0/fields/GO_Title:", "no object at 'Canvas/Gone'"}},
        BrokenCase{"PathToAnObjectWithoutTheComponent",
                   R"({"objects": [{"name": "A", "components": [{"type": "Ctl", "fields": {"Txt_Title": "A"}}]}]})",
                   {"/objects/0/components/0/fields/Txt_Title:", "no component"}},
        BrokenCase{"FieldOfTheWrongType",
                   R"({"objects": [{"name": "A", "components": [{"type": "Ctl", "fields": {"iCount": "three"}}]}]})",
                   {"/objects/0/components/0/fields/iCount:", "whole number"}},
        BrokenCase{"HandlerWithAMissingArg",
                   R"({"objects": [{"name": "M", "components": [{"type": "Ctl"}]},
                                   {"name": "B", "components": [{"type": "Image"}, {"type": "Button", "onClick": "Ctl.OnClickPart"}]}]})",
                   {"Scenes/Bad.json /objects/1/components/1:", "Ctl.OnClickPart needs an \"arg\""}},
        BrokenCase{"HandlerWithAnArgOfTheWrongType",
                   R"({"objects": [{"name": "M", "components": [{"type": "Ctl"}]},
                                   {"name": "B", "components": [{"type": "Button", "onClick": {"call": "Ctl.OnClickPart", "arg": "two"}}]}]})",
                   {"/objects/1/components/0:", "whole number"}},
        BrokenCase{"UnknownHandler",
                   R"({"objects": [{"name": "M", "components": [{"type": "Ctl"}]},
                                   {"name": "B", "components": [{"type": "Button", "onClick": "Ctl.OnClickNope"}]}]})",
                   {"/objects/1/components/0:", "no handler OnClickNope"}},
        BrokenCase{
            "HandlerOfAClassNotInTheScene",
            R"({"objects": [{"name": "B", "components": [{"type": "Button", "onClick": "PanelCtl.OnClickClose"}]}]})",
            {"/objects/0/components/0:", "PanelCtl"}},
        BrokenCase{
            "AmbiguousHandler",
            R"({"objects": [{"name": "M", "components": [{"type": "Ctl"}]}, {"name": "N", "components": [{"type": "Ctl"}]},
                                   {"name": "B", "components": [{"type": "Button", "onClick": "Ctl.OnClickPlain"}]}]})",
            {"/objects/2/components/0:", "no single Ctl"}},
        BrokenCase{"MissingTemplate",
                   R"({"objects": [{"name": "P", "template": "Prefab/Nope"}]})",
                   {"Prefab/Nope.json", "not found"}},
        BrokenCase{
            "OverrideOfAMissingChild",
            R"({"objects": [{"name": "P", "template": "Prefab/Panel", "override": {"Window/Nope": {"shown": false}}}]})",
            {"Scenes/Bad.json /objects/0/override:", "'Window/Nope'"}},
        BrokenCase{"MistakeInsideATemplate",
                   R"({"objects": [{"name": "P", "template": "Prefab/Broken"}]})",
                   {"Prefab/Broken.json /object/children/0/components/0:", "unknown component type 'Nope'"},
                   "Prefab/Broken",
                   R"({"object": {"name": "B", "children": [{"name": "C", "components": [{"type": "Nope"}]}]}})"},
        BrokenCase{"TemplateWithoutObject",
                   R"({"objects": [{"name": "P", "template": "Prefab/Scene"}]})",
                   {"Prefab/Scene.json", "one \"object\""},
                   "Prefab/Scene",
                   R"({"objects": []})"},
        BrokenCase{"TemplateIncludingItself",
                   R"({"objects": [{"name": "P", "template": "Prefab/Loop"}]})",
                   {"Prefab/Loop.json", "too deeply"},
                   "Prefab/Loop",
                   R"({"object": {"name": "L", "children": [{"name": "Again", "template": "Prefab/Loop"}]}})"},
        BrokenCase{
            "TemplateNameNotAString", R"({"objects": [{"name": "P", "template": 5}]})", {"Scenes/Bad.json /objects/0"}},
        BrokenCase{"ImageColourNotAColour",
                   R"({"objects": [{"name": "A", "components": [{"type": "Image", "color": "red"}]}]})",
                   {"Scenes/Bad.json /objects/0/components/0:", "'color'"}},
        BrokenCase{
            "AnimatorClipLengthNotANumber",
            R"({"objects": [{"name": "A", "components": [{"type": "Animator", "clips": [{"name": "X", "length": "long"}]}]}]})",
            {"Scenes/Bad.json /objects/0/components/0"}},
        BrokenCase{"AnimatorFlagNotAFlag",
                   R"({"objects": [{"name": "A", "components": [{"type": "Animator", "unscaled": 1, "clips": []}]}]})",
                   {"Scenes/Bad.json /objects/0/components/0"}},
        BrokenCase{
            "AnimatorTrackNotAnObject",
            R"({"objects": [{"name": "A", "components": [{"type": "Animator", "clips": [{"name": "X", "tracks": [5]}]}]}]})",
            {"Scenes/Bad.json /objects/0/components/0"}},
        BrokenCase{"AnimatorEventToNothing",
                   R"({"objects": [{"name": "A", "components": [{"type": "Animator", "clips": [{"name": "X",
                        "events": [{"time": 1, "call": "Ctl.OnClickPlain"}]}]}]}]})",
                   {"Scenes/Bad.json /objects/0/components/0:", "clip 'X' event"}},
        BrokenCase{"TweenSettingOfTheWrongType",
                   R"({"objects": [{"name": "A", "components": [{"type": "TweenAnimation", "duration": "slow"}]}]})",
                   {"Scenes/Bad.json /objects/0/components/0"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.label); });

TEST_F(SceneLoaderTest, AMissingSceneIsReported) {
  EXPECT_FALSE(h.LoadScene("Nowhere"));
  ASSERT_FALSE(h.loaderErrors().empty());
  EXPECT_NE(h.loaderErrors()[0].find("Scenes/Nowhere.json"), std::string::npos);
}

}  // namespace
