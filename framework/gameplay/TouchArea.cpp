/*
 * Delivers press and release events from touch areas to a shared list of handlers. The pointer
 * callbacks and Update change s_pressed before sending, so a handler that reads pressed() sees the
 * new state. Subscribing and unsubscribing publish a changed copy of the list and leave the old
 * one intact for a call in progress.
 */
#include "framework/gameplay/TouchArea.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace ZBGameplay {

void InputEvent::Add(const Handler& handler) {
    std::shared_ptr<const List> current = m_list.load();
    std::shared_ptr<const List> next;
    // A failed exchange reloads current, so the next pass rebuilds the copy from the newer list.
    do {
        auto list = std::make_shared<List>(*current);
        list->push_back(handler);
        next = std::move(list);
    } while (!m_list.compare_exchange_weak(current, next));
}

void InputEvent::Remove(const Handler& handler) {
    std::shared_ptr<const List> current = m_list.load();
    std::shared_ptr<const List> next;
    do {
        // The most recent matching subscription goes, as with the engine's events.
        auto it = std::find(current->rbegin(), current->rend(), handler);
        if (it == current->rend()) {
            return;
        }
        auto list = std::make_shared<List>(*current);
        // Turns the reverse position into an index: in a list of three, a match on the last entry
        // is 3 away from rend, so index 2 is erased.
        list->erase(list->begin() + (std::distance(it, current->rend()) - 1));
        next = std::move(list);
    } while (!m_list.compare_exchange_weak(current, next));
}

bool InputEvent::Invoke(PressType press) const {
    const std::shared_ptr<const List> list = m_list.load();
    for (const Handler& h : *list) {
        if (h.call != nullptr) {
            h.call(h, press);
        } else if (h.function != nullptr) {
            h.function(press);
        }
    }
    return !list->empty();
}

size_t InputEvent::count() const {
    return m_list.load()->size();
}

void InputEvent::Clear() {
    m_list.store(std::make_shared<const List>());
}

void TouchArea::SendInputEvent(PressType press) {
    Input.Invoke(press);
}

void TouchArea::OnPointerDown(const engine::PointerEventData&) {
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(const engine::PointerEventData&) {
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

void TouchArea::Update() {
    // Testing s_pressed prevents a second UP when OnPointerUp came first. The watch switches
    // itself off after firing, so it must be set again for a later press.
    if (m_workInScreenTransition && s_pressed && engine::Input::GetMouseButtonUp(0)) {
        s_pressed = false;
        SendInputEvent(PressType::UP);
        m_workInScreenTransition = false;
    }
}

} // namespace ZBGameplay
