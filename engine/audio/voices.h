// Which play owns each mixer slot: one slot per effect channel, and one for the music stream. Every
// play gets a voice id never handed out before, so an id kept from an earlier play cannot stop, query
// or change the volume of a channel that another play has taken since; it is simply stale.
//
// Both backends keep their voices here: SDL_mixer chooses the channel of an effect (the first one not
// playing) and the table records who owns it; the silent backend makes the same choice itself, so a
// headless run runs out of channels, and loses stale voices, exactly where a phone would.
#pragma once

#include <climits>
#include <vector>

namespace eng {

// Channels the mixer is opened with; the silent backend models as many.
constexpr int kMixerChannels = 48;

class VoiceSlots {
 public:
  explicit VoiceSlots(int slots) : owner_(slots > 0 ? slots : 0, 0) {}
  int size() const { return static_cast<int>(owner_.size()); }

  // A new voice for a play that went to `slot`; the slot's earlier voice is stale from now on.
  // 0 for a slot out of range.
  int Assign(int slot) {
    if (slot < 0 || slot >= size()) return 0;
    // Ids grow; after two thousand million plays they start again at 1, far past any kept id.
    next_ = next_ == INT_MAX ? 1 : next_ + 1;
    owner_[slot] = next_;
    return next_;
  }
  // The slot the voice still owns, or -1 when it is stale, ended or was never given.
  int SlotOf(int voice) const {
    if (voice <= 0) return -1;
    for (int s = 0; s < size(); ++s)
      if (owner_[s] == voice) return s;
    return -1;
  }
  // The voice on the slot now, or 0.
  int VoiceOn(int slot) const { return slot >= 0 && slot < size() ? owner_[slot] : 0; }
  // The slot's play ended or was stopped: its voice goes stale.
  void Release(int slot) {
    if (slot >= 0 && slot < size()) owner_[slot] = 0;
  }
  // The first slot below `end` that no voice owns, or -1 when all are taken.
  int FirstFree(int end) const {
    for (int s = 0; s < end && s < size(); ++s)
      if (owner_[s] == 0) return s;
    return -1;
  }

 private:
  std::vector<int> owner_;  // voice id per slot, 0 for none
  int next_ = 0;
};

}  // namespace eng
