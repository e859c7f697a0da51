// The process the kill sweep (kill_sweep.py) kills: it loads the stored settings, checks that they
// are one whole generation, and saves the next one.
//
//   prefs_kill_driver DIR load   prints "loaded G" (0 when nothing is stored)
//   prefs_kill_driver DIR save   prints "loaded G", then "saving", saves G + 1, prints "saved G+1"
//
// Exit codes: 0 done, 3 the stored values mix generations, 4 the save failed, 2 usage.
// The lines are written with write(2) directly, so the sweep can find the start of the save in a
// system-call trace and knows what loaded even when the process is killed right after.
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/prefs.h"

namespace {

void Say(const std::string& line) {
  std::string s = line + "\n";
  ssize_t n = ::write(1, s.data(), s.size());
  (void)n;
}

// Every key of generation g, each changing with it, so a mix of two generations shows.
void Fill(eng::Prefs& p, int g) {
  p.SetInt("Generation", g);
  p.SetInt("MaxChapter", g % 18);
  p.SetFloat("SoundVolume", static_cast<float>(g % 100) / 100.0f);
  p.SetBool("Odd", g % 2 == 1);
}

bool Whole(const eng::Prefs& p, int g) {
  if (g == 0) return p.values().empty();
  return p.GetInt("MaxChapter", -1) == g % 18 &&
         p.GetFloat("SoundVolume", -1) == static_cast<float>(g % 100) / 100.0f &&
         p.GetBool("Odd", g % 2 == 0) == (g % 2 == 1) && p.values().size() == 4;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "load") != 0 && std::strcmp(argv[2], "save") != 0)) {
    Say("usage: prefs_kill_driver DIR load|save");
    return 2;
  }
  eng::Prefs p(argv[1]);
  int g = p.GetInt("Generation", 0);
  Say("loaded " + std::to_string(g));
  if (!Whole(p, g)) {
    Say("mixed generations");
    return 3;
  }
  if (std::strcmp(argv[2], "load") == 0) return 0;
  Fill(p, g + 1);
  Say("saving");
  if (!p.Save()) return 4;
  Say("saved " + std::to_string(g + 1));
  return 0;
}
