#pragma once
// Progress of a scene load or unload. Done from the frame after the request; `completed` handlers run
// then, once, on the main thread.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    bool isDone() const { return m_done; }
    float progress() const { return m_done ? 1.0f : 0.0f; }
    // Runs `handler` when the operation completes (at once when it already has).
    void OnCompleted(std::function<void()> handler) {
        if (m_done) {
            handler();
        } else {
            m_completed.push_back(std::move(handler));
        }
    }
    void Complete() {
        if (m_done) {
            return;
        }
        m_done = true;
        auto handlers = std::move(m_completed);
        for (auto& h : handlers) {
            h();
        }
    }

private:
    bool m_done = false;
    std::vector<std::function<void()>> m_completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
