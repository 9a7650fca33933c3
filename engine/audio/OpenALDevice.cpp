/*
 * Plays voices through OpenAL, with one source per slot and a cache of one buffer per clip. Open
 * sets up the device and its context, and BackendCreateSlot adds the sources. BackendStart then
 * fetches or uploads the clip's buffer and plays it. The cache holds clips weakly, and each
 * BackendAdvance frees the buffers of clips that are gone. OpenAL keeps errors until they are
 * read, so the code clears them before a call whose result it checks.
 */
#include "engine/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

ALCdevice* AlDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* AlContext(void* p) {
    return static_cast<ALCcontext*>(p);
}

} // namespace

std::unique_ptr<OpenALDevice> OpenALDevice::Open(const std::string& deviceName) {
    // A null name asks OpenAL for its default output.
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) {
        Log::Warning(
            fmt::format("Audio: no OpenAL output device{}", deviceName.empty() ? "" : " \"" + deviceName + "\""));
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        Log::Warning(fmt::format("Audio: could not create an OpenAL context (error 0x{:x})",
                                 static_cast<unsigned>(alcGetError(device))));
        // The context can exist here yet have failed to become current. It has to be destroyed
        // first, because OpenAL will not close a device that still has a context.
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenALDevice> result(new OpenALDevice());
    result->m_device = device;
    result->m_context = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    result->m_deviceName = name != nullptr ? name : "";
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    // If the query yields nothing usable, the default rate from the header stays, so delay
    // conversions do not divide by zero.
    if (rate > 0) {
        result->m_outputRate = rate;
    }
    alDistanceModel(AL_NONE);
    // Clears any error left by the setup calls, so that a later check does not take it for its
    // own.
    alGetError();
    return result;
}

OpenALDevice::~OpenALDevice() {
    // Teardown runs from user to used: voices, sources, buffers, context, device. OpenAL refuses
    // to delete a buffer that is still attached to a source, and the AL calls need the context to
    // be current.
    StopAllVoices();
    if (!m_sources.empty()) {
        alDeleteSources(static_cast<ALsizei>(m_sources.size()), m_sources.data());
    }
    for (auto& [key, cached] : m_buffers) {
        alDeleteBuffers(1, &cached.buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AlContext(m_context));
    alcCloseDevice(AlDevice(m_device));
}

bool OpenALDevice::BackendCreateSlot(size_t slot) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return false;
    }
    // A position relative to the listener and set to zero keeps the source at the listener,
    // wherever that is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (m_sources.size() <= slot) {
        m_sources.resize(slot + 1, 0);
    }
    m_sources[slot] = source;
    return true;
}

// Returns the clip's buffer, uploading it on first use, or 0 if OpenAL refuses it. The clip must
// not be null, as its samples are read without a check.
unsigned int OpenALDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = m_buffers.find(clip.get());
    if (it != m_buffers.end()) {
        // The map is keyed by address, and a new clip can be allocated where a dead one was. The
        // weak pointer tells them apart: for a dead clip lock() gives null, which does not equal
        // the new clip.
        if (it->second.clip.lock() == clip) {
            return it->second.buffer;
        }
        // Another clip died at this address; no voice can still hold its buffer.
        alDeleteBuffers(1, &it->second.buffer);
        m_buffers.erase(it);
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto samples = clip->Samples();
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip->SampleRate());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Error(fmt::format("Audio: OpenAL refused clip \"{}\" (error 0x{:x})", clip->Name(),
                               static_cast<unsigned>(error)));
        // Nothing is cached on failure, so the next play of this clip tries the upload again.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Stored as a weak pointer, so the cache does not keep the clip alive and PurgeBuffers can see
    // when it has gone.
    m_buffers[clip.get()] = CachedBuffer{clip, buffer};
    return buffer;
}

void OpenALDevice::PurgeBuffers() {
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            // erase returns the next entry, so the iterator moves on by itself only when nothing
            // was removed.
            it = m_buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenALDevice::BackendStart(size_t slot, const Voice& voice) {
    const ALuint source = m_sources[slot];
    // OpenAL rejects a change of buffer on a source that is playing or paused, so it is stopped
    // first.
    alSourceStop(source);
    // Buffer 0 from a failed upload leaves the source with nothing to play. It stops at once, and
    // BackendEnded then reports the voice as ended.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(voice.play.clip)));
    alSourcef(source, AL_GAIN, voice.gain);
    alSourcef(source, AL_PITCH, voice.play.pitch);
    alSourcei(source, AL_LOOPING, voice.play.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

void OpenALDevice::BackendStop(size_t slot) {
    const ALuint source = m_sources[slot];
    alSourceStop(source);
    // Detached so that the clip's buffer can be freed once the clip is gone.
    alSourcei(source, AL_BUFFER, 0);
}

void OpenALDevice::BackendPause(size_t slot, bool paused) {
    if (paused) {
        alSourcePause(m_sources[slot]);
    } else {
        // Resumes from the kept position only if the source is paused. On one that is already
        // playing, alSourcePlay starts again from the beginning.
        alSourcePlay(m_sources[slot]);
    }
}

void OpenALDevice::BackendSetGain(size_t slot, float gain) {
    alSourcef(m_sources[slot], AL_GAIN, gain);
}

void OpenALDevice::BackendSetPitch(size_t slot, float pitch) {
    alSourcef(m_sources[slot], AL_PITCH, pitch);
}

void OpenALDevice::BackendSetLooping(size_t slot, bool loop) {
    alSourcei(m_sources[slot], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenALDevice::BackendEnded(size_t slot) const {
    // Starts as stopped, so a failed query reads as ended. A paused source is in neither of the
    // states tested below and does not count as ended.
    ALint state = AL_STOPPED;
    alGetSourcei(m_sources[slot], AL_SOURCE_STATE, &state);
    return state == AL_STOPPED || state == AL_INITIAL;
}

double OpenALDevice::BackendTime(size_t slot) const {
    ALfloat seconds = 0.0f;
    alGetSourcef(m_sources[slot], AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALDevice::BackendAdvance(double /*dt*/) {
    // OpenAL moves its sources on by its own clock, so the time step is not needed and only the
    // cache is looked after here.
    PurgeBuffers();
}

} // namespace engine
