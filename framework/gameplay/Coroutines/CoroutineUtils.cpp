/*
 * Builds routines that wait or blend a value over time and then call back. Most blends are plain
 * functions that wrap their target and end values in two closures and hand them to Blend, which
 * owns the frame loop: one closure applies a ratio each frame, the other runs once at the end.
 * Rotate has its own loop because it is driven by speed instead of duration. Scene objects are
 * captured as Refs and other values as copies, since the caller's arguments may be gone by the
 * time a later frame runs.
 */
#include "framework/gameplay/Coroutines/CoroutineUtils.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace ZBGameplay {
namespace {

glm::vec4 ToVec(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}
engine::Color ToColor(const glm::vec4& v) {
    return {v.r, v.g, v.b, v.a};
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t, bool clamp) {
    return clamp ? engine::Color::Lerp(a, b, t) : engine::Color::LerpUnclamped(a, b, t);
}

glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float t, bool clamp) {
    return glm::mix(a, b, clamp ? std::clamp(t, 0.0f, 1.0f) : t);
}

// Objects are held by Ref across the waits; operator* throws once they are gone.
template <class T> engine::Ref<T> Hold(T& target) {
    return engine::Ref<T>(&target);
}

} // namespace

// Calls apply once per frame with the curved ratio, then end one frame after the last apply. With
// duration 1 and frames of 0.4 s, elapsed runs 0.4, 0.8, 1.2, so apply gets 0.4, 0.8 and then 1
// clamped or 1.2 unclamped. The ratio 0 is not applied unless a frame takes no time.
engine::Routine CoroutineUtils::Blend(float duration, Curve curve, bool clamp, std::function<void(float)> apply,
                                      Action end) {
    float elapsed = 0.0f;
    // Without a duration there is nothing to blend: straight to the end step.
    while (duration > 0.0f && !(elapsed > duration)) {
        elapsed += engine::Time::deltaTime();
        float ratio = elapsed / duration;
        // This clamp bounds what the curve is asked for, not what it answers; the apply closures
        // clamp again where they need to.
        if (clamp) {
            ratio = std::clamp(ratio, 0.0f, 1.0f);
        }
        // No curve means a linear blend.
        if (curve) {
            ratio = curve->Evaluate(ratio);
        }
        apply(ratio);
        co_await engine::NextFrame{};
    }
    // With a zero or negative duration this is reached without waiting a frame and without a
    // single apply.
    if (end) {
        end();
    }
}

engine::Routine CoroutineUtils::Delay(float delayInSeconds, Action finishedCallback) {
    co_await engine::WaitForSeconds{delayInSeconds};
    // Called without a test, unlike the optional callbacks of the blends, so the caller must
    // supply one; the other wait routines here do the same.
    finishedCallback();
}

engine::Routine CoroutineUtils::DelayRealTime(float delayInSeconds, Action finishedCallback) {
    co_await engine::WaitForSecondsRealtime{delayInSeconds};
    finishedCallback();
}

engine::Routine CoroutineUtils::WaitFrames(int32_t frames, Action finishedCallback) {
    // A count of zero or less skips the loop and calls back without waiting.
    for (int32_t count = 0; count < frames; ++count) {
        co_await engine::NextFrame{};
    }
    finishedCallback();
}

engine::Routine CoroutineUtils::WaitForEndOfFrame(Action finishedCallback) {
    co_await engine::WaitForEndOfFrame{};
    finishedCallback();
}

namespace {

// MoveTo and MoveToLocal: the same blend, on the world or the local position.
engine::Routine MoveBetween(engine::Transform& transform, glm::vec3 origin, glm::vec3 target, float duration,
                            CoroutineUtils::Curve curve, CoroutineUtils::Action finishedCallback, bool clamp,
                            bool local) {
    // The closures keep this Ref and not the transform reference, because they run in later frames
    // when the object may have been destroyed.
    const auto object = Hold(transform.gameObject());
    auto place = [object, local](const glm::vec3& p) {
        if (local) {
            object->transform().SetLocalPosition(p);
        } else {
            object->transform().SetPosition(p);
        }
    };
    return CoroutineUtils::Blend(
        duration, curve, clamp, [place, origin, target, clamp](float r) { place(Mix(origin, target, r, clamp)); },
        [place, target, finishedCallback] {
            // Writes the exact target, since a curve or an unclamped last ratio can leave the
            // object short of it or past it. It also makes a move without duration jump straight
            // there.
            place(target);
            if (finishedCallback) {
                finishedCallback();
            }
        });
}

} // namespace

engine::Routine CoroutineUtils::MoveTo(engine::Transform& transform, glm::vec3 origin, glm::vec3 target, float duration,
                                       Curve curve, Action finishedCallback, bool clamp) {
    // The blend starts from origin, not from where the object stands, so an object elsewhere jumps
    // on the first frame.
    return MoveBetween(transform, origin, target, duration, curve, std::move(finishedCallback), clamp, false);
}

