#pragma once
// Keeps an interface element over an object of the 3-D world: each frame the element's local position
// becomes the canvas position of the target's viewport point, plus an offset in canvas units. The
// element should sit in a full-canvas parent anchored at its centre.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class UIFollowWorldSpaceObject : public engine::Component {
public:
    static void Reflect(auto& t) {
        t.Field("m_followTarget", &UIFollowWorldSpaceObject::m_followTarget)
            .Field("m_canvas", &UIFollowWorldSpaceObject::m_canvas)
            .Field("m_follow", &UIFollowWorldSpaceObject::m_follow)
            .Field("m_offset", &UIFollowWorldSpaceObject::m_offset);
    }

    // Without a canvas of its own it uses the screen manager's root canvas.
    void Start() override;
    void Update() override;

    void SetCanvas(engine::Canvas* canvas) { m_canvas = canvas; }
    void SetTarget(engine::GameObject* target) { m_followTarget = target; }
    void SetPosition();

    engine::Ref<engine::GameObject> m_followTarget;
    engine::Ref<engine::Canvas> m_canvas;
    bool m_follow = true;
    glm::vec2 m_offset{0.0f};
};
