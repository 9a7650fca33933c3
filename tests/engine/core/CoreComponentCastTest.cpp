// The cached component cast answers exactly like dynamic_cast, for single and multiple inheritance and
// for interfaces that are not components, however often and in whatever order it is asked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/World.h"

namespace {

struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() const { return 1; }
};
struct Draggable {
    virtual ~Draggable() = default;
    int dragged = 0;
};
class Base : public engine::Component {};
class Derived : public Base {};
class WithInterfaces : public Derived, public Clickable, public Draggable {};
class OtherInterface : public engine::Component, public Draggable {};
class Unrelated : public engine::Component {};

template <class T> void ExpectLikeDynamicCast(const std::vector<engine::Component*>& components) {
    for (int round = 0; round < 3; ++round) { // the first round fills the table, the others read it
        for (engine::Component* c : components) {
            EXPECT_EQ(engine::ComponentCast<T>(c), dynamic_cast<T*>(c))
                << typeid(T).name() << " of " << typeid(*c).name();
        }
    }
}

TEST(CoreComponentCast, AnswersAsDynamicCastDoes) {
    engine::World world;
    world.CreateScene("Cast");
    engine::GameObject* object = engine::GameObject::Create("Object");
    std::vector<engine::Component*> components{
        object->AddComponent<Base>(), object->AddComponent<Derived>(), object->AddComponent<WithInterfaces>(),
        object->AddComponent<OtherInterface>(), object->AddComponent<Unrelated>()};
    ExpectLikeDynamicCast<engine::Component>(components);
    ExpectLikeDynamicCast<Base>(components);
    ExpectLikeDynamicCast<Derived>(components);
    ExpectLikeDynamicCast<WithInterfaces>(components);
    ExpectLikeDynamicCast<Clickable>(components);
    ExpectLikeDynamicCast<Draggable>(components);
    ExpectLikeDynamicCast<Unrelated>(components);
    // The adjusted pointer is usable as the interface.
    auto* drag = engine::ComponentCast<Draggable>(components[2]);
    ASSERT_NE(drag, nullptr);
    drag->dragged = 7;
    EXPECT_EQ(dynamic_cast<Draggable*>(components[2])->dragged, 7);
    EXPECT_EQ(engine::ComponentCast<Clickable>(components[2])->Clicks(), 1);
    EXPECT_EQ(engine::ComponentCast<Base>(static_cast<engine::Component*>(nullptr)), nullptr);
    // GetComponent goes through the same cast and keeps its order: the first match wins.
    EXPECT_EQ(object->GetComponent<Derived>(), components[1]);
    EXPECT_EQ(object->GetComponent<Draggable>(), dynamic_cast<Draggable*>(components[2]));
    EXPECT_EQ(object->GetComponents<Draggable>().size(), 2u);
}

} // namespace
