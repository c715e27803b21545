#include "engine/services/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <climits>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace {

// Strips of a frame deflated at once; a picture of few rows or bytes takes fewer, as below
// kLeastStripBytes a thread costs about what it saves.
constexpr int kMostStrips = 4;
constexpr std::size_t kLeastStripBytes = 64 * 1024;
// The fastest level, with unfiltered rows: about four times quicker than the default level,
// and no larger for the game's flat colours.
constexpr int kLevel = 1;
// zlib's header for a 32 KB window at the fastest level.
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};
constexpr std::size_t kLargestChunk = 0x7fffffff;
// Rows are made and deflated this many bytes at a time (or a row at a time, if longer).
constexpr std::size_t kBatchBytes = 32 * 1024;

void putBigEndian(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value >> 24);
    at[1] = std::uint8_t(value >> 16);
    at[2] = std::uint8_t(value >> 8);
    at[3] = std::uint8_t(value);
}

// One strip's rows as a raw deflate stream; every strip but the last ends on a byte boundary
// with a sync flush, so that the strips read one after another as one stream.
struct Strip {
    int firstRow = 0;
    int rows = 0;
    bool last = false;
    // The zlib header leads the first strip's bytes; the stream's adler32 is put behind
    // the last one's once every strip is done.
    std::vector<std::uint8_t> bytes;
    std::size_t used = 0; // of bytes, the rest being room
    uLong adler = 0;
    std::size_t rawSize = 0;
    uLong crc = 0; // of "IDAT" and bytes
    const char* failure = nullptr;
};

uLong chunkCrc(const char* type, const std::uint8_t* data, std::size_t size) {
    uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(type), 4);
    // zlib answers a null buffer with the starting value, not the crc so far.
    return size > 0 ? crc32_z(crc, data, size) : crc;
}

std::size_t rowBytes(const PngEncoder::Picture& picture) {
    return 1 + std::size_t(picture.width) * 4;
}

constexpr std::uint32_t rgbaOf(std::uint32_t bgra) {
    return (bgra & 0xff00ff00u) | ((bgra >> 16) & 0xffu) | ((bgra & 0xffu) << 16);
}

// Filter byte 0 (none), then each pixel's R, G, B, A. B and R are swapped in words, eight
// pixels at a time through a block of fixed size, which the compiler turns into vector code.
void rawRows(const PngEncoder::Picture& picture, int firstRow, int rows, std::uint8_t* out) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::size_t kBlock = 8;
    const std::size_t width = std::size_t(picture.width);
    for (int y = firstRow; y < firstRow + rows; ++y) {
        const std::uint8_t* in = picture.pixels + std::size_t(y) * picture.pitch;
        *out++ = 0;
        std::size_t x = 0;
        for (; x + kBlock <= width; x += kBlock) {
            std::uint32_t block[kBlock];
            std::memcpy(block, in + x * 4, sizeof block);
            for (std::uint32_t& word : block) {
                word = rgbaOf(word);
            }
            std::memcpy(out + x * 4, block, sizeof block);
        }
        for (; x < width; ++x) {
            std::uint32_t word;
            std::memcpy(&word, in + x * 4, 4);
            word = rgbaOf(word);
            std::memcpy(out + x * 4, &word, 4);
        }
        out += width * 4;
    }
}

// Hands size bytes to deflate, its output going to strip.bytes from strip.used on; the
// reason when zlib would not take them.
const char* deflateSome(z_stream& z, const std::uint8_t* in, std::size_t size, int flush, Strip& strip) {
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = uInt(size);
    for (;;) {
        // Room for a flush marker whole, so that none is repeated.
        if (strip.bytes.size() - strip.used < 64) {
            strip.bytes.resize(strip.bytes.size() * 2);
        }
        std::size_t room = std::min<std::size_t>(strip.bytes.size() - strip.used, UINT_MAX);
        z.next_out = strip.bytes.data() + strip.used;
        z.avail_out = uInt(room);
        int result = deflate(&z, flush);
        strip.used += room - z.avail_out;
        if (result == Z_STREAM_END) {
            return nullptr;
        }
        if (result != Z_OK) {
            return "the image data could not be compressed";
        }
        if (z.avail_in == 0 && (flush == Z_NO_FLUSH || (flush == Z_SYNC_FLUSH && z.avail_out > 0))) {
            return nullptr;
        }
    }
}

// The strip's rows a batch at a time: a strip of a frame whole would be large enough to
// come from the system afresh on every photo.
const char* deflateRows(const PngEncoder::Picture& picture, Strip& strip) {
    const std::size_t row = rowBytes(picture);
    const int batchRows = int(std::clamp<std::size_t>(kBatchBytes / row, 1, std::size_t(strip.rows)));
    std::vector<std::uint8_t> batch(row * std::size_t(batchRows));
    // Most frames deflate to a twentieth of their size or less; noise grows the buffer.
    strip.bytes.resize(strip.used + row * std::size_t(strip.rows) / 8 + 4096);
    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return "out of memory";
    }
    strip.adler = adler32_z(0, nullptr, 0);
    const char* failure = nullptr;
    const int end = strip.firstRow + strip.rows;
    for (int y = strip.firstRow; y < end && !failure; y += batchRows) {
        int rows = std::min(batchRows, end - y);
        std::size_t size = row * std::size_t(rows);
        rawRows(picture, y, rows, batch.data());
        strip.adler = adler32_z(strip.adler, batch.data(), size);
        strip.rawSize += size;
        int flush = y + rows < end ? Z_NO_FLUSH : strip.last ? Z_FINISH : Z_SYNC_FLUSH;
        failure = deflateSome(z, batch.data(), size, flush, strip);
    }
    deflateEnd(&z);
    return failure;
}

