/*
 * Builds tweens for scene objects by wrapping a getter and a setter around one property and
 * handing both to the base class, with the object as owner. The wrappers hold the plain object
 * pointer, so they depend on the world ending an object's tweens when it is destroyed.
 */
#include "scene/object_tweens.h"

#include "scene/object.h"

namespace eng {

namespace {
bool Gone(const Object* o) { return !o || o->isDestroyed(); }
}  // namespace

TweenRef ObjectTweens::LocalMove(Object* o, Vec3 to, float duration) {
  if (Gone(o)) return {};
  return Vector(
      o, [o] { return o->localPosition(); }, [o](Vec3 p) { o->SetLocalPosition(p); }, to, duration);
}

TweenRef ObjectTweens::LocalMoveX(Object* o, float x, float duration) {
  if (Gone(o)) return {};
  // Only x is driven: y and z stay free for whatever else moves the object meanwhile.
  return Tweens::Float(
      o, [o] { return o->localPosition().x; },
      [o](float v) {
        // The position is read afresh on each step, so changes made to y and z between steps
        // survive.
        Vec3 p = o->localPosition();
        p.x = v;
        o->SetLocalPosition(p);
      },
      x, duration);
}

TweenRef ObjectTweens::Scale(Object* o, Vec3 to, float duration) {
  if (Gone(o)) return {};
  return Vector(
      o, [o] { return o->localScale(); }, [o](Vec3 s) { o->SetLocalScale(s); }, to, duration);
}

TweenRef ObjectTweens::Float(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                             float duration) {
  // Gone() does not fit here, because a null owner is allowed. Whatever get and set capture must
  // then outlive the tween by other means.
  if (owner && owner->isDestroyed()) return {};
  return Tweens::Float(owner, std::move(get), std::move(set), to, duration);
}

TweenRef ObjectTweens::Shake(Object* o, float duration, float strength, int vibrato, float randomness, bool snapping,
                             bool fadeOut) {
  if (Gone(o)) return {};
  // The shake drives the whole local position, so it competes with a LocalMove running on the same
  // object.
  return Tweens::Shake(
      o, [o] { return o->localPosition(); }, [o](Vec3 p) { o->SetLocalPosition(p); }, duration, strength, vibrato,
      randomness, snapping, fadeOut);
}

}  // namespace eng
