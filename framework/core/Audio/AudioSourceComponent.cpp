/*
 * Wraps one engine voice, m_source, as a component. Setters and playback calls go through
 * Source(), which creates the voice the first time one of them runs, while the const getters read
 * m_source directly and so never create one. Until that first call the getters report what a
 * default-constructed engine::AudioSource holds.
 */
#include "framework/core/Audio/AudioSourceComponent.h"

#include "framework/core/Audio/AudioOutput.h"

namespace ZBAudio {

// m_source and m_made aren't copied, so the first Source() call here makes a separate voice, even
// when the original never made one. The original is const, so its settings are read from m_source.
AudioSourceComponent::AudioSourceComponent(const AudioSourceComponent& other) : engine::Component(other) {
    Source().SetClip(other.m_source.Clip());
    Source().SetVolume(other.m_source.Volume());
    Source().SetPitch(other.m_source.Pitch());
    Source().SetLoop(other.m_source.Loop());
    Source().SetGroup(other.m_source.Group());
}

engine::AudioSource& AudioSourceComponent::Source() {
    if (!m_made) {
        // Set before creation, so CreateSource() is asked once per component.
        m_made = true;
        m_source = AudioOutput::System()->CreateSource();
    }
    return m_source;
}

void AudioSourceComponent::SetClip(std::shared_ptr<const engine::AudioClip> clip) {
    Source().SetClip(std::move(clip));
}
const std::shared_ptr<const engine::AudioClip>& AudioSourceComponent::clip() const {
    return m_source.Clip();
}
void AudioSourceComponent::SetVolume(float volume) {
    Source().SetVolume(volume);
}
float AudioSourceComponent::volume() const {
    return m_source.Volume();
}
void AudioSourceComponent::SetPitch(float pitch) {
    Source().SetPitch(pitch);
}
float AudioSourceComponent::pitch() const {
    return m_source.Pitch();
}
void AudioSourceComponent::SetLoop(bool loop) {
    Source().SetLoop(loop);
}
bool AudioSourceComponent::loop() const {
    return m_source.Loop();
}
void AudioSourceComponent::SetOutputAudioMixerGroup(int group) {
    Source().SetGroup(group);
}
int AudioSourceComponent::outputAudioMixerGroup() const {
    return m_source.Group();
}

void AudioSourceComponent::Play(uint64_t delaySamples) {
    Source().Play(delaySamples);
}
void AudioSourceComponent::PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volumeScale) {
    Source().PlayOneShot(clip, volumeScale);
}
void AudioSourceComponent::Stop() {
    Source().Stop();
}
void AudioSourceComponent::Pause() {
    Source().Pause();
}
void AudioSourceComponent::UnPause() {
    Source().UnPause();
}
bool AudioSourceComponent::isPlaying() const {
    return m_source.IsPlaying();
}
bool AudioSourceComponent::isPaused() const {
    return m_source.IsPaused();
}

// The voice goes with the component, not at the end of the frame when its memory is freed.
void AudioSourceComponent::OnDestroy() {
    // m_made stays true, so a setter called after this acts on the empty source instead of making
    // a new voice.
    m_source = engine::AudioSource();
}

} // namespace ZBAudio