void deflateStrip(const PngEncoder::Picture& picture, Strip& strip) noexcept {
    try {
        if (strip.firstRow == 0) {
            strip.bytes.assign(kZlibHeader.begin(), kZlibHeader.end());
            strip.used = kZlibHeader.size();
        }
        strip.failure = deflateRows(picture, strip);
        strip.bytes.resize(strip.used);
        strip.crc = chunkCrc("IDAT", strip.bytes.data(), strip.bytes.size());
    } catch (const std::bad_alloc&) {
        strip.failure = "out of memory";
    }
}

std::vector<Strip> cutIntoStrips(const PngEncoder::Picture& picture) {
    std::size_t raw = rowBytes(picture) * std::size_t(picture.height);
    int count = int(std::clamp<std::size_t>(raw / kLeastStripBytes, 1, kMostStrips));
    count = std::min(count, picture.height);
    std::vector<Strip> strips(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int from = int(std::int64_t(picture.height) * i / count);
        int to = int(std::int64_t(picture.height) * (i + 1) / count);
        Strip& strip = strips[std::size_t(i)];
        strip.firstRow = from;
        strip.rows = to - from;
        strip.last = i == count - 1;
    }
    return strips;
}

// Every strip on a thread of its own, while this one waits: a thread started while this
// one stays busy tends to wait for its core. A strip whose thread cannot be started is
// deflated here.
void deflateAll(const PngEncoder::Picture& picture, std::vector<Strip>& strips) {
    if (strips.size() == 1) {
        deflateStrip(picture, strips.front());
        return;
    }
    // Nothing below may throw but a thread's start, while threads run.
    std::vector<std::thread> workers;
    workers.reserve(strips.size());
    std::vector<Strip*> here;
    here.reserve(strips.size());
    for (Strip& strip : strips) {
        try {
            workers.emplace_back(deflateStrip, std::cref(picture), std::ref(strip));
        } catch (const std::system_error&) {
            here.push_back(&strip);
        }
    }
    for (Strip* strip : here) {
        deflateStrip(picture, *strip);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void writeChunk(const PngEncoder::Sink& write, const char* type, const std::uint8_t* data, std::size_t size,
                uLong crc) {
    std::uint8_t head[8];
    putBigEndian(head, std::uint32_t(size));
    std::copy(type, type + 4, head + 4);
    std::uint8_t tail[4];
    putBigEndian(tail, std::uint32_t(crc));
    write(head, sizeof head);
    if (size > 0) {
        write(data, size);
    }
    write(tail, sizeof tail);
}

} // namespace

Status PngEncoder::encode(const Picture& picture, const Sink& write) {
    assert(write && "the encoder needs somewhere to write");
    if (!write) {
        return Status::failure("nowhere to write the picture");
    }
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0 ||
        picture.pitch < std::size_t(picture.width) * 4) {
        return Status::failure("the picture has no pixels");
    }
    std::vector<Strip> strips;
    try {
        strips = cutIntoStrips(picture);
        deflateAll(picture, strips);
    } catch (const std::bad_alloc&) {
        return Status::failure("out of memory");
    }
    uLong adler = adler32_z(0, nullptr, 0);
    for (const Strip& strip : strips) {
        if (strip.failure) {
            return Status::failure(strip.failure);
        }
        if (strip.bytes.size() + 4 > kLargestChunk) {
            return Status::failure("the picture is too large");
        }
        adler = adler32_combine(adler, strip.adler, z_off_t(strip.rawSize));
    }
    std::uint8_t trailer[4];
    putBigEndian(trailer, std::uint32_t(adler));
    Strip& last = strips.back();
    last.crc = crc32_z(last.crc, trailer, sizeof trailer);
    try {
        last.bytes.insert(last.bytes.end(), trailer, trailer + sizeof trailer);
    } catch (const std::bad_alloc&) {
        return Status::failure("out of memory");
    }

    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    write(kSignature, sizeof kSignature);
    std::uint8_t header[13] = {};
    putBigEndian(header, std::uint32_t(picture.width));
    putBigEndian(header + 4, std::uint32_t(picture.height));
    header[8] = 8; // bits per sample
    header[9] = 6; // RGBA; compression, filtering and interlace 0
    writeChunk(write, "IHDR", header, sizeof header, chunkCrc("IHDR", header, sizeof header));
    for (const Strip& strip : strips) {
        writeChunk(write, "IDAT", strip.bytes.data(), strip.bytes.size(), strip.crc);
    }
    writeChunk(write, "IEND", nullptr, 0, chunkCrc("IEND", nullptr, 0));
    return Status::success();
}

} // namespace engine
