#pragma once

#include "engine/services/AudioBackend.h"

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Sound through SDL_mixer. The device is opened once, by the constructor; without one the
// backend stays silent but still hands out effect ids, so the game runs the same.
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    bool isSilent() const { return !m_open; }

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void setMusicVolume(double volume) override;
    unsigned playEffect(const std::string& path, bool loop, double pitch, double pan, double gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

private:
    Mix_Chunk* chunkFor(const std::string& path);
    void freeMusic();

    bool m_open = false;
    unsigned m_nextId = 0;
    std::unordered_map<std::string, Mix_Chunk*> m_chunks; // decoded effects by path
    std::unordered_map<unsigned, int> m_channels;         // effect id -> channel
    std::vector<unsigned> m_channelIds;                   // channel -> the last effect id started on it
    Mix_Music* m_music = nullptr;
    std::string m_musicPath;
};

} // namespace engine
