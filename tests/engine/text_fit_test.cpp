// Texts measured headless with the game's font: the height a label reports is the height the renderer
// draws, line for line, and the story log sizes each entry by its wrapped text in every language, so
// long Korean and Japanese lines no longer run into the next entry.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness.h"
#include "render/renderer.h"
#include "render/viewport.h"
#include "scene/graphic.h"

using eng::Object;

namespace {

// Long lines of the kind the story shows, one per language, and a short one.
const std::string kKorean =
    "에바 공주는 장갑을 단단히 조이고 링 위로 올라섰다. 관중들의 함성이 성벽까지 울려 퍼졌고, 상대는 비웃으며 "
    "주먹을 들어 올렸다.";
const std::string kJapanese =
    "エヴァ姫はグローブをしっかりと締め直し、リングへと上がった。観客の歓声は城壁まで響き渡り、対戦相手はあざ笑いな"
    "がら拳を振り上げた。";
const std::string kEnglish =
    "Princess Eva pulled her gloves tight and stepped into the ring. The crowd's roar echoed off the castle walls, "
    "and her opponent raised his fists with a sneer.";
const std::string kShort = "Ready?";

void RequireGameFont() {
  ASSERT_NE(eng::FindFontFile(false).find("NotoSansCJK"), std::string::npos)
      << "the game's font is missing: install fonts-noto-cjk (tools/setup.sh)";
}

// Where the ink of a white-on-black picture lies, and how many separate bands of rows it makes.
struct Ink {
  int top = -1, bottom = -1, left = 1 << 30, right = -1;
  int bands = 0;
};

Ink FindInk(const std::string& png) {
  Ink ink;
  SDL_Surface* s = vt::LoadArgb(png);
  EXPECT_NE(s, nullptr) << png;
  if (!s) return ink;
  bool previous = false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    bool any = false;
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      if (((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 3 * 96) continue;
      any = true;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
    if (any) {
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
      if (!previous) ++ink.bands;
    }
    previous = any;
  }
  SDL_FreeSurface(s);
  return ink;
}

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RequireGameFont();
    h.text.SetPixelsPerUnit(1.5f);
  }
  // A label of `width` units at the canvas centre, text from the top left.
  eng::Text* Label(const std::string& text, float width, float size = 30) {
    auto o = h.New("Label");
    o->SetSize({width, 60});
    auto* t = o->Add<eng::Text>();
    t->text = text;
    t->fontSize = size;
    t->align = eng::HAlign::Left;
    t->valign = eng::VAlign::Top;
    h.Adopt(std::move(o));
    return t;
  }
  vt::Harness h;
};

