/*
 * Runs the haptics manager inside a small engine world and reads back the pulses that the desktop
 * back end recorded. The fixture boots a save store, the hub and a manager object, and the tests
 * trigger pulses through the static Zorbel calls, the hub or the manager itself. Pulses carry
 * their frame and time, so stepping the world by fixed amounts makes the spacing of a burst
 * checkable. Prefs, input, the selection source and the time scale live outside the fixture's
 * objects and have to be put back by hand.
 */
#include "framework/core/Haptics/HapticsManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "framework/core/Haptics/HapticsDesktop.h"
#include "framework/core/Haptics/HapticsRegistration.h"
#include "framework/core/Haptics/HapticsSelection.h"
#include "framework/core/SaveData/ProjectSaveDataInterface.h"
#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/core/Umbrella.h"
#include "framework/core/Zorbel.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestComponents.h"

using ZBCore::Zorbel;
using ZBHaptics::Haptics::HapticPulse;
using ZBHaptics::Haptics::HapticsDesktop;
using ZBHaptics::Haptics::HapticsManager;
using ZBHaptics::Haptics::HapticsSelection;
using ZBHaptics::Haptics::HapticType;

namespace {

// A back end of a device that cannot pulse; counts what reaches it anyway.
class NoMotor : public ZBHaptics::Haptics::HapticsBase {
public:
    explicit NoMotor(int& triggers) : m_triggers(triggers) {}
    bool IsSupported() override { return false; }
    void Trigger(HapticType) override { ++m_triggers; }

private:
    // The count lives in the test, because the manager takes the back end over as a unique_ptr.
    // The counter must outlive the back end that refers to it.
    int& m_triggers;
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_common::RegisterTestComponents();
        ZBHaptics::Haptics::RegisterHapticsTypes();
        // Prefs are emptied before the first boot so that a switch saved by an earlier test cannot
        // decide this one. Boot itself leaves them alone, which lets a test shut down, boot again
        // and see what was saved.
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Input::Reset();
        Boot();
    }

    void TearDown() override {
        Shutdown();
        // Sources set by the tests capture locals, raw objects or the fixture, so none may stay
        // installed after the test.
        HapticsSelection::SetSource({});
        engine::Input::Reset();
        engine::Prefs::Close();
    }

    // Builds store, hub and manager in order of need: the world before the object, the store
    // before the manager that reads its switch. With initialise false the manager is left without
    // a back end, but the hub still gets it.
    void Boot(bool initialise = true) {
        m_world = std::make_unique<engine::World>();
        m_world->CreateScene("Test");
        m_store = std::make_unique<ZBCore::SaveData::SaveDataManager>();
        m_store->Initialise(&m_project);
        ZBCore::Umbrella::InitialiseCoreUmbrella({.saveDataManager = m_store.get()});
        engine::GameObject* object = engine::GameObject::Create("Haptics");
        m_world->DontDestroyOnLoad(object);
        m_manager = object->AddComponent<HapticsManager>();
        if (initialise) {
            m_manager->Initialise();
        }
        ZBCore::Umbrella::InitialiseHapticsUmbrella(m_manager.Get());
    }

    // Takes things down from the outside in: first the hub, which was given raw pointers to both
    // store and manager, then the world with the manager in it, then the store. Plain member
    // destruction would drop m_store before m_world.
    void Shutdown() {
        ZBCore::Umbrella::Shutdown();
        m_world.reset();
        m_store.reset();
    }

