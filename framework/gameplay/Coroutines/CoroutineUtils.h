#pragma once
// Timed routines for the engine's routine runner: start one with StartRoutine on the component that owns
// it (it stops with that object, and then no callback runs). Each duration-based routine, every frame:
// when the elapsed time is past the duration, the end step; otherwise elapsed += the frame's game time,
// ratio = elapsed / duration (clamped to 0..1 when `clamp`), shaped by the curve when given, and the
// blend applied. So the first value is at ratio dt / duration, and the end step comes one frame after
// the elapsed time first passes the duration; a duration of 0 or less ends on the first resume.
// Targets are held by weak reference: a target destroyed mid-way stops its routine with an error.
// Our renderers carry one colour, which is their material: the sprite, material and renderer forms act
// on a MeshRenderer's colour, and a "material" value is an engine::Color.

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "framework/gameplay/EasingCurve.h"

namespace engine {
class Image;
class MeshRenderer;
class Transform;
} // namespace engine

namespace ZBGameplay {

struct CoroutineUtils {
    using Action = std::function<void()>;
    using Curve = std::optional<EasingCurve>;

    // Waits (the callbacks are required).
    static engine::Routine Delay(float delayInSeconds, Action finishedCallback);
    static engine::Routine DelayRealTime(float delayInSeconds, Action finishedCallback);
    static engine::Routine WaitFrames(int32_t frames, Action finishedCallback);
    static engine::Routine WaitForEndOfFrame(Action finishedCallback);

    // Transforms.
    static engine::Routine MoveTo(engine::Transform& transform, glm::vec3 origin, glm::vec3 target, float duration,
                                  Curve curve = {}, Action finishedCallback = {}, bool clamp = true);
    static engine::Routine MoveToLocal(engine::Transform& transform, glm::vec3 origin, glm::vec3 target, float duration,
                                       Curve curve = {}, Action finishedCallback = {}, bool clamp = true);
    static engine::Routine ScaleTo(engine::Transform& transform, glm::vec3 startScale, glm::vec3 endScale,
                                   float duration, Curve curve = {}, Action finishedCallback = {}, bool clamp = true);
    // Spherical blend from the rotation at the first resume to `targetRot` (Euler degrees); t grows by
    // dt × rotationSpeed, so the turn takes 1 / rotationSpeed seconds.
    static engine::Routine Rotate(engine::Transform& transform, glm::vec3 targetRot, float rotationSpeed,
                                  Curve curve = {}, Action finishedCallback = {});
    static engine::Routine RotateOverTime(engine::Transform& transform, glm::vec3 targetRot, float duration,
                                          Curve curve = {}, Action finishedCallback = {}, bool clamp = true);

    // Values (valueChangedCallback is required).
    static engine::Routine LerpFloat(float startValue, float endValue, float duration,
                                     std::function<void(float)> valueChangedCallback,
                                     std::function<void(float)> finishedCallback = {}, Curve curve = {},
                                     bool clamp = true);
    static engine::Routine LerpVector(glm::vec3 startValue, glm::vec3 endValue, float duration,
                                      std::function<void(glm::vec3)> valueChangedCallback, Curve curve = {},
                                      std::function<void(glm::vec3)> finishedCallback = {}, bool clamp = true);
    static engine::Routine LerpColour(engine::Color startColour, engine::Color endColour, float duration,
                                      std::function<void(engine::Color)> valueChangedCallback, Curve curve = {},
                                      std::function<void(engine::Color)> finishedCallback = {}, bool clamp = true);

    // Colours of things (the colour stays at the last blend; the callback runs at the end).
    static engine::Routine LerpImageColour(engine::Image& image, engine::Color startColour, engine::Color endColour,
                                           float duration, Curve curve = {}, Action finishedCallback = {},
                                           bool clamp = true);
    static engine::Routine LerpSpriteColour(engine::MeshRenderer& sprite, engine::Color startColour,
                                            engine::Color endColour, float duration, Curve curve = {},
                                            Action finishedCallback = {}, bool clamp = true);
    static engine::Routine LerpMaterialColour(engine::MeshRenderer& material, engine::Color startColour,
                                              engine::Color endColour, float duration, Curve curve = {},
                                              Action finishedCallback = {}, bool clamp = true);
    static engine::Routine LerpRendererColour(engine::MeshRenderer& renderer, engine::Color startColour,
                                              engine::Color endColour, float duration, Curve curve = {},
                                              Action finishedCallback = {}, bool clamp = true);
    // The target's own colour with the alpha going from startAlpha to endAlpha.
    static engine::Routine LerpAlpha(engine::MeshRenderer& renderer, float startAlpha, float endAlpha, float duration,
                                     Curve curve = {}, Action finishedCallback = {}, bool clamp = true);
    static engine::Routine LerpAlpha(engine::Image& image, float startAlpha, float endAlpha, float duration,
                                     Curve curve = {}, Action finishedCallback = {}, bool clamp = true);
    // The renderer's colour ("material") blended from its colour at the start to `endMat`, always
    // clamped; valueChangedCallback gets the starting colour each frame, finishedCallback `endMat`.
    static engine::Routine LerpSkinnedMeshMaterial(engine::MeshRenderer& renderer, engine::Color endMat, float duration,
                                                   std::function<void(engine::Color)> valueChangedCallback,
                                                   Curve curve = {},
                                                   std::function<void(engine::Color)> finishedCallback = {});

    // The shared timing of the duration-based members: `apply(ratio)` per frame, then `end()`.
    static engine::Routine Blend(float duration, Curve curve, bool clamp, std::function<void(float)> apply, Action end);
};

} // namespace ZBGameplay
