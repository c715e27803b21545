#pragma once

#include "engine/services/AudioBackend.h"

namespace engine {

// Plays nothing and keeps nothing, so that a long headless run stays the same size. Effect
// ids are 1, 2, 3...
class SilentAudioBackend : public AudioBackend {
public:
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic(bool) override {}
    void setMusicVolume(double) override {}
    unsigned playEffect(const std::string&, bool, double, double, double) override { return ++m_lastId; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}

private:
    unsigned m_lastId = 0;
};

} // namespace engine
