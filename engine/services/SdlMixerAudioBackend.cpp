#include "engine/services/SdlMixerAudioBackend.h"

#include "engine/services/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {
constexpr int kChannels = 16;

// SDL_mixer is loaded by the first backend made, not linked: its decoders bring in dozens
// of libraries, and every headless run (always silent) would load and relocate them at
// start. Only what the backend calls is looked up.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

Uint8 side(double level) {
    return static_cast<Uint8>(std::lround(std::clamp(level, 0.0, 1.0) * 255));
}
} // namespace

struct SdlMixerAudioBackend::Mixer {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_SetPanning) SetPanning = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
};

// Null, with SDL's reason kept, when the library or one of its functions is missing.
const SdlMixerAudioBackend::Mixer* SdlMixerAudioBackend::loadMixer() {
    static const Mixer* loaded = []() -> const Mixer* {
        void* library = SDL_LoadObject(kLibrary);
        if (!library) {
            return nullptr;
        }
        static Mixer m;
        bool found = true;
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(library, name));
            found = found && fn;
        };
        get(m.OpenAudio, "Mix_OpenAudio");
        get(m.CloseAudio, "Mix_CloseAudio");
        get(m.AllocateChannels, "Mix_AllocateChannels");
        get(m.LoadMUS_RW, "Mix_LoadMUS_RW");
        get(m.FreeMusic, "Mix_FreeMusic");
        get(m.PlayMusic, "Mix_PlayMusic");
        get(m.HaltMusic, "Mix_HaltMusic");
        get(m.VolumeMusic, "Mix_VolumeMusic");
        get(m.LoadWAV_RW, "Mix_LoadWAV_RW");
        get(m.FreeChunk, "Mix_FreeChunk");
        get(m.GroupAvailable, "Mix_GroupAvailable");
        get(m.Volume, "Mix_Volume");
        get(m.SetPanning, "Mix_SetPanning");
        get(m.PlayChannel, "Mix_PlayChannel");
        get(m.HaltChannel, "Mix_HaltChannel");
        return found ? &m : nullptr;
    }();
    return loaded;
}

SdlMixerAudioBackend::SdlMixerAudioBackend() : m_mix(loadMixer()) {
    if (!m_mix) {
        Log::print("audio: cannot load %s (%s); sound is off", kLibrary, SDL_GetError());
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::print("audio: no audio device (%s); sound is off", SDL_GetError());
        return;
    }
    if (m_mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::print("audio: no audio device (%s); sound is off", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    m_channelIds.assign(static_cast<std::size_t>(m_mix->AllocateChannels(kChannels)), 0);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!m_open) {
        return;
    }
    m_mix->HaltChannel(-1);
    freeMusic();
    for (auto& [path, chunk] : m_chunks) {
        m_mix->FreeChunk(chunk);
    }
    m_mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::freeMusic() {
    m_mix->HaltMusic();
    m_mix->FreeMusic(m_music);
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
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        m_music = rw ? m_mix->LoadMUS_RW(rw, 1) : nullptr;
        if (!m_music) {
            Log::print("audio: cannot play music %s (%s)", path.c_str(), Mix_GetError());
            return false;
        }
        m_musicPath = path;
    }
    if (m_mix->PlayMusic(m_music, loop ? -1 : 0) != 0) {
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
        m_mix->HaltMusic();
    }
}

void SdlMixerAudioBackend::setMusicVolume(double volume) {
    if (m_open) {
        // The track keeps running at 0, silently.
        m_mix->VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    }
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) {
        return it->second;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = rw ? m_mix->LoadWAV_RW(rw, 1) : nullptr;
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
    int channel = m_mix->GroupAvailable(-1);
    if (channel < 0) {
        int count = m_mix->AllocateChannels(static_cast<int>(m_channelIds.size()) * 2);
        m_channelIds.resize(static_cast<std::size_t>(count), 0);
        channel = m_mix->GroupAvailable(-1);
    }
    if (channel < 0) {
        Log::print("audio: no free channel for %s", path.c_str());
        return 0;
    }
    m_mix->Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
    m_mix->SetPanning(channel, side(1.0 - pan), side(1.0 + pan));
    if (m_mix->PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::print("audio: cannot play sound %s (%s)", path.c_str(), Mix_GetError());
        return 0;
    }
    unsigned id = ++m_nextId;
    auto& owner = m_channelIds[static_cast<std::size_t>(channel)];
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
    m_mix->HaltChannel(it->second);
    m_channels.erase(it);
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (m_open) {
        m_mix->HaltChannel(-1);
    }
    m_channels.clear();
}

} // namespace engine
