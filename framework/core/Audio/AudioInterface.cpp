/*
 * Loads the mixer through the shared output, which skips repeated loads.
 */
#include "framework/core/Audio/AudioInterface.h"

#include "framework/core/Audio/AudioOutput.h"

namespace ZBAudio {

engine::AudioMixer* AudioInterface::GetAudioMixer() {
    return AudioOutput::LoadMixer(m_audioMixer);
}

} // namespace ZBAudio
