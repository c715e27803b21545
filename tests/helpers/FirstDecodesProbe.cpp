// Starts decoding the given pictures ahead, then at once asks SDL for the conversion every
// sound of ours needs (16-bit mono at 22050 Hz to the mixer's stereo at 44100 Hz). SDL
// learns the processor's features on first use; the exit status says whether the
// workers' first use left the main thread without them (1: no sound conversion).
#include "engine/services/PictureStore.h"

#include <SDL.h>

#include <cstdio>

int main(int argc, char** argv) {
    engine::PictureStore& store = engine::PictureStore::getInstance();
    store.setDecodeAhead(true);
    for (int i = 1; i < argc; ++i) {
        store.prefetch(argv[i]);
    }
    for (int i = 1; i < argc; ++i) {
        store.get(argv[i]);
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_S16SYS, 2, 44100) < 0) {
        std::fprintf(stderr, "no sound conversion: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}