    // Steps without Input::BeginFrame, so no new input arrives during these frames.
    void Frames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            m_world->Step(dt);
        }
    }

    // A frame in which the primary pointer went down.
    void Press() {
        engine::Input::PointerDown({10.0f, 10.0f});
        engine::Input::BeginFrame();
        m_world->Step(1.0f / 60.0f);
        // The release gets a frame of its own, so that the next Press is a fresh press and not a
        // pointer still held down.
        engine::Input::PointerUp();
        engine::Input::BeginFrame();
        m_world->Step(1.0f / 60.0f);
    }

    // Gives an empty list when there is no back end or it is another type, since dynamic_cast
    // yields null for both.
    const std::deque<HapticPulse>& Pulses() {
        static const std::deque<HapticPulse> s_none;
        auto* desktop = dynamic_cast<HapticsDesktop*>(m_manager->Backend());
        return desktop != nullptr ? desktop->Pulses() : s_none;
    }

    testing_common::LogCapture m_log;
    ProjectSaveDataInterface m_project;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<ZBCore::SaveData::SaveDataManager> m_store;
    // Becomes null once the manager's object is destroyed, which a burst test relies on.
    engine::Ref<HapticsManager> m_manager;
};

// Empty subclasses give burst and selection tests suite names of their own while sharing the
// fixture.
class HapticsManagerBurst : public HapticsTest {};
class HapticsManagerSelection : public HapticsTest {};

} // namespace

TEST_F(HapticsTest, TriggerReachesTheDesktopBackEndAndIsLogged) {
    EXPECT_TRUE(m_manager->Supported());
    EXPECT_TRUE(ZBCore::Umbrella::Instance().Haptics()->GetSupported());
    // Three frames of 0.25 s put the pulse at frame 3 and 0.75 s. The step is exact in binary, so
    // the sum is too.
    Frames(3, 0.25f);
    Zorbel::TriggerHaptics(HapticType::HEAVY);
    m_manager->Trigger(HapticType::MEDIUM);
    ASSERT_EQ(Pulses().size(), 2u);
    EXPECT_EQ(Pulses()[0].type, HapticType::HEAVY);
    EXPECT_DOUBLE_EQ(Pulses()[0].unscaledTime, 0.75);
    EXPECT_EQ(Pulses()[0].frame, 3);
    EXPECT_EQ(Pulses()[1].type, HapticType::MEDIUM);
    EXPECT_TRUE(m_log.Has("Haptic: HEAVY"));
    EXPECT_TRUE(m_log.Has("Haptic: MEDIUM"));
    EXPECT_EQ(HapticsDesktop::TypeName(HapticType::FAIL), "FAIL");
    EXPECT_EQ(HapticsDesktop::TypeName(static_cast<HapticType>(42)), "UNKNOWN");
}

TEST_F(HapticsTest, NoPulseWithoutBackEndSupportOrSwitch) {
    // Before Initialise there is no back end.
    Shutdown();
    Boot(false);
    m_manager->Trigger(HapticType::HEAVY);
    EXPECT_FALSE(m_manager->Supported());
    EXPECT_EQ(m_manager->Backend(), nullptr);

    // A device that cannot pulse gets nothing, and the hub reports it unsupported.
    int triggers = 0;
    m_manager->Initialise(std::make_unique<NoMotor>(triggers));
    Zorbel::TriggerHaptics(HapticType::HEAVY);
    m_manager->TriggerBurst(3, 0.0f, HapticType::LIGHT, true);
    // Gives the burst later frames to run in, in case it did not end at the trigger.
    Frames(5, 0.1f);
    EXPECT_EQ(triggers, 0);
    EXPECT_FALSE(ZBCore::Umbrella::Instance().Haptics()->GetSupported());

    // Switched off: nothing, from any path.
    m_manager->Initialise();
    m_store->SetBool("haptic_enabled", ZBCore::SaveData::SubKey{}, false);
    EXPECT_FALSE(m_manager->Enabled());
    Zorbel::TriggerHaptics(HapticType::HEAVY);
    Zorbel::TriggerHapticsBurst(4, 0.1f, HapticType::MEDIUM, false);
    // An untagged object counts as a control, so Press would pulse here if the switch were on.
    HapticsSelection::SetSource([this] { return &m_manager->gameObject(); });
    Press();
    Frames(10, 0.1f);
    EXPECT_TRUE(Pulses().empty());
}

