// A particle effect: a short burst of sprites flying out from where the effect is placed, fading as
// they go (guard sparks, uppercut sparks, the finishing blows).
#pragma once

#include <vector>

#include "core/math.h"
#include "platform/sprite.h"
#include "scene/graphic.h"
#include "scene/registry.h"

namespace eng {

class ParticleSystem : public Graphic {
 public:
  static void Describe(ClassBuilder<ParticleSystem>& c);

  struct Particle {
    Vec2 position;  // canvas units, relative to the effect's parent
    Vec2 velocity;
    float size = 0;
    float age = 0;
    float life = 1;
  };

  const Sprite* sprite = nullptr;
  int count = 12;
  float lifetime = 0.45f;
  float speedMin = 150, speedMax = 450;
  float sizeMin = 16, sizeMax = 36;
  float gravity = 0;
  Color color{1, 0.95f, 0.6f, 1};

  // Starts a new burst at the object's current position.
  void Play();
  void Step(float delta);
  bool isAlive() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  void AppendDraw(const DrawPlace& place, std::vector<DrawCommand>& out) const override;
  Color* colorTarget() override { return &color; }

 private:
  std::vector<Particle> particles_;
};

void RegisterParticleClasses(Registry& r);
void StepParticles(World& world);

}  // namespace eng