engine::Routine CoroutineUtils::MoveToLocal(engine::Transform& transform, glm::vec3 origin, glm::vec3 target,
                                            float duration, Curve curve, Action finishedCallback, bool clamp) {
    return MoveBetween(transform, origin, target, duration, curve, std::move(finishedCallback), clamp, true);
}

engine::Routine CoroutineUtils::ScaleTo(engine::Transform& transform, glm::vec3 startScale, glm::vec3 endScale,
                                        float duration, Curve curve, Action finishedCallback, bool clamp) {
    const auto object = Hold(transform.gameObject());
    return Blend(
        duration, curve, clamp,
        [object, startScale, endScale, clamp](float r) {
            object->transform().SetLocalScale(Mix(startScale, endScale, r, clamp));
        },
        [object, endScale, finishedCallback] {
            // The same exact finish as in MoveBetween, and it comes before the callback so that
            // the callback sees the final scale.
            object->transform().SetLocalScale(endScale);
            if (finishedCallback) {
                finishedCallback();
            }
        });
}

// rotationSpeed is the share of the turn made per second: 0.5 takes two seconds, whatever the
// angle. It must be positive, or t never reaches 1 and the routine does not end.
engine::Routine CoroutineUtils::Rotate(engine::Transform& transform, glm::vec3 targetRot, float rotationSpeed,
                                       Curve curve, Action finishedCallback) {
    const auto object = Hold(transform.gameObject());
    // The transform reference is used only before the first wait; later steps go through object.
    const glm::quat start = transform.rotation();
    const glm::quat target = engine::Euler(targetRot);
    float t = 0.0f;
    // Unlike Blend, this shows the curve's value at 0 before any time has passed.
    object->transform().SetRotation(engine::SlerpUnclamped(start, target, curve ? curve->Evaluate(t) : t));
    co_await engine::NextFrame{};
    for (;;) {
        t += engine::Time::deltaTime() * rotationSpeed;
        if (t >= 1.0f) {
            // The finish ignores the curve and lands on target exactly, even if the curve does not
            // end at 1.
            object->transform().SetRotation(target);
            if (finishedCallback) {
                finishedCallback();
            }
            co_return;
        }
        // The unclamped slerp lets a curve value above 1 swing past target and come back.
        object->transform().SetRotation(engine::SlerpUnclamped(start, target, curve ? curve->Evaluate(t) : t));
        co_await engine::NextFrame{};
    }
}

engine::Routine CoroutineUtils::RotateOverTime(engine::Transform& transform, glm::vec3 targetRot, float duration,
                                               Curve curve, Action finishedCallback, bool clamp) {
    const auto object = Hold(transform.gameObject());
    const glm::quat start = transform.rotation();
    const glm::quat target = engine::Euler(targetRot);
    // Kept between frames and written again at the end; a routine that never blended ends at no rotation.
    auto last = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);
    // The two closures are separate objects, so the shared pointer is what carries the rotation
    // from one to the other. The end repeats the last blended rotation and not target: a curve
    // that ends at 0.5 leaves the object about halfway.
    return Blend(
        duration, curve, clamp,
        [object, start, target, clamp, last](float r) {
            *last = clamp ? engine::Lerp(start, target, r) : engine::LerpUnclamped(start, target, r);
            object->transform().SetRotation(*last);
        },
        [object, last, finishedCallback] {
            object->transform().SetRotation(*last);
            if (finishedCallback) {
                finishedCallback();
            }
        });
}

engine::Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                          std::function<void(float)> valueChangedCallback,
                                          std::function<void(float)> finishedCallback, Curve curve, bool clamp) {
    return Blend(
        duration, curve, clamp,
        [=](float r) {
            // From 10 to 20, a ratio of 1.2 gives 20 clamped and 22 unclamped.
            const float t = clamp ? std::clamp(r, 0.0f, 1.0f) : r;
            valueChangedCallback(startValue + (endValue - startValue) * t);
        },
        [=] {
            if (finishedCallback) {
                // The exact end value goes only to finishedCallback. valueChangedCallback is not
                // called again here, and with no duration it is not called at all.
                finishedCallback(endValue);
            }
        });
}

engine::Routine CoroutineUtils::LerpVector(glm::vec3 startValue, glm::vec3 endValue, float duration,
                                           std::function<void(glm::vec3)> valueChangedCallback, Curve curve,
                                           std::function<void(glm::vec3)> finishedCallback, bool clamp) {
    // valueChangedCallback is called untested every frame and must be set; curve and
    // finishedCallback may be empty.
    return Blend(
        duration, curve, clamp, [=](float r) { valueChangedCallback(Mix(startValue, endValue, r, clamp)); },
        [=] {
            if (finishedCallback) {
                finishedCallback(endValue);
            }
        });
}

