/*
 * Plays bursts of particles that fly on their own once thrown. Play adds them to a list with
 * random direction, speed, size and life; StepParticles moves, ages and removes them; AppendDraw
 * makes one draw command for each that is left. Only that list links the three.
 */
#include "ui/particles.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/settings_reader.h"

namespace eng {

namespace {
void ConfigureParticles(ParticleSystem& p, Settings& s) {
  // As for an Image: plain squares are asked for with "sprite": null.
  if (const auto* sprite = s.Find("sprite")) {
    if (sprite->is_null())
      p.sprite = nullptr;
    else
      s.ReadPicture("sprite", p.sprite);
  } else if (!s.isOverride()) {
    s.Error("a ParticleSystem needs \"sprite\": a picture's resource path, or null for plain squares");
  }
  s.Read("count", p.count);
  s.Read("lifetime", p.lifetime);
  // Two floats are written from this address on, so speedMin and speedMax must stay neighbours in
  // this order; the sizes below follow the same rule.
  s.ReadFloats("speed", &p.speedMin, 2, "[min, max]");
  s.ReadFloats("size", &p.sizeMin, 2, "[min, max]");
  s.Read("gravity", p.gravity);
  s.ReadColor("color", p.color);
}
}  // namespace

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
  c.Configure(&ConfigureParticles);
  VD_HANDLER(c, Play);
}

void ParticleSystem::AppendDraw(const DrawPlace& place, std::vector<DrawCommand>& out) const {
  // Particles fly in the parent's space, so a burst stays where it was played when the effect moves.
  const Object* parent = object()->parent();
  Vec3 pp = parent ? parent->WorldPosition() : Vec3{};
  Vec2 psc = parent ? parent->WorldScale() : Vec2{1, 1};
  for (auto& part : particles_) {
    DrawCommand d;
    d.kind = sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Quad;
    d.sprite = sprite;
    d.cx = pp.x + part.position.x * psc.x;
    d.cy = pp.y + part.position.y * psc.y;
    d.w = d.h = part.size;
    d.color = color;
    // Fades evenly to nothing: at age 0.1 of a life of 0.4, three quarters of the colour's alpha
    // remain.
    d.color.a *= 1 - part.age / part.life;
    d.clipped = place.clipped;
    d.clip = place.clip;
    out.push_back(d);
  }
}

void ParticleSystem::Play() {
  Random& rnd = world().visualRandom();
  for (int i = 0; i < count; ++i) {
    float angle = rnd.Range(0.0f, 2 * std::numbers::pi_v<float>);
    float speed = rnd.Range(speedMin, speedMax);
    Particle p;
    p.position = {object()->localPosition().x, object()->localPosition().y};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size = rnd.Range(sizeMin, sizeMax);
    // Lives vary so that a burst thins out instead of vanishing at once: a lifetime of 0.45 gives
    // 0.315 to 0.45.
    p.life = lifetime * rnd.Range(0.7f, 1.0f);
    // Added to what is still flying, so playing again does not cut the earlier burst short.
    particles_.push_back(p);
  }
}

void ParticleSystem::Step(float delta) {
  for (auto& p : particles_) {
    p.age += delta;
    p.velocity.y -= gravity * delta;
    p.position.x += p.velocity.x * delta;
    p.position.y += p.velocity.y * delta;
  }
  // Must follow the ageing above: a particle kept past its life would be drawn with a negative
  // alpha.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void StepParticles(World& world) {
  for (ParticleSystem* p : world.EnabledOfType<ParticleSystem>()) p->Step(world.clock().deltaTime);
}

void RegisterParticleClasses(Registry& r) { r.Register<ParticleSystem>("ParticleSystem"); }

}  // namespace eng
