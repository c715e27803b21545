#include "engine/services/PictureStore.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/PngDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <utility>

namespace engine {

namespace {
// A few workers: a scene names a dozen pictures or so at once; more threads would only
// contend with the frame being drawn.
constexpr unsigned kWorkers = 3;

void findVisible(PictureStore::Picture& p) {
    p.visibleRows.resize(std::size_t(p.height));
    PictureStore::Picture::Box box{p.width, p.height, 0, 0};
    for (int y = 0; y < p.height; ++y) {
        const std::uint32_t* row = p.pixels.data() + std::size_t(y) * p.width;
        int from = 0, to = p.width;
        while (from < to && row[from] >> 24 == 0) {
            ++from;
        }
        while (to > from && row[to - 1] >> 24 == 0) {
            --to;
        }
        if (from == to) {
            continue;
        }
        p.visibleRows[std::size_t(y)] = {from, to};
        box = {std::min(box.x0, from), std::min(box.y0, y), std::max(box.x1, to), y + 1};
    }
    p.visible = box.x0 < box.x1 ? box : PictureStore::Picture::Box{};
}
} // namespace

PictureStore& PictureStore::getInstance() {
    static PictureStore* instance = new PictureStore();
    return *instance;
}

PictureStore::PictureStore() {
    // SDL learns the processor's features on first use, and two threads doing that at once
    // can leave it believing there are none for good: no sound conversion at all, then.
    SDL_HasSSE2();
    // Decoded pictures come and go with scenes: each in its own mapping, so that a freed
    // one is handed back to the system at once. Sprites and animation frames of 32 KB and
    // more count too: in the heap they are decoded on several threads into as many arenas,
    // whose holes a day after day of scenes grows by megabytes.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024);
    // SDL shares one description per pixel format among all surfaces (palettes aside).
    // Made here, before any worker starts, they are never made (nor freed) by two threads
    // at once.
    for (std::uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888,
                                 SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24}) {
        SDL_AllocFormat(format);
    }
}

PictureStore::~PictureStore() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    for (std::thread& t : m_workers) {
        t.join();
    }
}

void PictureStore::setDecodeAhead(bool on) {
    std::lock_guard lock(m_mutex);
    m_ahead = on;
}

bool PictureStore::isDecodeAhead() const {
    std::lock_guard lock(m_mutex);
    return m_ahead;
}

void PictureStore::prefetch(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (!m_ahead || m_stopping || !m_entries.try_emplace(path).second) {
        return;
    }
    queue(path);
}

struct PictureStore::ClaimToken {
    PictureStore* store;
    std::string path;
    std::uint64_t generation;
    ClaimToken(PictureStore* s, std::string p, std::uint64_t g)
        : store(s), path(std::move(p)), generation(g) {}
    ~ClaimToken() { store->release(path, generation); }
};

PictureStore::Claim PictureStore::claim(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (!m_ahead || m_stopping) {
        return nullptr;
    }
    auto [it, added] = m_entries.try_emplace(path);
    Entry& e = it->second;
    ++e.claims;
    if (e.age) {
        m_ages.erase(*e.age);
        e.age.reset();
    }
    if (added) {
        queue(path);
    }
    return std::make_shared<ClaimToken>(this, path, m_generation);
}

void PictureStore::release(const std::string& path, std::uint64_t generation) {
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(path);
    if (generation != m_generation || it == m_entries.end() || --it->second.claims > 0) {
        return;
    }
    Entry& e = it->second;
    if (e.state == Entry::State::Queued) {
        // Not started and no longer wanted: a worker that reaches it finds it gone.
        m_entries.erase(it);
    } else if (e.state == Entry::State::Done && e.picture) {
        makeDroppable(path, e);
        trim();
    }
}

void PictureStore::queue(const std::string& path) {
    m_queue.push_back(path);
    if (m_workers.empty()) {
        for (unsigned i = 0; i < kWorkers; ++i) {
            m_workers.emplace_back([this] {
                work();
                // SDL keeps a thread's error text in storage it frees only for its own threads.
                SDL_TLSCleanup();
            });
        }
    }
    m_queued.notify_one();
}

PictureStore::Handle PictureStore::get(const std::string& path) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        Entry& e = m_entries[path];
        if (e.state == Entry::State::Done) {
            if (e.age) {
                m_ages.splice(m_ages.end(), m_ages, *e.age);
            }
            return e.picture;
        }
        if (e.state == Entry::State::Queued) {
            // Not started by a worker: decoding here is quicker than waiting in the queue.
            // A worker that reaches it later finds it taken.
            e.state = Entry::State::Decoding;
            lock.unlock();
            Handle picture = decode(path);
            lock.lock();
            settle(path, picture);
            return picture;
        }
        m_decoded.wait(lock, [&] {
            auto it = m_entries.find(path);
            return it == m_entries.end() || it->second.state == Entry::State::Done;
        });
    }
}