engine::Routine CoroutineUtils::LerpColour(engine::Color startColour, engine::Color endColour, float duration,
                                           std::function<void(engine::Color)> valueChangedCallback, Curve curve,
                                           std::function<void(engine::Color)> finishedCallback, bool clamp) {
    // Works as LerpVector does, with all four channels blended, alpha included.
    return Blend(
        duration, curve, clamp, [=](float r) { valueChangedCallback(Mix(startColour, endColour, r, clamp)); },
        [=] {
            if (finishedCallback) {
                finishedCallback(endColour);
            }
        });
}

engine::Routine CoroutineUtils::LerpImageColour(engine::Image& image, engine::Color startColour,
                                                engine::Color endColour, float duration, Curve curve,
                                                Action finishedCallback, bool clamp) {
    const auto target = Hold(image);
    // No end step writes endColour: the last frame's colour stays. Clamped and without a curve
    // that is endColour, because the last ratio is 1; without a duration the image keeps its
    // colour.
    return Blend(
        duration, curve, clamp, [=](float r) { target->SetColor(Mix(startColour, endColour, r, clamp)); },
        finishedCallback);
}

engine::Routine CoroutineUtils::LerpMaterialColour(engine::MeshRenderer& material, engine::Color startColour,
                                                   engine::Color endColour, float duration, Curve curve,
                                                   Action finishedCallback, bool clamp) {
    const auto target = Hold(material);
    // Ends like LerpImageColour, on the last blended colour. It writes the renderer's own m_color,
    // converted because that is a vec4. finishedCallback may be empty, as Blend tests it.
    return Blend(
        duration, curve, clamp, [=](float r) { target->m_color = ToVec(Mix(startColour, endColour, r, clamp)); },
        finishedCallback);
}

engine::Routine CoroutineUtils::LerpSpriteColour(engine::MeshRenderer& sprite, engine::Color startColour,
                                                 engine::Color endColour, float duration, Curve curve,
                                                 Action finishedCallback, bool clamp) {
    return LerpMaterialColour(sprite, startColour, endColour, duration, curve, std::move(finishedCallback), clamp);
}

engine::Routine CoroutineUtils::LerpRendererColour(engine::MeshRenderer& renderer, engine::Color startColour,
                                                   engine::Color endColour, float duration, Curve curve,
                                                   Action finishedCallback, bool clamp) {
    return LerpMaterialColour(renderer, startColour, endColour, duration, curve, std::move(finishedCallback), clamp);
}

engine::Routine CoroutineUtils::LerpAlpha(engine::MeshRenderer& renderer, float startAlpha, float endAlpha,
                                          float duration, Curve curve, Action finishedCallback, bool clamp) {
    // Red, green and blue are read once, when the fade is created, and written back every frame,
    // so a colour change made by other code during the fade is overwritten.
    engine::Color from = ToColor(renderer.m_color);
    engine::Color to = from;
    from.a = startAlpha;
    to.a = endAlpha;
    return LerpMaterialColour(renderer, from, to, duration, curve, std::move(finishedCallback), clamp);
}

engine::Routine CoroutineUtils::LerpAlpha(engine::Image& image, float startAlpha, float endAlpha, float duration,
                                          Curve curve, Action finishedCallback, bool clamp) {
    // As for the renderer, the image's colour is captured at the call and only alpha differs
    // between the two ends.
    engine::Color from = image.color();
    engine::Color to = from;
    from.a = startAlpha;
    to.a = endAlpha;
    return LerpImageColour(image, from, to, duration, curve, std::move(finishedCallback), clamp);
}

engine::Routine CoroutineUtils::LerpSkinnedMeshMaterial(engine::MeshRenderer& renderer, engine::Color endMat,
                                                        float duration,
                                                        std::function<void(engine::Color)> valueChangedCallback,
                                                        Curve curve,
                                                        std::function<void(engine::Color)> finishedCallback) {
    const auto target = Hold(renderer);
    // The blend starts from the colour the renderer has at the call, so no start colour is passed
    // in.
    const engine::Color start = ToColor(renderer.m_color);
    return Blend(
        duration, curve, true,
        [=](float r) {
            target->m_color = ToVec(engine::Color::Lerp(start, endMat, r));
            valueChangedCallback(start);
        },
        [=] {
            // Unlike LerpMaterialColour, this sets the end colour itself, so it is reached
            // whatever the curve's last value and even without a duration.
            target->m_color = ToVec(endMat);
            if (finishedCallback) {
                finishedCallback(endMat);
            }
        });
}

} // namespace ZBGameplay
