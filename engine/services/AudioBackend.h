#pragma once

#include <string>

namespace engine {

// What plays the sound. Paths are full paths of existing files; the engine resolves names.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    // 0..1
    virtual void setMusicVolume(double volume) = 0;
    // An id above 0, or 0 when the effect cannot be played.
    virtual unsigned playEffect(const std::string& path, bool loop, double pitch, double pan,
                                double gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
};

} // namespace engine
