#pragma once
// Makes the sprites' textures ahead of their first draw in a windowed run, so a picture seen for the first
// time mid-play (a driver's portrait, a report card) costs no frame: a worker thread decodes the PNGs of every
// sprite the content has loaded, and the main thread uploads one decoded picture per frame when the frame has
// time to spare before its deadline (and every eighth frame regardless, so a busy machine gets there too).

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/content/Assets.h"

namespace engine {
class IRenderer;
}

namespace app {

class SpritePreloader {
public:
    explicit SpritePreloader(std::vector<const engine::Sprite*> sprites);
    ~SpritePreloader();
    SpritePreloader(const SpritePreloader&) = delete;
    SpritePreloader& operator=(const SpritePreloader&) = delete;

    // Uploads at most one decoded picture that has no texture yet; `spare` tells whether the frame has time.
    void Step(engine::IRenderer& renderer, bool spare);

private:
    struct Decoded {
        const engine::Sprite* sprite = nullptr;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };

    std::vector<const engine::Sprite*> m_sprites;
    std::deque<Decoded> m_ready;
    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
    uint64_t m_frames = 0;
};

} // namespace app
