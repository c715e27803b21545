/*
 * Each override appends its arguments to one list in call order, so a test can compare what was
 * asked for with what it expected; playEffect alone also calls the base class.
 */
#include "engine/services/RecordingAudioBackend.h"

namespace engine {

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    m_calls.push_back({.op = Op::PlayMusic, .path = path, .loop = loop});
    // Succeeds for whatever path is given.
    return true;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    m_calls.push_back({.op = Op::StopMusic, .releaseData = releaseData});
}

void RecordingAudioBackend::setMusicVolume(double volume) {
    m_calls.push_back({.op = Op::SetMusicVolume, .volume = volume});
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, double pitch, double pan,
                                           double gain) {
    // Runs first because the record needs the id, the same one the caller gets back and may pass
    // to stopEffect.
    unsigned id = SilentAudioBackend::playEffect(path, loop, pitch, pan, gain);
    m_calls.push_back({.op = Op::PlayEffect,
                       .path = path,
                       .loop = loop,
                       .pitch = pitch,
                       .pan = pan,
                       .gain = gain,
                       .id = id});
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    m_calls.push_back({.op = Op::StopEffect, .id = id});
}

void RecordingAudioBackend::stopAllEffects() {
    m_calls.push_back({.op = Op::StopAllEffects});
}

} // namespace engine
