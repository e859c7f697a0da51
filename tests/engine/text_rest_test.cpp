// The text layout keeps one font face a weight and can close them while a screen rests: measuring what
// is laid out already asks for no font, and a text measured after the faces were closed measures as
// before. (The application closes them after frames without a new text.)
#include <string>

#include "harness.h"
#include "render/text_layout.h"

namespace {

eng::DrawCommand Label(const std::string& text, float size, bool wrap, bool bold = false) {
  eng::DrawCommand d;
  d.kind = eng::DrawCommand::Kind::Text;
  d.text.text = text;
  d.text.bold = bold;
  d.fontSize = size;
  d.wrap = wrap;
  d.w = 300;
  d.h = 60;
  return d;
}

TEST(TextRestTest, MeasuringWhatIsLaidOutNeedsNoFontAndClosedFacesReopenUnchanged) {
  ASSERT_NE(eng::FindFontFile(false), "") << "no font installed (tools/setup.sh)";
  vt::Harness h;  // the font library, open for the test program
  eng::TextLayout& layout = h.text;
  const eng::DrawCommand labels[] = {
      Label("에바 공주는 장갑을 단단히 조이고 링 위로 올라섰다.", 30, true),
      Label("エヴァ姫はグローブをしっかりと締め直した。", 26, true, true),
      Label("Ready?", 56, false, true),
  };
  float first[3];
  for (int i = 0; i < 3; ++i) first[i] = layout.MeasureHeight(labels[i]);
  // A list measures its entries every frame: once laid out, that keeps no font busy.
  const long uses = layout.fontUses();
  for (int frame = 0; frame < 3; ++frame)
    for (const eng::DrawCommand& d : labels) layout.MeasureHeight(d);
  EXPECT_EQ(layout.fontUses(), uses);

  layout.ReleaseFonts();
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(layout.MeasureHeight(labels[i]), first[i]);
  // A new text after the faces were closed opens them again, at the size it asks for.
  eng::DrawCommand other = Label("Princess Eva pulled her gloves tight and stepped into the ring.", 30, true);
  EXPECT_GT(layout.MeasureHeight(other), 0);
  EXPECT_GT(layout.fontUses(), uses);
  eng::TextLayout fresh;
  fresh.SetPixelsPerUnit(1.5f);
  EXPECT_FLOAT_EQ(layout.MeasureHeight(other), fresh.MeasureHeight(other));
  EXPECT_EQ(layout.Lines(eng::TextLayout::PixelKey(other, 1.5f)), fresh.Lines(eng::TextLayout::PixelKey(other, 1.5f)));
}

}  // namespace
