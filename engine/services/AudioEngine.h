#pragma once

#include "engine/services/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

// The app's one audio engine: a music track with a volume and any number of effects by id.
// Names are asset names, resolved through FileUtils; every operation is an event in the
// event log.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // The engine starts afresh with the new backend: no music, full volume. Null gives a
    // SilentAudioBackend, which is also the default.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }

    void playBackgroundMusic(const std::string& name, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    // Clamped to 0..1. At 0 the track keeps running, silently.
    void setBackgroundMusicVolume(double volume);
    double getBackgroundMusicVolume() const { return m_musicVolume; }
    // From a start until a stop; a track at volume 0 is still playing.
    bool isBackgroundMusicPlaying() const { return m_musicPlaying; }

    // The effect's id, or 0 (with a log line) when the file is missing or cannot be played.
    unsigned playEffect(const std::string& name, bool loop = false, double pitch = 1.0, double pan = 0.0,
                        double gain = 1.0);
    void stopEffect(unsigned id);
    void stopAllEffects();

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> m_backend;
    double m_musicVolume = 1.0;
    bool m_musicPlaying = false;
};

} // namespace engine
