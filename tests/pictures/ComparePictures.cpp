// Compares the screenshots of a folder picture by picture, either with a second folder's
// (every PNG of the first must have a twin in the second of the same size, no channel of
// any pixel more than the tolerance apart) or with stored digests of their pixels, which
// must match exactly. Prints each state's result; exits 1 naming the states that fail.
//   compare_pictures DRAWN_DIR REFERENCE_DIR TOLERANCE
//   compare_pictures --digests DRAWN_DIR DIGEST_FILE
//   compare_pictures --write-digests DRAWN_DIR DIGEST_FILE

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <zlib.h>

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

// The PNGs of a folder in name order.
std::vector<std::filesystem::path> screenshots(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() == ".png") {
            files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The size and the pixels (ARGB, row by row), so that a digest does not depend on how
// the PNG was deflated.
std::string digest(SDL_Surface* s) {
    uLong crc = crc32(0, nullptr, 0);
    const std::string size = std::to_string(s->w) + "x" + std::to_string(s->h);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(size.data()), uInt(size.size()));
    for (int y = 0; y < s->h; ++y) {
        crc = crc32(crc, static_cast<const Bytef*>(s->pixels) + y * s->pitch, uInt(s->w * 4));
    }
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", crc);
    return size + " " + text;
}

int compareFolders(const std::filesystem::path& reference, int tolerance,
                   const std::vector<std::filesystem::path>& files) {
    int failed = 0;
    for (const auto& file : files) {
        std::string state = file.stem().string();
        SDL_Surface* a = loadArgb(file);
        SDL_Surface* b = loadArgb(reference / file.filename());
        if (!a || !b || a->w != b->w || a->h != b->h) {
            std::printf("%s: FAILS, %s\n", state.c_str(),
                        !a || !b ? "a screenshot is missing or unreadable" : "the sizes differ");
            ++failed;
        } else {
            Difference d = compare(a, b);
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

// Each state's digest against the stored one, line "STATE WxH CRC32"; a state drawn but
// not stored, or stored but not drawn, fails too.
int compareDigests(const std::filesystem::path& file, const std::vector<std::filesystem::path>& files) {
    std::map<std::string, std::string> stored;
    std::ifstream in(file);
    if (!in) {
        std::printf("no stored digests in %s\n", file.c_str());
        return 1;
    }
    for (std::string state, size, crc; in >> state >> size >> crc;) {
        stored[state] = size + " " + crc;
    }
    int failed = 0;
    for (const auto& f : files) {
        const std::string state = f.stem().string();
        SDL_Surface* s = loadArgb(f);
        const std::string drawn = s ? digest(s) : "unreadable";
        SDL_FreeSurface(s);
        auto it = stored.find(state);
        const bool ok = it != stored.end() && it->second == drawn;
        std::printf("%s: %s\n", state.c_str(),
                    ok                   ? "the stored frame"
                    : it == stored.end() ? "FAILS, no stored frame"
                                         : "FAILS, not the stored frame");
        failed += ok ? 0 : 1;
        if (it != stored.end()) {
            stored.erase(it);
        }
    }
    for (const auto& [state, d] : stored) {
        std::printf("%s: FAILS, stored but not drawn\n", state.c_str());
        ++failed;
    }
    std::printf("%zu states, %d not the stored frames\n", files.size(), failed);
    return failed ? 1 : 0;
}

int writeDigests(const std::filesystem::path& file, const std::vector<std::filesystem::path>& files) {
    std::string text;
    for (const auto& f : files) {
        SDL_Surface* s = loadArgb(f);
        if (!s) {
            std::fprintf(stderr, "compare_pictures: cannot read %s\n", f.c_str());
            return 1;
        }
        text += f.stem().string() + " " + digest(s) + "\n";
        SDL_FreeSurface(s);
    }
    std::ofstream out(file, std::ios::trunc);
    if (!(out << text) || !out.flush()) {
        std::fprintf(stderr, "compare_pictures: cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("%zu states stored in %s\n", files.size(), file.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[1] : "";
    if (argc != 4) {
        std::fprintf(stderr, "usage: compare_pictures DRAWN_DIR REFERENCE_DIR TOLERANCE\n"
                             "       compare_pictures --digests|--write-digests DRAWN_DIR DIGEST_FILE\n");
        return 2;
    }
    const bool digests = mode == "--digests" || mode == "--write-digests";
    const std::filesystem::path drawn = digests ? argv[2] : argv[1];
    const std::vector<std::filesystem::path> files = screenshots(drawn);
    if (files.empty()) {
        std::fprintf(stderr, "compare_pictures: no screenshot in %s\n", drawn.c_str());
        return 1;
    }
    if (mode == "--digests") {
        return compareDigests(argv[3], files);
    }
    if (mode == "--write-digests") {
        return writeDigests(argv[3], files);
    }
    return compareFolders(argv[2], std::atoi(argv[3]), files);
}
