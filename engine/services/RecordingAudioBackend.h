/*
 * Turns sound calls into a list of records that a test reads through calls() and can empty with
 * clear().
 */
#pragma once

#include "engine/services/SilentAudioBackend.h"

#include <string>
#include <vector>

namespace engine {

// Plays nothing and keeps every call, for tests. Effect ids are 1, 2, 3...
class RecordingAudioBackend : public SilentAudioBackend {
public:
    enum class Op { PlayMusic, StopMusic, SetMusicVolume, PlayEffect, StopEffect, StopAllEffects };
    // Fields that op does not use keep these defaults: a StopEffect record has its id, an empty
    // path and gain 0.
    struct Call {
        Op op = Op::PlayMusic;
        std::string path = {};
        bool loop = false;
        bool releaseData = false;
        double volume = 0;
        double pitch = 0;
        double pan = 0;
        double gain = 0;
        unsigned id = 0;
    };

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void setMusicVolume(double volume) override;
    unsigned playEffect(const std::string& path, bool loop, double pitch, double pan, double gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    const std::vector<Call>& calls() const { return m_calls; }
    // Drops the records only; effect ids come from the base class and do not restart.
    void clear() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
};

} // namespace engine
