// Compares the screenshots of two folders picture by picture: every PNG of the first must
// have a twin in the second of the same size, no channel of any pixel more than the
// tolerance apart. Prints each state's largest difference; exits 1 naming the states that
// fail.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A result that keeps largest at 0 means the pictures are identical; the position and channel are
// then unset and main doesn't print them.
struct Difference {
    int largest = 0;
    int x = 0, y = 0;
    const char* channel = "";
};

// Converts to one 32-bit format so that compare can step through four bytes a pixel whatever
// format the PNG had. Returns null if loading or converting fails; otherwise the caller frees the
// surface.
SDL_Surface* loadArgb(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

// Only a's width and height bound the loops, so both surfaces must have the same size and come
// from loadArgb.
Difference compare(SDL_Surface* a, SDL_Surface* b) {
    // In memory order: on a little-endian machine an ARGB8888 pixel starts with its blue byte.
    static const char* const names[] = {"blue", "green", "red", "alpha"};
    Difference d;
    for (int y = 0; y < a->h; ++y) {
        // Rows are found by pitch, since a surface may pad them beyond w * 4 bytes.
        auto* ra = reinterpret_cast<const Uint8*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<const Uint8*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int i = 0; i < a->w * 4; ++i) {
            int diff = std::abs(int(ra[i]) - int(rb[i]));
            // Strictly greater, so among equal differences the first in row order is reported.
            // Byte 6 of a row is pixel 6 / 4 = 1, channel 6 % 4 = 2, red.
            if (diff > d.largest) {
                d = {diff, i / 4, y, names[i % 4]};
            }
        }
    }
    return d;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: compare_pictures DRAWN_DIR REFERENCE_DIR TOLERANCE\n");
        return 2;
    }
    const std::filesystem::path drawn = argv[1], reference = argv[2];
    const int tolerance = std::atoi(argv[3]);
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(drawn)) {
        if (e.path().extension() == ".png") {
            files.push_back(e.path());
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    // An empty folder fails, or a run that drew nothing would pass.
    if (files.empty()) {
        std::fprintf(stderr, "compare_pictures: no screenshot in %s\n", drawn.c_str());
        return 1;
    }
    int failed = 0;
    for (const auto& file : files) {
        std::string state = file.stem().string();
        SDL_Surface* a = loadArgb(file);
        SDL_Surface* b = loadArgb(reference / file.filename());
        // The null tests come first because the size tests read through both pointers.
        if (!a || !b || a->w != b->w || a->h != b->h) {
            std::printf("%s: FAILS, %s\n", state.c_str(),
                        !a || !b ? "a screenshot is missing or unreadable" : "the sizes differ");
            ++failed;
        } else {
            Difference d = compare(a, b);
            // The tolerance itself still passes: with 2, a difference of 2 is fine and 3 fails.
            bool ok = d.largest <= tolerance;
            std::printf("%s: largest difference %d", state.c_str(), d.largest);
            if (d.largest > 0) {
                std::printf(" (%s at %d,%d)", d.channel, d.x, d.y);
            }
            std::printf("%s\n", ok ? "" : ", FAILS");
            failed += ok ? 0 : 1;
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    std::printf("%zu states, %d over %d levels apart\n", files.size(), failed, tolerance);
    return failed ? 1 : 0;
}
