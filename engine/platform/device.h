// Device services: the system language, the screen size and its safe area, vibration, opening an
// address, quitting and the share sheet. The back key and touches come through Input (platform/input.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// The share sheet. On a phone it is the system's sheet; on the desktop the text goes to the clipboard
// with a short notice; automation records what would have been shared.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Share(const std::string& subject, const std::string& text) = 0;
};

// The bands along the screen's edges that a notch, rounded corners or the system's bars may hide, in
// pixels of the screen. Buttons and texts stay inside what is left; backgrounds may still reach under.
struct SafeAreaInsets {
  int top = 0, bottom = 0, left = 0, right = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

struct ShareRecord {
  std::string subject;
  std::string text;
};

class Device {
 public:
  Device();
  ~Device();

  // The system language by name ("Korean", "Japanese", "English", "French", …), as the game's
  // language rule compares it.
  const std::string& systemLanguage() const { return language_; }
  void SetSystemLanguage(std::string name) { language_ = std::move(name); }
  // Reads the language from the user's locale (SDL's preferred locales, then LANG).
  void DetectLanguage();

  // The screen in pixels: the whole drawing target, window or offscreen.
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  void SetScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
  }
  // What the system says may be hidden (headless: `--safe-area`; Android: the display cut-out, once
  // the platform layer reads it); none by default.
  const SafeAreaInsets& safeArea() const { return safeArea_; }
  void SetSafeArea(const SafeAreaInsets& insets) { safeArea_ = insets; }

  // One short vibration, where the device can.
  void Vibrate();
  int vibrationCount() const { return vibrations_; }
  void SetHaptics(bool available) { hapticsWanted_ = available; }

  // Opens a web page or store address. Only the game's own addresses reach this.
  void OpenUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return urls_; }
  void SetOpenUrls(bool really) { reallyOpen_ = really; }

  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  // A process started again has not been asked to quit (automation's `restart`).
  void ClearQuitRequest() { quit_ = false; }

  void Share(const std::string& subject, const std::string& text);
  const std::vector<ShareRecord>& shares() const { return shares_; }
  void SetShareSheet(std::unique_ptr<ShareSheet> sheet) { sheet_ = std::move(sheet); }

 private:
  std::string language_ = "English";
  int screenW_ = 720, screenH_ = 1280;
  SafeAreaInsets safeArea_;
  int vibrations_ = 0;
  bool hapticsWanted_ = false;
  void* haptic_ = nullptr;
  bool reallyOpen_ = false;
  std::vector<std::string> urls_;
  bool quit_ = false;
  std::vector<ShareRecord> shares_;
  std::unique_ptr<ShareSheet> sheet_;
};

// Maps a locale language code ("ko", "ja_JP", "fr") to the language name the game compares.
std::string LanguageNameFromCode(const std::string& code);

}  // namespace eng
