/*
 * The worker decodes sprites in list order and queues them under m_mutex, and Step takes them from
 * the front, so neither decoding nor uploading holds the lock.
 */
#include "app/SpritePreloader.h"

#include "engine/ui/SpriteTextures.h"

namespace app {

SpritePreloader::SpritePreloader(std::vector<const engine::Sprite*> sprites) : m_sprites(std::move(sprites)) {
    m_worker = std::thread([this] {
        for (const engine::Sprite* sprite : m_sprites) {
            if (m_stop.load()) {
                return;
            }
            Decoded d;
            d.sprite = sprite;
            // A picture that cannot be read is left to the first draw, which logs it.
            if (!sprite->imageFile.empty() &&
                engine::SpriteTextures::LoadPng(sprite->imageFile, d.width, d.height, d.rgba)) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_ready.push_back(std::move(d));
            }
        }
    });
}

SpritePreloader::~SpritePreloader() {
    // The flag is read between sprites, so the join waits for at most the one picture being
    // decoded.
    m_stop.store(true);
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void SpritePreloader::Step(engine::IRenderer& renderer, bool spare) {
    ++m_frames;
    // Without spare time only calls 8, 16, 24 and so on get past here.
    if (!spare && m_frames % 8 != 0) {
        return;
    }
    for (;;) {
        Decoded d;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_ready.empty()) {
                return;
            }
            d = std::move(m_ready.front());
            m_ready.pop_front();
        }
        // On false this picture is dropped and the next one is tried in the same call.
        if (engine::SpriteTextures::Adopt(*d.sprite, renderer, d.width, d.height, d.rgba)) {
            return; // one upload a frame
        }
    }
}

} // namespace app