TEST_F(TextFitTest, ALabelMeasuresTheLinesAndHeightTheRendererDraws) {
  struct Case {
    const char* name;
    std::string text;
    bool bold;
    float outline;
  };
  const Case cases[] = {
      {"Korean", kKorean, false, 0},
      {"Japanese", kJapanese, false, 0},
      {"English", kEnglish, false, 0},
      {"Korean bold, outlined", kKorean, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vt::Harness fresh;
    fresh.text.SetPixelsPerUnit(1.5f);
    auto o = fresh.New("Label");
    o->SetSize({520, 60});
    auto* t = o->Add<eng::Text>();
    t->text = c.text;
    t->fontSize = 30;
    t->bold = c.bold;
    t->outlineWidth = c.outline;
    t->align = eng::HAlign::Left;
    t->valign = eng::VAlign::Top;
    Object* label = fresh.Adopt(std::move(o));
    float measured = t->MeasuredHeight();

    // A 1080 × 1920 screen is 1.5 pixels per unit, as the layout was set.
    auto r = eng::Renderer::Offscreen(1080, 1920, fresh.text);
    ASSERT_NE(r, nullptr);
    ASSERT_FLOAT_EQ(r->PixelsPerUnit(), 1.5f);
    std::vector<eng::DrawCommand> list = eng::BuildDrawList(*fresh.world);
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(r->Draw(list));
    std::string png = fresh.dir.str() + "/label.png";
    ASSERT_TRUE(r->Screenshot(png));
    Ink ink = FindInk(png);

    eng::TextKey key = eng::TextLayout::PixelKey(list[0], 1.5f);
    int lines = static_cast<int>(fresh.text.Lines(key).size());
    EXPECT_GE(lines, 3) << "a long line wraps in a 520-unit box";
    EXPECT_EQ(ink.bands, lines) << "the renderer drew as many lines as were measured";
    eng::Vec2 topLeft = r->viewport().CanvasToScreen({label->localPosition().x - 260, 30});
    int outlinePx = key.outline;
    EXPECT_GE(ink.top, static_cast<int>(topLeft.y) - 1);
    EXPECT_LE(ink.bottom, static_cast<int>(std::ceil(topLeft.y + measured * 1.5f)));
    // The last line's ink reaches into the last of the measured line bands: nothing is left unmeasured.
    EXPECT_GT(ink.bottom, topLeft.y + measured * 1.5f * (lines - 1) / lines - outlinePx);
    // Every line fits inside the wrap width.
    EXPECT_GE(ink.left, static_cast<int>(topLeft.x) - outlinePx - 1);
    EXPECT_LE(ink.right, static_cast<int>(topLeft.x + 520 * 1.5f) + outlinePx + 1);
  }
}

TEST_F(TextFitTest, AnEmptyTextMeasuresNothingAndAnOutlineAddsToTheHeight) {
  eng::Text* t = Label(kShort, 400);
  float plain = t->MeasuredHeight();
  EXPECT_GT(plain, 30);
  EXPECT_LT(plain, 60) << "one line";
  t->outlineWidth = 3;  // 4.5 pixels, rasterised as 5 above and 5 below
  EXPECT_FLOAT_EQ(t->MeasuredHeight(), plain + 10 / 1.5f);
  t->text = "";
  EXPECT_EQ(t->MeasuredHeight(), 0) << "an empty label draws nothing";
  // Explicit line breaks count, wrapping or not.
  t->text = "Ready?\nGo!";
  t->outlineWidth = 0;
  t->wrap = false;
  EXPECT_NEAR(t->MeasuredHeight(), 2 * plain, 1 / 1.5f);
}

// The story log: a viewport with a scroll bar, and entries made from one template with a name label
// at the top and the line below it.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RequireGameFont();
    h.text.SetPixelsPerUnit(1.5f);
    h.WriteScene("Log", R"({"objects": [
      {"name": "Log", "size": [600, 400], "components": [
        {"type": "Image", "sprite": null, "color": [0, 0, 0, 1]},
        {"type": "ScrollView", "content": "Content", "scrollbar": "/Bar", "spacing": 8, "padding": 12,
         "fitText": "Text"}],
       "children": [{"name": "Content", "size": [600, 0]}]},
      {"name": "Bar", "pos": [320, 0], "size": [20, 400], "components": [{"type": "ScrollBar"}]}
    ]})");
    // 120 units tall: the name's box 5 below the top, the line's box 50 below the top and 10 above
    // the bottom.
    h.WriteResource("Prefab/LogEntry", R"({"object": {"name": "Entry", "size": [580, 120],
      "components": [{"type": "Image", "sprite": null, "color": [0.2, 0.2, 0.3, 1]}],
      "children": [
        {"name": "Name", "pos": [0, 35], "size": [540, 40],
         "components": [{"type": "Text", "size": 28, "bold": true, "align": "left"}]},
        {"name": "Text", "pos": [0, -20], "size": [540, 60],
         "components": [{"type": "Text", "size": 30, "align": "left", "valign": "top"}]}
      ]}})");
    ASSERT_TRUE(h.LoadScene("Log")) << (h.loaderErrors().empty() ? "" : h.loaderErrors()[0]);
    list = vt::MustFind(*h.world, "Log")->Get<eng::ScrollView>();
    ASSERT_NE(list, nullptr);
    content = list->content;
  }
  Object* Add(const std::string& name, const std::string& line) {
    Object* e = h.world->Instantiate("Prefab/LogEntry", content);
    EXPECT_NE(e, nullptr);
    e->Child("Name")->Get<eng::Text>()->text = name;
    e->Child("Text")->Get<eng::Text>()->text = line;
    return e;
  }
  static float Top(const Object& o) { return o.WorldPosition().y + o.size().y / 2; }
  static float Bottom(const Object& o) { return o.WorldPosition().y - o.size().y / 2; }

  vt::Harness h;
  eng::ScrollView* list = nullptr;
  Object* content = nullptr;
};

TEST_F(LogTest, EachEntryIsAsTallAsItsWrappedLineInEveryLanguage) {
  std::vector<Object*> entries = {Add("Eva", kKorean), Add("Lisa", kJapanese), Add("Zac", kEnglish),
                                  Add("Eva", kShort)};
  h.Frame();
  for (Object* e : entries) {
    Object* name = e->Child("Name");
    Object* text = e->Child("Text");
    float measured = text->Get<eng::Text>()->MeasuredHeight();
    SCOPED_TRACE(text->Get<eng::Text>()->text);
    // The line's box is its wrapped height, with the template's margins kept around it.
    EXPECT_FLOAT_EQ(text->size().y, measured);
    EXPECT_NEAR(Top(*e) - Top(*text), 50, 0.01);
    EXPECT_NEAR(Bottom(*text) - Bottom(*e), 10, 0.01);
    EXPECT_NEAR(e->size().y, 50 + measured + 10, 0.01);
    // The name stays at the top, clear of the line.
    EXPECT_NEAR(Top(*e) - Top(*name), 5, 0.01);
    EXPECT_GE(Bottom(*name), Top(*text));
  }
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(entries[i]->size().y, 120 + 30) << "a long line takes more than the template's two lines";
  }
  EXPECT_LT(entries[3]->size().y, 120) << "a one-line entry is shorter than the template";
  // Stacked without overlap, the spacing apart, and the newest entry at the bottom of the viewport.
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) EXPECT_NEAR(Bottom(*entries[i]) - Top(*entries[i + 1]), 8, 0.01);
  float sum = 0;
  for (Object* e : entries) sum += e->size().y;
  EXPECT_NEAR(list->contentHeight(), 12 + sum + 3 * 8 + 12, 0.01);
  EXPECT_GT(list->contentHeight(), 400) << "the log overflows its viewport";
  EXPECT_NEAR(Bottom(*entries.back()), -200 + 12, 0.01);
  // Scrolled to the top, the first entry shows under the padding.
  list->scrollbar->SetValue(1);
  EXPECT_NEAR(Top(*entries.front()), 200 - 12, 0.01);
}