void PictureStore::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [&] { return m_stopping || !m_queue.empty() || !m_dropped.empty(); });
        if (m_stopping) {
            return;
        }
        if (!m_dropped.empty()) {
            std::vector<Handle> dropped;
            dropped.swap(m_dropped);
            lock.unlock();
            dropped.clear(); // a handle still drawn elsewhere keeps its picture
            lock.lock();
            continue;
        }
        // Newest first: the scene just made is the one about to be drawn; pictures named
        // earlier and not drawn yet can wait.
        std::string path = std::move(m_queue.back());
        m_queue.pop_back();
        auto it = m_entries.find(path);
        if (it == m_entries.end() || it->second.state != Entry::State::Queued) {
            continue;
        }
        it->second.state = Entry::State::Decoding;
        ++m_busy;
        lock.unlock();
        Handle picture = decode(path);
        lock.lock();
        --m_busy;
        settle(path, std::move(picture));
    }
}

void PictureStore::settle(const std::string& path, Handle picture) {
    Entry& e = m_entries[path];
    e.state = Entry::State::Done;
    e.picture = std::move(picture);
    if (e.picture) {
        m_bytes += e.picture->bytes();
        if (e.claims == 0) {
            makeDroppable(path, e);
        }
        trim();
    }
    m_decoded.notify_all();
}

void PictureStore::makeDroppable(const std::string& path, Entry& e) {
    e.age = m_ages.insert(m_ages.end(), path);
}

void PictureStore::trim() {
    // The newest unclaimed picture stays whatever its size: it was asked for last.
    while (m_bytes > m_budget && m_ages.size() > 1) {
        auto it = m_entries.find(m_ages.front());
        m_bytes -= it->second.picture->bytes();
        m_ages.pop_front();
        Handle picture = std::move(it->second.picture);
        m_entries.erase(it);
        // Handing a large picture's pages back takes the kernel a while, a scene's worth
        // a good part of a frame: the workers do it, when there are any.
        if (!m_workers.empty() && !m_stopping) {
            m_dropped.push_back(std::move(picture));
            m_queued.notify_one();
        }
    }
}

void PictureStore::setBudget(std::size_t bytes) {
    std::lock_guard lock(m_mutex);
    m_budget = bytes;
    trim();
}

std::size_t PictureStore::getBytesHeld() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

std::size_t PictureStore::getCount() const {
    std::lock_guard lock(m_mutex);
    return std::size_t(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& kv) {
        return kv.second.state == Entry::State::Done && kv.second.picture;
    }));
}

void PictureStore::clear() {
    std::unique_lock lock(m_mutex);
    m_queue.clear();
    m_decoded.wait(lock, [&] {
        return std::none_of(m_entries.begin(), m_entries.end(),
                            [](const auto& kv) { return kv.second.state == Entry::State::Decoding; });
    });
    m_entries.clear();
    m_ages.clear();
    m_bytes = 0;
    ++m_generation;
}

std::size_t PictureStore::dropUnclaimed() {
    std::lock_guard lock(m_mutex);
    std::size_t before = m_bytes;
    for (const std::string& path : m_ages) {
        auto it = m_entries.find(path);
        m_bytes -= it->second.picture->bytes();
        m_entries.erase(it);
    }
    m_ages.clear();
    return before - m_bytes;
}

PictureStore::Handle PictureStore::decode(const std::string& path) {
    std::string why;
    SDL_Surface* loaded = PngDecoder::load(path, why);
    if (!loaded) {
        Log::print("renderer: cannot decode %s: %s", path.c_str(), why.c_str());
        return nullptr;
    }
    auto p = std::make_shared<Picture>();
    p->decodedFormat = loaded->format->format;
    p->width = loaded->w;
    p->height = loaded->h;
    p->pixels.resize(std::size_t(loaded->w) * loaded->h);
    // Straight into the picture's own pixels, without a second surface on the way.
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(p->pixels.data(), p->width, p->height, 32,
                                                           p->width * 4, SDL_PIXELFORMAT_ARGB8888);
    bool converted = argb && SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE) == 0 &&
                     SDL_BlitSurface(loaded, nullptr, argb, nullptr) == 0;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Log::print("renderer: cannot decode %s: %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    p->opaque =
        std::all_of(p->pixels.begin(), p->pixels.end(), [](std::uint32_t c) { return c >> 24 == 255; });
    p->uniform =
        !p->pixels.empty() && std::all_of(p->pixels.begin(), p->pixels.end(),
                                          [first = p->pixels[0]](std::uint32_t c) { return c == first; });
    p->visible = {0, 0, p->width, p->height};
    if (!p->opaque) {
        findVisible(*p);
    }
    return p;
}

} // namespace engine
