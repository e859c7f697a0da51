/*
 * Plays one story scene from data tables. Start loads the script for the device language, finds
 * the current stage's lines in it and sets up the props; after that, taps move iCurrentIndex
 * forward one line at a time, and ProcessText shows, logs and highlights the line. Table rows
 * keyed by that index run staging steps, whose tweens finish in the callback handlers, which look
 * up further rows by the same index. bLoadEnd holds taps back while staging runs, and leaving_
 * does so once the scene is on its way out. Leaving goes through Leave, and a failed load falls
 * back to the menu.
 */
#include "story/story_controller.h"

#include <algorithm>
#include <cstdio>

#include "anim/animator.h"
#include "core/diag.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "scene/graphic.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/language.h"
#include "state/singleton.h"
#include "state/tables.h"
#include "ui/event_system.h"

namespace game {

using namespace staging;

namespace {

// Compared exactly with the talker column, so narration lines must carry this same word whichever
// language's script was loaded.
constexpr std::string_view kNarration = "설명";
constexpr eng::Color kLit{1, 1, 1, 1};
constexpr eng::Color kDimmed{0.5f, 0.5f, 0.5f, 1};
// Far enough along x to park the log while it is closed; CallbackLogOn brings it to 0.
constexpr float kLogClosedX = 2000;
constexpr float kLogY = 210;
constexpr float kFadeInSeconds = 2;
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kMoveSeconds = 1;
constexpr float kSplitX = 230;

template <class T>
bool Holds(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// The picture a fade works on: the object's own, else the first one below it.
eng::Image* PictureOf(eng::Object* o) {
  // Depth first: the object's own image wins, then the first child's whole subtree is searched
  // before the second child.
  if (!o) return nullptr;
  if (auto* img = o->Get<eng::Image>()) return img;
  for (auto& k : o->children())
    if (auto* img = PictureOf(k.get())) return img;
  return nullptr;
}

// Returns a pointer to the live colour rather than a copy, so ShowCoverOff can both read the
// starting value and write the faded one through it. Null when there is no object or no graphic.
eng::Color* ColourOf(eng::Object* o) {
  eng::Graphic* g = o ? eng::FirstGraphic(*o) : nullptr;
  return g ? g->colorTarget() : nullptr;
}

// Accepts null, so a scene that lacks one of the optional objects needs no check at the call site.
void SetShown(eng::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

// Gathers texts parent first, then children in order. WriteLog relies on that order to tell the
// speaker label from the words.
void CollectTexts(eng::Object* o, std::vector<eng::Text*>& out) {
  for (eng::Text* t : o->GetAll<eng::Text>()) out.push_back(t);
  for (auto& k : o->children()) CollectTexts(k.get(), out);
}

}  // namespace

// --- set-up --------------------------------------------------------------------------------------------

void StoryController::Start() {
  S_Singleton = Singleton::instance;
  if (S_Singleton) iStage = S_Singleton->GetStage();
  InitLanguage();
  // The letter is appended to the table's script name, so a script called "Story" would load
  // "StoryK" for Korean. Languages other than Korean and Japanese read the "E" script.
  const char* letter = "E";
  if (LangOf(sLanguage) == Lang::Korean) letter = "K";
  if (LangOf(sLanguage) == Lang::Japanese) letter = "J";
  std::string asset = std::string(tables_.script) + letter;
  if (auto text = world().resources().ReadText(asset, ".tsv"))
    SD_Data = ParseStoryData(*text);
  else
    eng::ReportMissing("story script", asset);
  SetupIndex();
  InitStage();
  // Every story scene starts its tune when it starts, under the title cover too; the cover's fade
  // then finds it playing.
  if (S_Singleton && !S_Singleton->IsPlayMusic()) S_Singleton->PlayMusic();
}

void StoryController::InitLanguage() {
  sLanguage = world().device().systemLanguage();
  Lang lang = LangOf(sLanguage);
  for (const CoverTitle& row : tables_.covers) {
    if (row.stage != iStage) continue;
    if (Txt_Chapter) Txt_Chapter->SetText(std::string(row.chapter.In(lang)));
    if (Txt_ChapterName) Txt_ChapterName->SetText(std::string(row.title.In(lang)));
  }
}

// Finds the playable range between the two marker lines of this stage's section. With "[start]" at
// position 10 and "[end]" at 25, the story runs from 11 to 24, both included, and the markers
// themselves are not shown. Only lines whose talker equals the section tag are considered markers.
void StoryController::SetupIndex() {
  std::string_view tag;
  for (const SectionTag& s : tables_.sections)
    if (s.stage == iStage) tag = s.tag;
  const auto& lines = SD_Data.Llist;
  for (std::size_t p = 0; p < lines.size(); ++p) {
    if (lines[p].sTalker != tag) continue;
    if (lines[p].sTalk == "[start]") {
      iStartIndex = iCurrentIndex = static_cast<int>(p) + 1;
    } else if (lines[p].sTalk == "[end]") {
      iEndIndex = static_cast<int>(p) - 1;
      // Stops at the first end marker, so a later section using the same tag cannot move the
      // range.
      break;
    }
  }
}

void StoryController::InitStage() {
  V_LogPosition = {kLogClosedX, kLogY, 0};
  if (GO_LogScroll) GO_LogScroll->SetLocalPosition(V_LogPosition);
  SetShown(GO_LogScroll, false);
  SetShown(GO_LogBackground, false);
  SetShown(GO_Setting, false);
  SetShown(GO_Next, false);
  SetShown(GO_End, false);
  SetShown(GO_Loading, false);
  // Two passes over the same table: everything to be hidden is hidden first, so an opening step in
  // the second pass can show a prop again without being undone.
  for (const StageProps& row : tables_.props)
    if (Holds(row.stages, iStage))
      for (std::string_view field : row.hidden) SetShown(ObjectNamed(field), false);
  for (const StageProps& row : tables_.props)
    if (Holds(row.stages, iStage)) Run(row.opening);
  // Stages whose number ends in 2, such as 12, have no title cover: the first line is shown right
  // here. CallbackCoverOff tests the opposite, so the first line is not shown and logged a second
  // time.
  if (iStage % 10 == 2) {
    for (eng::Object* o : {GO_CoverBackground, GO_Pattern1, GO_Pattern2, GO_Pattern3, GO_Pattern4}) SetShown(o, false);
    if (S_Singleton && !S_Singleton->IsPlayMusic()) S_Singleton->PlayMusic();
    ProcessText();
  }
}

bool StoryController::KnowsStage(int stage) const {
  for (const SectionTag& s : tables_.sections)
    if (s.stage == stage) return true;
  return false;
}

// --- the dialogue --------------------------------------------------------------------------------------

void StoryController::ProcessText() {
  const auto& lines = SD_Data.Llist;
  if (iCurrentIndex < 0 || static_cast<std::size_t>(iCurrentIndex) >= lines.size()) return;
  const Contents& line = lines[static_cast<std::size_t>(iCurrentIndex)];
  // Must come before the indicator's animation is restarted below, which only happens while the
  // indicator is active.
  if (iCurrentIndex == iStartIndex) SetShown(GO_Next, true);
  if (line.sTalker == kNarration) {
    SetShown(GO_Talker, false);
  } else {
    SetShown(GO_Talker, true);
    if (Txt_Talker) Txt_Talker->SetText(line.sTalker);
  }
  if (Txt_Talk) Txt_Talk->SetText(line.sTalk);
  // The indicator hops a few times for each new line and then rests, so that a screen waiting for
  // the player redraws nothing.
  if (GO_Next && GO_Next->activeSelf())
    if (eng::Animator* hop = GO_Next->Get<eng::Animator>()) hop->Restart();
  WriteLog(line.sTalker, line.sTalk);
  Highlight(line.sTalker);
}

// Lights the speaker's portrait and dims others. The first table listing this stage is the only
// one consulted, and within it the first matching rule wins, so specific rules have to stand
// before general ones. With no match the portraits keep their colours.
void StoryController::Highlight(const std::string& talker) {
  const int line = iCurrentIndex;
  for (const SpeakerTable& table : tables_.speakers) {
    if (!Holds(table.stages, iStage)) continue;
    for (const SpeakerRule& rule : table.rules) {
      bool byName = std::find(rule.talkers.begin(), rule.talkers.end(), talker) != rule.talkers.end();
      bool byLine = Holds(rule.lines, line);
      if (!(rule.anyone || (rule.strict ? byName && byLine : byName || byLine))) continue;
      // Lit before dimmed: a portrait picked by both lists ends up dimmed.
      for (const Pick& p : rule.white)
        if (eng::Image* img = ImageNamed(p.At(line))) img->color = kLit;
      for (const Pick& p : rule.grey)
        if (eng::Image* img = ImageNamed(p.At(line))) img->color = kDimmed;
      if (!rule.front.empty() && !Holds(rule.frontExcept, line))
        if (eng::Object* o = ObjectNamed(rule.front.At(line))) o->SetAsLastSibling();
      return;
    }
    return;
  }
}

// Advances the story by one tap. Ignored while staging holds the lock, while the log is open and
// once the scene is leaving.
void StoryController::OnClickScreen() {
  if (!bLoadEnd || bLog || leaving_) return;
  // Presses that land in the same frame (two fingers, a finger and Space or Enter) are one press: a
  // resting finger must not pass a line before it is read.
  const long frame = world().clock().frameCount;
  if (frame == advancedFrame_) return;
  advancedFrame_ = frame;
  iCurrentIndex += 1;
  // The index may step past the end. With iEndIndex 24, the tap reaching 24 shows the last line
  // and swaps the indicators; the next makes it 25, shows no text, still runs staging rows for 25,
  // then hands over.
  if (iCurrentIndex <= iEndIndex) ProcessText();
  if (!KnowsStage(iStage)) return;
  // Runs after ProcessText, so a staging step can override the colours and drawing order that
  // Highlight has just set.
  for (const StagingTable& table : tables_.staging)
    if (table.stage == iStage) RunRows(table.rows, iCurrentIndex);
  if (iCurrentIndex == iEndIndex) {
    SetShown(GO_Next, false);
    SetShown(GO_End, true);
  } else if (iCurrentIndex > iEndIndex) {
    HandOver();
  }
}

void StoryController::MotionPlay(eng::Object* GO_Object) { eng::PlayAnimation(GO_Object); }

// Fades a picture in from transparent over two seconds, then calls CallbackEnd. An object without
// a picture still gets the tween, so the steps waiting on CallbackEnd go ahead; a null object
// starts none and gets no callback.
void StoryController::MotionFadeIn(eng::Object* GO_Object) {
  if (!GO_Object) return;
  GO_Object->SetActive(true);
  eng::Image* img = PictureOf(GO_Object);
  if (img) img->color = {1, 1, 1, 0};
  auto get = [img] { return img ? img->color.a : 0.0f; };
  auto set = [img](float a) {
    if (img) img->color.a = a;
  };
  world().tweens().Float(GO_Object, get, set, 1, kFadeInSeconds).SetEase(eng::Ease::Linear).OnComplete([this] {
    CallbackEnd();
  });
}

// --- staging steps -------------------------------------------------------------------------------------

eng::Object* StoryController::ObjectNamed(std::string_view field) const {
  const eng::ClassInfo* info = classInfo();
  const eng::FieldInfo* f = info ? info->FindField(field) : nullptr;
  if (!f || !f->objects) return nullptr;
  std::vector<eng::Object*> objects = f->objects(*this);
  return objects.empty() ? nullptr : objects.front();
}

// Looks only at the object's own image, unlike PictureOf, which also searches below it.
eng::Image* StoryController::ImageNamed(std::string_view field) const {
  eng::Object* o = ObjectNamed(field);
  return o ? o->Get<eng::Image>() : nullptr;
}

void StoryController::CallHandler(std::string_view name) {
  const eng::HandlerInfo* h = classInfo() ? classInfo()->FindHandler(name) : nullptr;
  if (h)
    h->call(*this, {});
  else
    eng::DebugNote("a story table names no handler '" + std::string(name) + "'");
}

// Lets taps through again. On the last line the "next" indicator stays hidden, because
// OnClickScreen has put GO_End in its place.
void StoryController::Unlock() {
  bLoadEnd = true;
  if (iCurrentIndex != iEndIndex) SetShown(GO_Next, true);
}

// Carries out steps in order without waiting for the tweens they start; whatever must follow a
// fade or move belongs in a callback's rows. Returns false only when a Stop step is reached, which
// also makes RunRows give up its remaining rows.
bool StoryController::Run(const std::vector<Op>& ops) {
  auto moveX = [this](eng::Object* o, float x, bool callback) {
    if (!o) return;
    eng::TweenRef t = world().tweens().LocalMoveX(o, x, kMoveSeconds);
    if (callback) t.OnComplete([this] { CallbackMoveEnd(); });
  };
  for (const Op& op : ops) {
    switch (op.act) {
      case Act::Lock:
        bLoadEnd = false;
        SetShown(GO_Next, false);
        break;
      case Act::Unlock:
        Unlock();
        break;
      case Act::Play:
        MotionPlay(ObjectNamed(op.target));
        break;
      case Act::FadeIn:
        MotionFadeIn(ObjectNamed(op.target));
        break;
      case Act::FadeOut: {
        eng::Object* o = ObjectNamed(op.target);
        eng::Image* img = PictureOf(o);
        if (!o || !img) break;
        // Copied into a string that the completion lambda owns, since the fade ends long after
        // this loop has moved on. When the object has no picture the step is skipped and the
        // handler is not called.
        std::string handler(op.name);
        world()
            .tweens()
            .Float(
                o, [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0, kFadeOutSeconds)
            .OnComplete([this, handler] { CallHandler(handler); });
        break;
      }
      case Act::Show:
        SetShown(ObjectNamed(op.target), true);
        break;
      case Act::Hide:
        SetShown(ObjectNamed(op.target), false);
        break;
      case Act::ToFront:
        if (eng::Object* o = ObjectNamed(op.target)) o->SetAsLastSibling();
        break;
      case Act::DrawPosition:
        if (eng::Object* o = ObjectNamed(op.target)) o->SetSiblingIndex(op.number);
        break;
      case Act::Place:
        if (eng::Object* o = ObjectNamed(op.target)) o->SetLocalPosition({op.x, op.y, 0});
        break;
      case Act::Sprite: {
        eng::Image* img = ImageNamed(op.target);
        if (!img) break;
        std::string path(op.name);
        // With no path given, the number names the portrait, padded to two digits: 7 becomes
        // "Img_Character/07".
        if (path.empty()) {
          char buf[32];
          std::snprintf(buf, sizeof buf, "Img_Character/%02d", op.number);
          path = buf;
        }
        // A missing picture leaves the portrait as it was rather than blank.
        if (const eng::Sprite* s = LoadSprite(path)) img->SetSprite(s);
        break;
      }
      case Act::White:
        if (eng::Image* img = ImageNamed(op.target)) img->color = kLit;
        break;
      case Act::Move:
        MoveCharacter();
        break;
      case Act::MoveX:
        moveX(ObjectNamed(op.target), op.x, op.callback);
        break;
      case Act::Split:
        // Moves GO_Eva to -230 and the target to 230. Both moves report, so CallbackMoveEnd runs
        // for each object that exists, and its rows can run twice for one split.
        moveX(ObjectNamed("GO_Eva"), -kSplitX, true);
        moveX(ObjectNamed(op.target), kSplitX, true);
        break;
      case Act::Shake: {
        eng::Image* img = ImageNamed(op.target);
        if (!img) break;
        world().tweens().Shake(img->object(), op.x, 5, 20, 90, false, false).OnComplete([this] { CallbackMoveEnd(); });
        break;
      }
      case Act::Sound:
        // The handler is looked up on the sounds controller, not on this one, and an unknown name
        // is passed over silently, without the note CallHandler leaves.
        if (SC_Sounds && SC_Sounds->classInfo())
          if (const eng::HandlerInfo* h = SC_Sounds->classInfo()->FindHandler(op.name)) h->call(*SC_Sounds, {});
        break;
      case Act::Call:
        CallHandler(op.name);
        break;
      case Act::StartSequence:
        eng::Component::StartSequence(op.name);
        break;
      case Act::Stop:
        return false;
    }
  }
  return true;
}

// A line may appear in several rows; they run in table order until one of them stops.
bool StoryController::RunRows(const std::vector<LineRow>& rows, int line) {
  for (const LineRow& row : rows)
    if (Holds(row.lines, line) && !Run(row.ops)) return false;
  return true;
}

// --- completion handlers -------------------------------------------------------------------------------

void StoryController::CallbackEnd() {
  if (!RunRows(tables_.callbackEnd, iCurrentIndex)) return;
  MoveCharacter();
}

// Runs the moves listed for the current line. With none listed there is no move to wait for, so
// taps are released at once; otherwise the lock stays until a step or a finished move releases it.
void StoryController::MoveCharacter() {
  bool moved = false;
  for (const LineRow& row : tables_.moveCharacter)
    if (Holds(row.lines, iCurrentIndex)) {
      moved = true;
      Run(row.ops);
    }
  if (!moved) Unlock();
}

void StoryController::CallbackMoveEnd() {
  // Unlocks before running the rows, so a row that starts more staging can lock again and have
  // that lock last.
  if (!Holds(tables_.moveEndKeepsLock, iCurrentIndex)) Unlock();
  RunRows(tables_.callbackMoveEnd, iCurrentIndex);
}

void StoryController::CallbackLoadException() { RunRows(tables_.callbackLoadException, iCurrentIndex); }

// Waits for an animation, then runs the steps tied to the sequence name. The last matching row
// counts, and a name without a row ends at once. Deactivating the animated object also ends the
// wait. Since length is a reference read again after each frame, the caller's variable must
// outlive the sequence.
eng::Sequence StoryController::WaitAnimation(std::string_view sequence, float& length) {
  const AnimationWait* wait = nullptr;
  for (const AnimationWait& w : tables_.animationWaits)
    if (w.sequence == sequence) wait = &w;
  if (!wait) co_return;
  eng::Object* o = ObjectNamed(wait->animator);
  eng::Animator* a = o ? o->Get<eng::Animator>() : nullptr;
  length = a ? a->currentLength() : 0;
  while (a && a->object()->activeInHierarchy() && a->normalizedTime() < length) co_await eng::EndOfFrame{};
  // The hand-over may have begun during the wait, and staging must not disturb a scene on its way
  // out.
  if (!leaving_) Run(wait->then);
}

// --- the title cover -----------------------------------------------------------------------------------

void StoryController::CallbackCoverOff() {
  if (iStage % 10 != 2) StartSequence(&StoryController::ShowCoverOff);
}

// Fades the title cover away and then shows the first line. ProcessText comes last so that the
// line is not logged or highlighted while the cover still hides it.
eng::Sequence StoryController::ShowCoverOff() {
  // Taken off once per frame, not per second: a background starting at alpha 1 needs about 50
  // frames, so the fade's duration follows the frame rate.
  fSpeed = 0.02f;
  const auto& lines = SD_Data.Llist;
  // The first line's text is not set until the fade ends, but an opening narration must not reveal
  // an empty speaker box as the cover thins.
  if (iCurrentIndex >= 0 && static_cast<std::size_t>(iCurrentIndex) < lines.size() &&
      lines[static_cast<std::size_t>(iCurrentIndex)].sTalker == kNarration)
    SetShown(GO_Talker, false);
  co_await eng::Seconds{1};
  eng::Object* elements[8] = {GO_CoverBackground, GO_CoverLine, GO_CoverChapter, GO_CoverChapterName,
                              GO_Pattern1,        GO_Pattern2,  GO_Pattern3,     GO_Pattern4};
  eng::Color* colours[8] = {&Color1, &Color2, &Color3, &Color4, &Color5, &Color6, &Color7, &Color8};
  for (int i = 0; i < 8; ++i)
    if (eng::Color* c = ColourOf(elements[i])) *colours[i] = *c;
  // Every element fades by the same step a frame, whatever alpha it started at; the background's
  // alpha alone ends the loop.
  while (Color1.a > 0) {
    for (int i = 0; i < 8; ++i) {
      colours[i]->a -= fSpeed;
      if (eng::Color* c = ColourOf(elements[i])) *c = *colours[i];
    }
    co_await eng::EndOfFrame{};
  }
  for (eng::Object* o : {GO_CoverBackground, GO_Pattern1, GO_Pattern2, GO_Pattern3, GO_Pattern4}) SetShown(o, false);
  if (S_Singleton && !S_Singleton->IsPlayMusic()) S_Singleton->PlayMusic();
  ProcessText();
}

// --- the log -------------------------------------------------------------------------------------------

void StoryController::WriteLog(const std::string& sTalker, const std::string& sTalk) {
  if (!GO_Content) return;
  eng::Object* entry = world().Instantiate("Prefab/Panel_LogText", GO_Content);
  if (!entry) return;
  entry->SetLocalPosition({0, 0, 0});
  std::vector<eng::Text*> labels;
  CollectTexts(entry, labels);
  // The first label is the speaker, the second the words. For narration the first keeps the text
  // the prefab came with.
  if (!labels.empty() && sTalker != kNarration) labels[0]->SetText(sTalker);
  if (labels.size() > 1) labels[1]->SetText(sTalk);
}

// Toggles the log. Opening it only activates it at its parked position and plays the background's
// animation; CallbackLogOn slides it into view. While bLog is set, OnClickScreen ignores taps. The
// staging lock blocks closing as well as opening.
void StoryController::OnClickLog() {
  if (!bLoadEnd) return;
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (bLog) {
    V_LogPosition.x = kLogClosedX;
    bLog = false;
    if (GO_LogScroll) GO_LogScroll->SetLocalPosition(V_LogPosition);
    SetShown(GO_LogScroll, false);
    SetShown(GO_LogBackground, false);
  } else {
    bLog = true;
    SetShown(GO_LogScroll, true);
    SetShown(GO_LogBackground, true);
    eng::PlayAnimation(GO_LogBackground);
  }
}

void StoryController::CallbackLogOn() {
  // The log may have been closed again before this call; without the test it would be moved into
  // view while marked closed.
  if (!bLog) return;
  V_LogPosition.x = 0;
  if (GO_LogScroll) GO_LogScroll->SetLocalPosition(V_LogPosition);
  if (Sbar_Log) Sbar_Log->SetValue(0);
}

// --- leaving and pausing -------------------------------------------------------------------------------

void StoryController::HandOver() {
  if (leaving_) return;
  if (tables_.beforeHandOver && tables_.beforeHandOver(*this)) return;
  Leave();
}

// Does not look at bLoadEnd, so a skip works in the middle of a fade or move. It has its own hook,
// which can take over the exit by returning true.
void StoryController::OnClickSkip() {
  if (leaving_) return;
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (S_Singleton) S_Singleton->StopMusic();
  if (!KnowsStage(iStage)) return;
  if (tables_.beforeSkip && tables_.beforeSkip(*this)) return;
  Leave();
}

// Chooses the way out from the stage's row. A row with a battle scene loads it asynchronously
// through ShowLoading and returns before the progress updates below; other rows record progress
// and switch directly. leaving_ is set only after the row is found, so an unknown stage does not
// lock the story.
void StoryController::Leave() {
  const StageRow* row = FindStage(iStage);
  if (!row || !KnowsStage(iStage)) return;
  leaving_ = true;
  if (!row->battleScene.empty()) {
    StartSequence(&StoryController::ShowLoading);
    return;
  }
  Singleton* s = S_Singleton;
  if (s) {
    s->StopMusic();
    // Raises the furthest chapter only when it equals raiseFrom. With raiseFrom 3, a player at 3
    // goes to 4, while one at 5 who replays the chapter stays at 5. Negative values in these
    // fields mean no change.
    if (row->raiseFrom >= 0 && s->GetMaxChapter() == row->raiseFrom) s->SetMaxChapter(row->raiseFrom + 1);
    if (row->ending >= 0) s->SetEnd(row->ending);
    if (row->nextStage >= 0) s->SetStage(row->nextStage);
  }
  LoadNext(std::string(row->nextScene));
}

void StoryController::LoadNext(const std::string& scene) {
  // Remembered so that HandOverFailed can tell a failed menu from another failed scene.
  leavingTo_ = scene;
  world().LoadScene(scene);
  StartSequence(&StoryController::WaitHandOver);
}

eng::Sequence StoryController::WaitHandOver() {
  // A switch that happens destroys this controller and its sequences with the old scene; one that
  // fails (a scene file missing or refused by the loader) leaves the old scene in place, and the
  // world is no longer waiting to switch.
  eng::Until settled{[this] { return !world().sceneChangePending(); }};
  co_await settled;
  HandOverFailed();
}

// Tries the menu once after another scene fails, and gives up if the menu fails too, so the
// fallback cannot loop. leaving_ stays set during the menu attempt and is cleared only when the
// story resumes.
void StoryController::HandOverFailed() {
  if (leavingTo_ == kSceneMenu) {
    // Not even the menu: the story stays on its last line, and the next tap tries the hand-over again.
    std::fprintf(stderr, "valdorra: the main menu '%s' could not be loaded either; the story stays on '%s'\n",
                 leavingTo_.c_str(), world().activeSceneName().c_str());
    leaving_ = false;
    SetShown(GO_Loading, false);
    return;
  }
  // The player is not left on a loading screen that never ends: the main menu, where the chapter list
  // starts any chapter reached. What the hand-over saved (a furthest chapter raised) stays saved.
  std::fprintf(stderr, "valdorra: the scene '%s' that follows '%s' could not be loaded; back to the main menu\n",
               leavingTo_.c_str(), world().activeSceneName().c_str());
  if (S_Singleton) S_Singleton->StopMusic();
  LoadNext(std::string(kSceneMenu));
}

eng::Sequence StoryController::ShowLoading() {
  MotionPlay(GO_Loading);
  if (S_Singleton) S_Singleton->StopMusic();
  const StageRow* row = FindStage(iStage);
  if (!row || row->battleScene.empty()) co_return;
  leaving_ = true;
  leavingTo_ = std::string(row->battleScene);
  auto load = world().LoadSceneAsync(leavingTo_);
  // The lambda keeps its own copy of the load handle for as long as the wait lasts.
  eng::Until loaded{[load] { return load->isDone; }};
  co_await loaded;
  // A load is done when it has been tried: still here, the battle could not replace the story.
  HandOverFailed();
}

void StoryController::OnClickSettings() {
  // Pausing a scene that is already loading its successor would hand the next scene a stopped clock
  // and a panel flag nobody clears.
  if (leaving_ || !GO_Setting) return;
  world().SetTimeScale(0);
  if (SC_Sounds) SC_Sounds->PlayClick();
  // Update reads this flag, which keeps a repeated back press or lost focus from opening the panel
  // again.
  if (S_Singleton) S_Singleton->SetShowOptionPopup(true);
  GO_Setting->SetActive(true);
}

void StoryController::Update() {
  if (!S_Singleton) return;
  const eng::Input& input = world().input();
  bool panelOpen = S_Singleton->GetShowOptionPopup() || S_Singleton->GetShowReview();
  // Losing the player's attention (the window's focus, the app sent to the background) pauses the
  // story the way the back key does.
  if (!panelOpen && (input.BackPressed() || input.FocusLost())) {
    OnClickSettings();
    // The keys are not examined in the frame that opens the panel, so a Space pressed together
    // with the back key does not advance the story.
    return;
  }
  if ((input.GetKeyDown(eng::Key::Space) || input.GetKeyDown(eng::Key::Enter)) && Btn_Screen && Btn_Screen->object()) {
    // A key taps the screen where nothing but the stage lies; whatever would keep that tap from the
    // screen (the cover, the log, a panel, the loading picture) keeps the key from it too.
    eng::Rect r = eng::WorldRect(*Btn_Screen->object());
    // Tests the centre of the screen button and clicks only if that button is what a tap there
    // would hit.
    if (eng::HitTest(world(), {r.cx, r.cy}).button == Btn_Screen) Btn_Screen->Click();
  }
}

}  // namespace game
