/*
 * Gives the toolkit's enums their text names and puts its types into the registries. The first
 * half specialises engine::EnumNames for four enums; the second registers each type under a fixed
 * string. The specialisations stand above the registrations because C++ wants an explicit
 * specialisation declared before the first use that would instantiate the template.
 */
#include "framework/gameplay/GameplayToolkitRegistration.h"

#include "engine/content/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/gameplay/Components/CameraAutoFit.h"
#include "framework/gameplay/Components/EventPropagator.h"
#include "framework/gameplay/Components/ExecuteOnTrigger.h"
#include "framework/gameplay/Components/ExecuteOnTrigger2D.h"
#include "framework/gameplay/Components/KillMePlease.h"
#include "framework/gameplay/Components/SimplePaletteManager.h"
#include "framework/gameplay/Components/TextWriter.h"
#include "framework/gameplay/Controls/OffsetControl.h"
#include "framework/gameplay/Controls/VirtualJoystick.h"
#include "framework/gameplay/Deprecated/Chunk.h"
#include "framework/gameplay/Deprecated/ScenarioManager.h"
#include "framework/gameplay/Pattern/Pattern.h"
#include "framework/gameplay/Pattern/PatternDrawer.h"
#include "framework/gameplay/Pattern/PatternMovement.h"
#include "framework/gameplay/Spline/Spline.h"
#include "framework/gameplay/Spline/SplineDrawer.h"
#include "framework/gameplay/Spline/SplinePlacer.h"

namespace engine {

// Each row ties a text to an enumerator, not to a number, so renumbering the enum leaves the names
// valid. A mode added to the enum has no name until it gets a row here.
template <> struct EnumNames<ZBGameplay::Spline::BezierControlPointMode> {
    static std::vector<std::pair<const char*, ZBGameplay::Spline::BezierControlPointMode>> Get() {
        using M = ZBGameplay::Spline::BezierControlPointMode;
        return {{"Free", M::Free}, {"Aligned", M::Aligned}, {"Mirrored", M::Mirrored}};
    }
};
// The texts match the enumerators letter for letter, capitals included.
template <> struct EnumNames<ZBGameplay::PatternMovement::TYPE> {
    static std::vector<std::pair<const char*, ZBGameplay::PatternMovement::TYPE>> Get() {
        using T = ZBGameplay::PatternMovement::TYPE;
        return {{"DELAY", T::DELAY},
                {"ROTATION", T::ROTATION},
                {"SCALE", T::SCALE},
                {"POSITION", T::POSITION},
                {"SPLINE", T::SPLINE}};
    }
};
// PatternMovement and SplinePlacer each declare a DirectionVector of their own. They are distinct
// types to the compiler, so each needs its own specialisation even though the six names are the
// same.
template <> struct EnumNames<ZBGameplay::PatternMovement::DirectionVector> {
    static std::vector<std::pair<const char*, ZBGameplay::PatternMovement::DirectionVector>> Get() {
        using D = ZBGameplay::PatternMovement::DirectionVector;
        return {{"UP", D::UP},     {"DOWN", D::DOWN},  {"FORWARD", D::FORWARD}, {"BACKWARD", D::BACKWARD},
                {"LEFT", D::LEFT}, {"RIGHT", D::RIGHT}};
    }
};
// Repeats the names of the table above for the placer's enum; a direction added to both enums
// needs a row in both tables.
template <> struct EnumNames<ZBGameplay::SplinePlacer::DirectionVector> {
    static std::vector<std::pair<const char*, ZBGameplay::SplinePlacer::DirectionVector>> Get() {
        using D = ZBGameplay::SplinePlacer::DirectionVector;
        return {{"UP", D::UP},     {"DOWN", D::DOWN},  {"FORWARD", D::FORWARD}, {"BACKWARD", D::BACKWARD},
                {"LEFT", D::LEFT}, {"RIGHT", D::RIGHT}};
    }
};

} // namespace engine

namespace ZBGameplay {

void RegisterGameplayToolkitTypes() {
    engine::RegisterComponent<Spline>("ZBGameplay::Spline");
    engine::RegisterComponent<SplineDrawer>("ZBGameplay::SplineDrawer");
    engine::RegisterComponent<SplinePlacer>("ZBGameplay::SplinePlacer");
    engine::RegisterComponent<PatternMovement>("ZBGameplay::PatternMovement");
    engine::RegisterComponent<Pattern>("ZBGameplay::Pattern");
    engine::RegisterComponent<PatternDrawer>("ZBGameplay::PatternDrawer");
    engine::RegisterComponent<OffsetControl>("ZBGameplay::OffsetControl");
    engine::RegisterComponent<VirtualJoystick>("ZBGameplay::VirtualJoystick");
    engine::RegisterComponent<TextWriter>("ZBGameplay::TextWriter");
    engine::RegisterComponent<KillMePlease>("ZBGameplay::KillMePlease");
    engine::RegisterComponent<ExecuteOnTrigger>("ZBGameplay::ExecuteOnTrigger");
    engine::RegisterComponent<ExecuteOnTrigger2D>("ZBGameplay::ExecuteOnTrigger2D");
    // Registered without a namespace prefix, so a lookup by name has to use the bare word.
    engine::RegisterComponent<EventPropagator>("EventPropagator");
    engine::RegisterComponent<CameraAutoFit>("ZBGameplay::CameraAutoFit");
    engine::RegisterComponent<SimplePaletteManager>("ZBGameplay::SimplePaletteManager");
    // This one is a data record, not a component, and therefore goes through RegisterRecord.
    engine::RegisterRecord<SimplePaletteScriptable>("ZBGameplay::SimplePaletteScriptable");
    // The deprecated types keep their own namespace in the name and stay registered so that old
    // content which still places them can be loaded.
    engine::RegisterComponent<ZBGameplayDeprecated::Chunk>("ZBGameplayDeprecated::Chunk");
    engine::RegisterComponent<ZBGameplayDeprecated::ScenarioManager>("ZBGameplayDeprecated::ScenarioManager");
}

} // namespace ZBGameplay
