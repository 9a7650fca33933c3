#pragma once
// Scene-side holder of the road scene's car spawner.

#include "engine/content/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameRoot : public engine::Component {
public:
    static void Reflect(auto& t) { t.Field("m_carSpawner", &GameRoot::m_carSpawner); }

    engine::GameObject* GetCarSpawner() const { return m_carSpawner.Get(); }

    engine::Ref<engine::GameObject> m_carSpawner; // the object carrying the CarSpawner
};
