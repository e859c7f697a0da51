// The game clock: scaled and real time since start and the durations of the current frame. The world
// advances it once at the start of every frame; waits and tweens read it.
#pragma once

namespace eng {

struct Clock {
  float timeScale = 1;
  float deltaTime = 0;          // scaled duration of the current frame, in seconds
  float unscaledDeltaTime = 0;  // real duration of the current frame
  double time = 0;              // scaled time since start
  double unscaledTime = 0;
  long frameCount = 0;
};

}  // namespace eng
