#include "engine/services/SdlMixerAudioBackend.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL.h>
#ifndef DAWN_PHONE
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
constexpr int kChannels = 16;

Uint8 side(double level) {
    return static_cast<Uint8>(std::lround(std::clamp(level, 0.0, 1.0) * 255));
}

#ifndef DAWN_PHONE
// The sound library SDL opens on Linux prints its complaints (no sound card, say) straight to
// standard error; they are debug lines like ours, so they go to the log instead.
void alsaError(const char* /*file*/, int /*line*/, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::print("audio: ALSA %s: %s%s%s", function, text, err ? ": " : "", err ? snd_strerror(err) : "");
}
#endif
} // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() {
#ifndef DAWN_PHONE
    snd_lib_error_set_handler(alsaError);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::print("audio: no audio device (%s); sound is off", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::print("audio: no audio device (%s); sound is off", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    m_channelIds.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!m_open) {
        return;
    }
    // Channels stop before their chunks are freed, and everything is freed before the device
    // closes.
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [path, chunk] : m_chunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::freeMusic() {
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicPath.clear();
}

bool SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!m_open) {
        return true;
    }
    if (path != m_musicPath) {
        freeMusic();
        // Through RWops so that the type comes from the content: our sounds are WAV data
        // under whatever name the game gives them.
        SDL_RWops* rw = FileUtils::getInstance().open(path);
        m_music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!m_music) {
            Log::print("audio: cannot play music %s (%s)", path.c_str(), Mix_GetError());
            return false;
        }
        m_musicPath = path;
    }
    if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0) {
        Log::print("audio: cannot play music %s (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::stopMusic(bool releaseData) {
    if (!m_open) {
        return;
    }
    if (releaseData) {
        freeMusic();
    } else {
        Mix_HaltMusic();
    }
}

void SdlMixerAudioBackend::setMusicVolume(double volume) {
    if (m_open) {
        // The track keeps running at 0, silently.
        Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    }
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) {
        return it->second;
    }
    SDL_RWops* rw = FileUtils::getInstance().open(path);
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::print("audio: cannot play sound %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks.emplace(path, chunk);
    return chunk;
}

// SDL_mixer cannot change pitch; it is accepted and ignored (the game always asks for 1.0).
unsigned SdlMixerAudioBackend::playEffect(const std::string& path, bool loop, double /*pitch*/, double pan,
                                          double gain) {
    if (!m_open) {
        return ++m_nextId;
    }
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) {
        return 0;
    }
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // With all 16 channels busy the pool grows to 32; the new slots hold 0, which marks a
        // channel with no effect yet.
        int count = Mix_AllocateChannels(static_cast<int>(m_channelIds.size()) * 2);
        m_channelIds.resize(static_cast<std::size_t>(count), 0);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) {
        Log::print("audio: no free channel for %s", path.c_str());
        return 0;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
    Mix_SetPanning(channel, side(1.0 - pan), side(1.0 + pan));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::print("audio: cannot play sound %s (%s)", path.c_str(), Mix_GetError());
        return 0;
    }
    unsigned id = ++m_nextId;
    auto& owner = m_channelIds[static_cast<std::size_t>(channel)];
    // If effect 5 ended on channel 3 and effect 9 starts there, 5 is forgotten, so stopEffect(5)
    // does nothing.
    m_channels.erase(owner);
    owner = id;
    m_channels[id] = channel;
    return id;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    auto it = m_channels.find(id);
    if (it == m_channels.end()) {
        return;
    }
    // The channel may have finished this effect already; it is still its last owner, so no
    // other effect is cut short.
    Mix_HaltChannel(it->second);
    m_channels.erase(it);
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (m_open) {
        Mix_HaltChannel(-1);
    }
    m_channels.clear();
}

} // namespace engine