TEST_F(HapticsTest, SwitchIsSavedOnEverySetAndReadAtEveryUse) {
    ZBCore::HapticsAccess* haptics = ZBCore::Umbrella::Instance().Haptics();
    EXPECT_TRUE(haptics->GetEnabled());
    haptics->SetEnabled(false);
    // The default passed is true, so a false result has to come from the stored value.
    EXPECT_FALSE(m_store->GetBool("haptic_enabled", ZBCore::SaveData::SubKey{}, true));
    EXPECT_FALSE(haptics->GetEnabled());

    // A settings change is a checkpoint: the bucket is written at once, also when set to the same value.
    m_store->Save();
    engine::Prefs::DeleteKey(m_store->GetBucketForKey("haptic_enabled")->GetBucketKey());
    haptics->SetEnabled(false);
    EXPECT_FALSE(m_store->GetBucketForKey("haptic_enabled")->NeedsSaveToDisk());
    EXPECT_TRUE(engine::Prefs::HasKey(m_store->GetBucketForKey("haptic_enabled")->GetBucketKey()));

    // Not cached: a value written behind the manager's back is what counts.
    m_store->SetBool("haptic_enabled", ZBCore::SaveData::SubKey{}, true);
    EXPECT_TRUE(m_manager->Enabled());
    m_manager->Trigger(HapticType::LIGHT);
    EXPECT_EQ(Pulses().size(), 1u);

    m_manager->SetEnabled(false);
    m_store->DoOnApplicationQuit();
    Shutdown();
    // Boot makes a new store over the same Prefs, so the switch can be false only if it was saved.
    Boot();
    EXPECT_FALSE(m_manager->Enabled());
}

// A burst of 3 pulses at once and then waits twice. At scale 1 each 0.2 s wait takes 20 frames of
// 0.01 s; at scale 0.5 it takes about 40, so both waits end after some 0.8 s, well within the 200
// frames. At scale 0 game time stands still and the first wait does not end.
TEST_F(HapticsManagerBurst, CountsAndSpacingInRealOrGameTime) {
    struct Case {
        bool useRealTime;
        float timeScale;
        size_t pulses; // after 2 s of real time
    };
    // Game time frozen: a real-time burst runs to its end, a game-time one stops after its first pulse.
    const Case cases[] = {{true, 0.0f, 3}, {false, 0.0f, 1}, {false, 1.0f, 3}, {false, 0.5f, 3}};
    constexpr float dt = 1.0f / 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "realtime " << c.useRealTime << " scale " << c.timeScale);
        Shutdown();
        Boot();
        engine::Time::SetTimeScale(c.timeScale);
        Frames(1, dt);
        Zorbel::TriggerHapticsBurst(3, 0.2f, HapticType::LIGHT, c.useRealTime);
        Frames(200, dt);
        ASSERT_EQ(Pulses().size(), c.pulses);
        for (size_t i = 0; i < Pulses().size(); ++i) {
            EXPECT_EQ(Pulses()[i].type, HapticType::LIGHT);
            if (i == 0) {
                continue;
            }
            // A wait shorter than 0.2 s ends on the first frame at or after it.
            const double gap = c.useRealTime ? Pulses()[i].unscaledTime - Pulses()[i - 1].unscaledTime
                                             : Pulses()[i].time - Pulses()[i - 1].time;
            const double frame = c.useRealTime ? dt : dt * c.timeScale;
            EXPECT_GT(gap, 0.0);
            EXPECT_LT(gap, 0.2 + frame + 1e-6);
        }
    }
    // The scale is static engine state that TearDown does not reset, so it is put back for later
    // tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(HapticsManagerBurst, EmptyBurstsEndAtOnceAndBurstsRunSideBySide) {
    // Zero and negative counts also skip the pulse that a burst otherwise gives at once.
    Zorbel::TriggerHapticsBurst(0);
    Zorbel::TriggerHapticsBurst(-3);
    EXPECT_TRUE(Pulses().empty());
    Zorbel::TriggerHapticsBurst(2, 0.1f, HapticType::SUCCESS);
    Zorbel::TriggerHapticsBurst(2, 0.1f, HapticType::WARNING);
    // No frame has run yet: the first pulse of each burst comes from the trigger call itself.
    EXPECT_EQ(Pulses().size(), 2u);
    Frames(30, 0.01f);
    ASSERT_EQ(Pulses().size(), 4u);
    int success = 0;
    for (const HapticPulse& p : Pulses()) {
        success += p.type == HapticType::SUCCESS ? 1 : 0;
    }
    // Only two types were triggered, so two SUCCESS pulses among four leave two for WARNING.
    // Neither burst replaced the other.
    EXPECT_EQ(success, 2);
}

