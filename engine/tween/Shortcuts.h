#pragma once
// Tween shortcuts on transforms. Each tween has the transform as its target, so
// DOKill(transform) stops it and it dies quietly with its object. Start values are read
// when the tween starts (after its delay).
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/DOTween.h"

namespace engine {

class Object;
class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the end angle (350 -> 10 turns +20)
    FastBeyond360,  // the plain difference (350 -> 10 turns -340, 0 -> 720 turns twice)
};

// World position.
TweenPtr DOMove(Transform* t, Vector3 to, float duration);
TweenPtr DOMoveX(Transform* t, float to, float duration);
TweenPtr DOMoveY(Transform* t, float to, float duration);
// Position in the parent's space.
TweenPtr DOLocalMove(Transform* t, Vector3 to, float duration);
TweenPtr DOLocalMoveX(Transform* t, float to, float duration);
TweenPtr DOLocalMoveY(Transform* t, float to, float duration);

TweenPtr DOScale(Transform* t, Vector3 to, float duration);
TweenPtr DOScale(Transform* t, float to, float duration);
TweenPtr DOScaleX(Transform* t, float to, float duration);
TweenPtr DOScaleY(Transform* t, float to, float duration);

// Euler angles in degrees (world / local).
TweenPtr DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr DOLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);

// Straight segments from the current position through every waypoint, at constant speed
// along the whole length (with a linear ease). World / local positions.
TweenPtr DOPath(Transform* t, std::vector<Vector3> waypoints, float duration);
TweenPtr DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration);

// A spring-like push towards `punch` and back, `vibrato` swings a second, each smaller;
// elasticity 0..1 is how far it swings past the start. Ends exactly where it started.
TweenPtr DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenPtr DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Random jolts fading out, `vibrato` a second; randomness 0..180 is how far (degrees)
// each jolt may turn from the opposite of the last. Draws from engine::Random, so a seed
// fixes them. Ends exactly where it started.
TweenPtr DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90);
TweenPtr DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                         float randomness = 90);
TweenPtr DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90);
TweenPtr DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                         float randomness = 90);
TweenPtr DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90);
TweenPtr DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90);

// Kills the tweens bound to the object; returns how many.
int DOKill(const Object* target, bool complete = false);

namespace detail {
// A tween handle for a refused request (null object): already killed, logged once.
TweenPtr RefusedTween(const char* what);
}  // namespace detail

}  // namespace engine
