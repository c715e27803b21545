#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Decoded pictures by file, kept apart from the texture cache: a scene that empties the
// cache at its start still finds the pictures it shares with the last one decoded. With
// decoding ahead on, a picture is decoded on worker threads as soon as a texture names
// it, so a scene's pictures are ready while the fade into it runs; a draw that comes
// first waits for that decode or does it itself. A picture stays while a texture names it;
// the rest are kept up to a budget.
class PictureStore {
public:
    // ARGB8888 pixels, rows packed, as the file has them: blending rounds as SDL's does from
    // straight alpha, and only opaque pictures are copied by pixman, for which straight and
    // premultiplied are the same pixels.
    struct Picture {
        int width = 0, height = 0;
        bool opaque = false;  // every pixel has full alpha
        bool uniform = false; // every pixel the same, colour and alpha
        // The SDL pixel format the file decodes to: SDL's own renderers blit (and round)
        // by the texture's format, so their textures keep it.
        std::uint32_t decodedFormat = 0;
        std::vector<std::uint32_t> pixels;
        // Where the pixels with any alpha lie, so that blending can pass the wholly clear
        // ones by: per row, its first such column and one past its last (0, 0 for a clear
        // row), empty when every pixel is opaque; and the box around them all, the whole
        // picture when opaque, from x0, y0 to x1, y1 not included (empty when all clear).
        struct Span {
            int from = 0, to = 0;
        };
        std::vector<Span> visibleRows;
        struct Box {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        } visible;
        std::size_t bytes() const { return pixels.size() * 4 + visibleRows.size() * sizeof(Span); }
    };
    using Handle = std::shared_ptr<const Picture>;

    static PictureStore& getInstance();
    PictureStore();
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Worker threads start on the first picture asked for ahead; off, prefetch does nothing.
    void setDecodeAhead(bool on);
    bool isDecodeAhead() const;
    // Queues the file for decoding unless it is held or queued.
    void prefetch(const std::string& path);
    // As prefetch, and the picture is kept, whatever the budget, while the claim lives: a
    // texture holds one, so a picture a scene made a texture for is not dropped before its
    // first draw, however late in the scene that comes. Null with decoding ahead off.
    using Claim = std::shared_ptr<void>;
    Claim claim(const std::string& path);
    // The decoded picture; null, with one log line, when the file cannot be decoded.
    Handle get(const std::string& path);

    // Pictures no claim holds are dropped, the longest unclaimed or unasked for first,
    // past this many bytes.
    void setBudget(std::size_t bytes);
    std::size_t getBytesHeld() const;
    std::size_t getCount() const;
    // Drops every held picture and waits out the decodes under way.
    void clear();
    // Drops every decoded picture that no claim holds (memory is low); the bytes let go.
    std::size_t dropUnclaimed();

    static Handle decode(const std::string& path);

private:
    struct Entry {
        enum class State { Queued, Decoding, Done } state = State::Queued;
        Handle picture;
        int claims = 0;
        // In m_ages: decoded and claimed by none, so it may be dropped.
        std::optional<std::list<std::string>::iterator> age;
    };
    struct ClaimToken;
    void release(const std::string& path, std::uint64_t generation);
    void work();
    // With the lock held.
    void queue(const std::string& path);
    void settle(const std::string& path, Handle picture);
    void makeDroppable(const std::string& path, Entry& e);
    void trim();

    mutable std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_decoded;
    std::unordered_map<std::string, Entry> m_entries;
    std::deque<std::string> m_queue;
    std::list<std::string> m_ages; // droppable pictures, most recently asked for last
    std::vector<Handle> m_dropped; // to be let go of on a worker
    // Counts clear()s: a claim made before one has nothing left to release.
    std::uint64_t m_generation = 0;
    std::size_t m_bytes = 0;
    std::size_t m_budget = 32u << 20;
    bool m_ahead = false;
    bool m_stopping = false;
    int m_busy = 0;
    std::vector<std::thread> m_workers;
};

} // namespace engine