TEST_F(HapticsManagerBurst, BurstsStopWithTheManagersObject) {
    Zorbel::TriggerHapticsBurst(10, 0.1f, HapticType::MEDIUM, true);
    m_manager->gameObject().SetActive(false);
    // One second would be enough for all ten pulses, which need nine waits of 0.1 s. Only the
    // pulse given before the object was switched off remains.
    Frames(100, 0.01f);
    EXPECT_EQ(Pulses().size(), 1u);

    m_manager->gameObject().SetActive(true);
    Zorbel::TriggerHapticsBurst(10, 0.1f, HapticType::MEDIUM, true);
    m_world->Destroy(&m_manager->gameObject());
    Frames(100, 0.01f);
    EXPECT_EQ(m_manager.Get(), nullptr);
    // The hub's door outlives the manager and then does nothing.
    Zorbel::TriggerHaptics(HapticType::HEAVY);
    EXPECT_TRUE(ZBCore::Umbrella::Instance().Haptics()->GetEnabled());
    EXPECT_FALSE(ZBCore::Umbrella::Instance().Haptics()->GetSupported());
    EXPECT_EQ(m_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(HapticsManagerSelection, PressOnAnInteractiveControlPulsesSelection) {
    engine::GameObject* button = engine::GameObject::Create("Button");
    engine::GameObject* quiet = engine::GameObject::Create("QuietButton");
    quiet->SetTag(HapticsManager::DONT_TRIGGER_HAPTIC_TAG);
    struct Case {
        engine::GameObject* selected;
        bool press;
        size_t pulses;
    };
    // The first row meets all conditions and pulses; each other row breaks one: a tagged control,
    // no selection, no press.
    const Case cases[] = {{button, true, 1}, {quiet, true, 0}, {nullptr, true, 0}, {button, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.selected ? c.selected->name() : "nothing") << " press " << c.press);
        auto* desktop = dynamic_cast<HapticsDesktop*>(m_manager->Backend());
        // All rows share one manager, so pulses of the row before must be cleared.
        desktop->ClearPulses();
        HapticsSelection::SetSource([&c] { return c.selected; });
        if (c.press) {
            Press();
        } else {
            // Runs the same two frames as Press, only without the pointer.
            Frames(2, 1.0f / 60.0f);
        }
        ASSERT_EQ(Pulses().size(), c.pulses);
        if (c.pulses > 0) {
            EXPECT_EQ(Pulses()[0].type, HapticType::SELECTION);
        }
    }
    // Held down over later frames: only the frame it went down counts.
    {
        auto* desktop = dynamic_cast<HapticsDesktop*>(m_manager->Backend());
        desktop->ClearPulses();
        HapticsSelection::SetSource([button] { return button; });
        engine::Input::PointerDown({1.0f, 1.0f});
        engine::Input::BeginFrame();
        m_world->Step(1.0f / 60.0f);
        // Begins a new input frame with the pointer still down, so it is now held and no longer
        // just pressed.
        engine::Input::BeginFrame();
        Frames(5, 1.0f / 60.0f);
        EXPECT_EQ(desktop->Pulses().size(), 1u);
    }
}

TEST_F(HapticsManagerSelection, WithoutAnEventSystemNothingIsSelected) {
    EXPECT_EQ(HapticsSelection::SelectedInteractiveControl(), nullptr);
    Press();
    EXPECT_TRUE(Pulses().empty());
}
