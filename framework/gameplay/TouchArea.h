#pragma once
// Turns presses on an invisible full-screen UI element into one game-wide input event: subscribers of
// the static `Input` event get DOWN when a press starts on a touch area and UP when it ends. Gameplay
// reads pointer positions itself; the event only says when. The pressed flag is shared by all areas.
//
// The subscriber list is replaced as a whole with compare-and-exchange, so adding or removing a handler
// never loses another change made at the same time; invoking walks the list as it was when it began.

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace ZBGameplay {

enum class PressType : int32_t { DOWN = 0, UP = 1 };

// A multicast event of `void(PressType)` handlers: static functions or object + member function.
// Handlers compare by function, or by object and member; removing one that was never added does nothing.
class InputEvent {
public:
    using Function = void (*)(PressType);

    void Subscribe(Function function) { Add(Handler{nullptr, function, {}, nullptr}); }
    void Unsubscribe(Function function) { Remove(Handler{nullptr, function, {}, nullptr}); }
    template <class T> void Subscribe(T* object, void (T::*method)(PressType)) { Add(MemberHandler(object, method)); }
    template <class T> void Unsubscribe(T* object, void (T::*method)(PressType)) {
        Remove(MemberHandler(object, method));
    }
    // Calls every handler in subscription order; false when there was none.
    bool Invoke(PressType press) const;
    size_t count() const;
    void Clear();

private:
    struct Handler {
        const void* object = nullptr;
        Function function = nullptr;
        std::array<unsigned char, 16> method{};
        void (*call)(const Handler&, PressType) = nullptr;
        bool operator==(const Handler& other) const {
            return object == other.object && function == other.function && method == other.method && call == other.call;
        }
    };
    using List = std::vector<Handler>;

    template <class T> static Handler MemberHandler(T* object, void (T::*method)(PressType)) {
        using M = void (T::*)(PressType);
        static_assert(sizeof(M) <= 16, "member function pointer larger than expected");
        Handler h;
        h.object = object;
        std::memcpy(h.method.data(), &method, sizeof(M));
        h.call = [](const Handler& self, PressType press) {
            M m;
            std::memcpy(&m, self.method.data(), sizeof(M));
            (static_cast<T*>(const_cast<void*>(self.object))->*m)(press);
        };
        return h;
    }
    void Add(const Handler& handler);
    void Remove(const Handler& handler);

    std::atomic<std::shared_ptr<const List>> m_list{std::make_shared<const List>()};
};

class TouchArea : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static void Reflect(auto& t) { t.Field("m_workInScreenTransition", &TouchArea::m_workInScreenTransition); }

    static inline InputEvent Input;

    // Raises `Input` when it has subscribers.
    static void SendInputEvent(PressType press);
    static bool pressed() { return s_pressed; }
    // Back to released, for a new run or test.
    static void ResetPressed() { s_pressed = false; }

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    // The release watch: with m_workInScreenTransition, a release of the primary pointer anywhere ends
    // the press once (a screen transition may have taken the area's own pointer-up away).
    void Update() override;

    bool m_workInScreenTransition = false;

private:
    static inline bool s_pressed = false;
};

} // namespace ZBGameplay
