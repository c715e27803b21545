/*
 * Turns requests for sounds by file name into calls on the current backend and reports them to the
 * event log. A name is resolved to a full path first, and one that can't be resolved ends there
 * with a log line. Starts are reported once the backend accepts them; stops and volume changes
 * give no result and are reported regardless.
 */
#include "engine/services/AudioEngine.h"

#include "engine/services/EventLog.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

AudioEngine& AudioEngine::getInstance() {
    // Allocated once and never deleted, so the engine stays usable while other statics are
    // destroyed at exit.
    static AudioEngine* instance = new AudioEngine();
    return *instance;
}

AudioEngine::AudioEngine() : m_backend(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Null selects the silent backend, so m_backend is never null and the methods below call it
    // unchecked.
    m_backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    m_musicVolume = 1.0;
    m_musicPlaying = false;
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        Log::print("audio: missing music %s", name.c_str());
        return;
    }
    if (!m_backend->playMusic(path, loop)) {
        return;
    }
    m_musicPlaying = true;
    EventLog::getInstance().emit("music", {{"file", name}, {"loop", loop}});
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    m_backend->stopMusic(releaseData);
    m_musicPlaying = false;
    EventLog::getInstance().emit("music-stop", {});
}

void AudioEngine::setBackgroundMusicVolume(double volume) {
    // Out-of-range volumes are pulled to the nearest end: 1.7 becomes 1.0 and -0.2 becomes 0.0,
    // for backend and event alike.
    m_musicVolume = std::clamp(volume, 0.0, 1.0);
    m_backend->setMusicVolume(m_musicVolume);
    EventLog::getInstance().emit("music-volume", {{"value", m_musicVolume}});
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop, double pitch, double pan, double gain) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        Log::print("audio: missing sound %s", name.c_str());
        return 0;
    }
    unsigned id = m_backend->playEffect(path, loop, pitch, pan, gain);
    if (id != 0) {
        EventLog::getInstance().emit("effect", {{"file", name}, {"loop", loop}, {"id", id}});
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    m_backend->stopEffect(id);
    EventLog::getInstance().emit("effect-stop", {{"id", id}});
}

void AudioEngine::stopAllEffects() {
    m_backend->stopAllEffects();
    EventLog::getInstance().emit("effects-stop", {});
}

} // namespace engine