TEST_F(LogTest, ANewOrChangedLineRelaysTheLogAndKeepsTheNewestEntryInView) {
  for (const char* name : {"Eva", "Lisa", "Eva", "Lisa"}) Add(name, kShort);
  h.Frame();
  ASSERT_GT(list->contentHeight(), 400) << "enough lines to scroll";
  float shortH = content->children()[0]->size().y;
  // A long line arrives: it is measured the frame it is laid out, and the end stays in view.
  Object* last = Add("Zac", kKorean);
  h.Frame();
  EXPECT_GT(last->size().y, shortH + 60);
  EXPECT_NEAR(Bottom(*last), -200 + 12, 0.01);
  // The language changes: the same entry now holds the Japanese line, then the short one again.
  for (const std::string& line : {kJapanese, kShort}) {
    last->Child("Text")->Get<eng::Text>()->text = line;
    h.Frame();
    EXPECT_NEAR(last->size().y, 60 + last->Child("Text")->Get<eng::Text>()->MeasuredHeight(), 0.01);
    EXPECT_NEAR(Bottom(*last), -200 + 12, 0.01);
  }
  EXPECT_NEAR(last->size().y, shortH, 0.01) << "fitting again comes back to the same height";
}

TEST_F(LogTest, ALogAtRestDrawsTheSameListEveryFrame) {
  // Only a changed list is redrawn: laying out fitted entries again must not move them at all.
  Add("Eva", kKorean);
  Add("Lisa", kJapanese);
  Add("Zac", kEnglish);
  h.Frame();
  std::vector<eng::DrawCommand> first = eng::BuildDrawList(*h.world);
  auto r = eng::Renderer::Offscreen(1080, 1920, h.text);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->Draw(first));
  for (int i = 0; i < 120; ++i) {
    h.Frame();
    ASSERT_EQ(eng::BuildDrawList(*h.world), first) << "frame " << i;
    ASSERT_FALSE(r->Draw(eng::BuildDrawList(*h.world))) << "frame " << i;
  }
  EXPECT_EQ(r->frameDraws(), 1);
}

TEST_F(LogTest, EntriesWithoutTheNamedTextAndWorldsWithoutLayoutKeepTheirHeights) {
  // A divider between chapters has no line of its own.
  Object* divider = h.Adopt(h.New("Divider"), content);
  divider->SetSize({580, 30});
  Object* e = Add("Eva", kKorean);
  e->Child("Text")->SetActive(false);  // a hidden line is not fitted either
  h.Frame();
  EXPECT_FLOAT_EQ(divider->size().y, 30);
  EXPECT_FLOAT_EQ(e->size().y, 120);

  // A bare world (no text layout) lays entries out by their fixed heights.
  vt::Harness bare;
  bare.world = std::make_unique<eng::World>(
      eng::Services{&bare.registry, &bare.resources, &bare.prefs, &bare.device, &bare.audio, &bare.input, nullptr},
      &bare.loader);
  bare.worldPtr = bare.world.get();
  auto view = bare.New("Log");
  view->SetSize({600, 400});
  auto* bareList = view->Add<eng::ScrollView>();
  bareList->fitText = "Text";
  bareList->content = view->AddChild(bare.New("Content"));
  bare.Adopt(std::move(view));
  auto entry = bare.New("Entry");
  entry->SetSize({580, 120});
  auto text = bare.New("Text");
  text->SetSize({540, 60});
  text->Add<eng::Text>()->text = kKorean;
  entry->AddChild(std::move(text));
  Object* bareEntry = bare.Adopt(std::move(entry), bareList->content);
  bare.Frame();
  EXPECT_FLOAT_EQ(bareEntry->size().y, 120);
}

TEST_F(LogTest, AFitTextSettingThatIsNotANameIsReported) {
  h.WriteScene("Bad", R"({"objects": [{"name": "Log", "size": [600, 400],
    "components": [{"type": "ScrollView", "fitText": 3}]}]})");
  EXPECT_FALSE(h.LoadScene("Bad"));
  ASSERT_FALSE(h.loaderErrors().empty());
  EXPECT_NE(h.loaderErrors().back().find("'fitText' expects a string"), std::string::npos) << h.loaderErrors().back();
}

}  // namespace
