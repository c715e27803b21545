#include "engine/platform/SoftwareRenderer.h"

#include "engine/core/WorkerPool.h"
#include "engine/platform/SdlBlending.h"
#include "engine/services/Log.h"
#include "engine/services/Texture.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

namespace {
// A picture not drawn in a frame is let go: the store keeps its pixels as long as its
// budget allows, and handing them back out costs next to nothing.
constexpr std::uint64_t kKeepFrames = 1;
// SDL's textures are copies of the pixels, so they are kept for a second.
constexpr std::uint64_t kKeepSdlFrames = 30;
// Beyond four threads a frame gains little: the quads' setup is done again in every band.
constexpr unsigned kMostThreads = 4;
// Bands are handed out as threads come free, so a band heavy with quads holds up none.
constexpr int kBandsPerThread = 4;

// pixman samples at pixel centres less one unit: an even step needs that unit back to
// land where SDL's half-step start does.
pixman_fixed_t nearestOffset(std::int64_t step) {
    return step % 2 == 0 ? pixman_fixed_e : 0;
}

// A quad's source rectangle in whole pixels, within the picture; empty when none of it is.
struct SourceRect {
    int x, y, w, h;
    bool empty() const { return w <= 0 || h <= 0; }

    static SourceRect of(const Quad& q, int width, int height) {
        int x = int(std::lround(q.source.origin.x)), y = int(std::lround(q.source.origin.y));
        int x1 = std::min(x + int(std::lround(q.source.size.width)), width);
        int y1 = std::min(y + int(std::lround(q.source.size.height)), height);
        x = std::max(x, 0);
        y = std::max(y, 0);
        return {x, y, x1 - x, y1 - y};
    }
};

// Past this SDL's 16.16 steps through a turned copy overflow.
constexpr float kLargestTurned = 16384;

// The surface SDL's software renderer turns a copy into, relative to the unturned
// rectangle: the box around the turned pixel centres, or for a quarter turn (quarter 0 to
// 3, else -1) the rectangle itself turned.
struct TurnedBox {
    int x, y, w, h;
    int quarter;
    double sine, cosine;

    static TurnedBox of(int width, int height, double degrees, double cx, double cy) {
        const double radians = degrees * (std::numbers::pi / 180.0);
        TurnedBox b{0, 0, 0, 0, -1, std::sin(radians), std::cos(radians)};
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (double px : {0.5, width - 0.5}) {
            for (double py : {0.5, height - 0.5}) {
                double ux = px - cx, uy = py - cy;
                double tx = b.cosine * ux - b.sine * uy + cx, ty = b.sine * ux + b.cosine * uy + cy;
                minX = std::min(minX, tx);
                maxX = std::max(maxX, tx);
                minY = std::min(minY, ty);
                maxY = std::max(maxY, ty);
            }
        }
        b.x = int(std::floor(minX));
        b.y = int(std::floor(minY));
        b.w = int(std::ceil(maxX)) - b.x;
        b.h = int(std::ceil(maxY)) - b.y;
        int quarter = int(degrees / 90);
        if (quarter == degrees / 90) {
            b.quarter = ((quarter % 4) + 4) % 4;
            b.w = b.quarter % 2 ? height : width;
            b.h = b.quarter % 2 ? width : height;
        }
        return b;
    }
};

// Texel offsets of the columns and rows of the surface SDL scales and mirrors the source
// into; whether it is scaled.
bool scaledSurface(const SourceRect& source, const CopyExPlacement& at, int W, int H, int pw,
                   std::vector<int>& columns, std::vector<int>& rows) {
    const bool scaled = source.w != W || source.h != H;
    const std::int64_t stepX = (std::int64_t(source.w) << 16) / W, stepY = (std::int64_t(source.h) << 16) / H;
    columns.resize(std::size_t(W));
    rows.resize(std::size_t(H));
    for (int i = 0; i < W; ++i) {
        int u = at.flipX ? W - 1 - i : i;
        columns[std::size_t(i)] = source.x + (scaled ? int((stepX / 2 + u * stepX) >> 16) : u);
    }
    for (int i = 0; i < H; ++i) {
        int v = at.flipY ? H - 1 - i : i;
        rows[std::size_t(i)] = (source.y + (scaled ? int((stepY / 2 + v * stepY) >> 16) : v)) * pw;
    }
    return scaled;
}

// The part of an output row with texels: from its first output column on, count of them.
struct TexelSpan {
    int from, count;
};

// SDL's 16.16 walk through the scaled W x H surface from the turned box's pixels: where a
// row of the box starts, and the step along it.
struct TurnedWalk {
    TurnedBox box;
    int W, H;
    double cx, cy;
    int isin, icos, fixedX, fixedY;
    std::int64_t stepU, stepV;

    static TurnedWalk of(int W, int H, const CopyExPlacement& at) {
        const double cx = double(at.w / 2.0f), cy = double(at.h / 2.0f);
        TurnedWalk w{TurnedBox::of(W, H, at.angle, cx, cy), W, H, cx, cy, 0, 0, 0, 0, 0, 0};
        w.isin = int(-w.box.sine * 65536.0);
        w.icos = int(w.box.cosine * 65536.0);
        w.fixedX = int(cx * 65536.0);
        w.fixedY = int(cy * 65536.0);
        w.stepU = w.icos;
        w.stepV = w.isin;
        if (w.box.quarter >= 0) {
            const int one = 1 << 16, quarter = w.box.quarter;
            w.stepU = quarter == 0 ? one : quarter == 2 ? -one : 0;
            w.stepV = quarter == 1 ? -one : quarter == 3 ? one : 0;
        }
        return w;
    }

    // Where row `row` of the box starts in the surface; a quarter turn by a path of its own.
    void start(int row, std::int64_t& u, std::int64_t& v) const {
        if (box.quarter >= 0) {
            const int quarter = box.quarter;
            u = std::int64_t(quarter == 0   ? 0
                             : quarter == 1 ? row
                             : quarter == 2 ? W - 1
                                            : W - 1 - row)
                << 16;
            v = std::int64_t(quarter == 0   ? row
                             : quarter == 1 ? H - 1
                             : quarter == 2 ? H - 1 - row
                                            : 0)
                << 16;
            return;
        }
        const double sx = double(box.x) + 0 + 0.5 - cx, sy = double(box.y) + row + 0.5 - cy;
        u = int((icos * sx - isin * sy) + fixedX - (1 << 15));
        v = int((isin * sx + icos * sy) + fixedY - (1 << 15));
    }

    // The texels of `width` pixels of row `row` from its column `first` on; outside the
    // picture the surface stays see-through.
    TexelSpan row(int row, int first, int width, const std::vector<int>& columns,
                  const std::vector<int>& rows, std::vector<int>& texels) const {
        std::int64_t u, v;
        start(row, u, v);
        u += std::int64_t(first) * stepU;
        v += std::int64_t(first) * stepV;
        std::int64_t from = 0, to = width - 1;
        sdlblend::narrow(from, to, u, stepU, 0, (std::int64_t(W) << 16) - 1);
        sdlblend::narrow(from, to, v, stepV, 0, (std::int64_t(H) << 16) - 1);
        if (from > to) {
            return {0, 0};
        }
        u += from * stepU;
        v += from * stepV;
        const int count = int(to - from + 1);
        for (int i = 0; i < count; ++i) {
            texels[std::size_t(i)] = rows[std::size_t(v >> 16)] + columns[std::size_t(u >> 16)];
            u += stepU;
            v += stepV;
        }
        return {int(from), count};
    }
};

// The format SDL's software renderer makes a texture of a picture in (see SdlRenderer).
bool sameFormatTexture(std::uint32_t decoded) {
    return decoded == SDL_PIXELFORMAT_ARGB8888 || SDL_ISPIXELFORMAT_INDEXED(decoded);
}

// The blit of a turned surface: SDL turns the texture itself when it is the whole picture
// unscaled in an 8888 format with alpha, and a surface of the output's format otherwise.
sdlblend::Blitter turnedBlitter(FrameRenderer::DrawKind kind, const Quad& q,
                                const PictureStore::Picture& pixels, const SourceRect& source, bool scaled,
                                int W, int H) {
    const std::uint32_t format = pixels.decodedFormat;
    const bool ownSurface = !scaled && source.x == 0 && source.y == 0 && W == pixels.width &&
                            H == pixels.height &&
                            (SDL_ISPIXELFORMAT_ALPHA(format) || SDL_ISPIXELFORMAT_INDEXED(format));
    const bool replaces = kind == FrameRenderer::DrawKind::FlippedCopy && pixels.opaque && q.a == 255 &&
                          q.blend == BlendMode::Alpha;
    return replaces                                   ? sdlblend::Blitter::Replace
           : !ownSurface || sameFormatTexture(format) ? sdlblend::Blitter::PixelAlpha
                                                      : sdlblend::Blitter::Converting;
}
} // namespace

SoftwareRenderer::SoftwareRenderer(SDL_Surface* target, Size design, int threads)
    : m_target(target), m_design(design),
      m_threads(threads > 0 ? threads
                            : int(std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads))) {
    m_quads.reserve(512);
    m_order.reserve(512);
    m_ops.reserve(512);
    m_sdlRenderer = SDL_CreateSoftwareRenderer(target);
    if (!m_sdlRenderer) {
        Log::print("renderer: cannot draw in software: %s", SDL_GetError());
    } else {
        m_sdl = std::make_unique<SdlRenderer>(m_sdlRenderer, design);
        m_sdl->setTextureKeepFrames(kKeepSdlFrames);
    }
    m_size = {double(target->w), double(target->h)};
    m_toOutput = SdlRenderer::outputTransform(m_design, m_size);
    m_whole = makeBand(0, target->h);
    if (m_threads > 1) {
        const int bands = std::min(m_threads * kBandsPerThread, std::max(target->h, 1));
        for (int i = 0; i < bands; ++i) {
            m_bands.push_back(makeBand(target->h * i / bands, target->h * (i + 1) / bands));
        }
    }
}

SoftwareRenderer::Band SoftwareRenderer::makeBand(int top, int bottom) const {
    Band b;
    b.top = top;
    b.bottom = bottom;
    b.output = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, m_target->w, bottom - top,
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(m_target->pixels) +
                                         std::size_t(top) * m_target->pitch),
        m_target->pitch);
    b.texels.resize(std::size_t(m_target->w));
    return b;
}

SoftwareRenderer::~SoftwareRenderer() {
    m_pool.reset();
    releaseTextures();
    m_sdl.reset();
    if (m_sdlRenderer) {
        SDL_DestroyRenderer(m_sdlRenderer);
    }
    if (m_whole.output) {
        pixman_image_unref(m_whole.output);
    }
    for (Band& b : m_bands) {
        if (b.output) {
            pixman_image_unref(b.output);
        }
    }
}

void SoftwareRenderer::beginFrame() {
    m_quads.clear();
}

void SoftwareRenderer::submit(const Quad& quad) {
    m_quads.push_back(quad);
}

void SoftwareRenderer::endFrame() {
    ++m_frame;
    if (!m_whole.output || !m_sdl) {
        m_quads.clear();
        return;
    }
    m_order.clear();
    for (const Quad& q : m_quads) {
        m_order.push_back(&q);
    }
    auto byZ = [](const Quad* a, const Quad* b) { return a->globalZ < b->globalZ; };
    if (!std::is_sorted(m_order.begin(), m_order.end(), byZ)) {
        std::stable_sort(m_order.begin(), m_order.end(), byZ);
    }
    auto opaque = [this](const Texture& t) {
        Picture* p = pictureFor(t);
        return p && p->pixels->opaque;
    };
    // Everything that needs this thread (pictures, counts, the log) is done before drawing.
    m_ops.clear();
    bool sdlDraws = false;
    for (std::size_t i = SdlRenderer::firstVisible(m_order, m_toOutput, m_size, opaque); i < m_order.size();
         ++i) {
        const Quad& q = *m_order[i];
        if (q.a == 0 || q.dest.size.width == 0 || q.dest.size.height == 0) {
            continue;
        }
        Op op{};
        if (prepare(q, SdlRenderer::classify(q, m_toOutput), op)) {
            m_ops.push_back(op);
            sdlDraws = sdlDraws || op.kind == DrawKind::FillGeometry;
        }
    }
    findCovered();
    if (sdlDraws || m_bands.empty() || m_ops.empty()) {
        // SDL's draws go between ours, on this thread, over the whole frame; a frame with
        // nothing to draw is only cleared, not worth waking the threads for.
        clear(m_whole);
        m_sdl->beginBatch();
        bool sdlPending = false;
        for (const Op& op : m_ops) {
            if (op.kind != DrawKind::FillGeometry) {
                // SDL queues its draws; they land before ours do.
                if (sdlPending) {
                    SDL_RenderFlush(m_sdlRenderer);
                    sdlPending = false;
                }
                drawUncovered(op, m_whole);
            } else {
                m_sdl->draw(*op.quad);
                sdlPending = true;
            }
        }
        m_sdl->endBatch();
    } else {
        if (!m_pool) {
            m_pool = std::make_unique<WorkerPool>(m_threads - 1);
        }
        m_pool->run(int(m_bands.size()), [&](int i) {
            Band& band = m_bands[std::size_t(i)];
            clear(band);
            for (const Op& op : m_ops) {
                drawUncovered(op, band);
            }
        });
    }
    m_quads.clear();
    dropStalePictures();
}

namespace {
// Output pixels from x0, y0 to x1, y1 (not included).
struct PixelBox {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Takes the rows top to bottom out of the runs, pairs of rows from and to.
void cut(std::vector<int>& runs, std::vector<int>& left, int top, int bottom) {
    left.clear();
    for (std::size_t i = 0; i < runs.size(); i += 2) {
        const int a = runs[i], b = runs[i + 1];
        if (bottom <= a || top >= b) {
            left.insert(left.end(), {a, b});
            continue;
        }
        if (a < top) {
            left.insert(left.end(), {a, top});
        }
        if (bottom < b) {
            left.insert(left.end(), {bottom, b});
        }
    }
    runs.swap(left);
}
} // namespace

void SoftwareRenderer::findCovered() {
    const int W = m_target->w, H = m_target->h;
    auto clip = [&](PixelBox b) {
        return PixelBox{std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, W), std::min(b.y1, H)};
    };
    // Where each op may write, and where it writes every pixel over what is under it: an
    // opaque fill, or a copy of a wholly opaque picture at full alpha, which replaces.
    std::vector<PixelBox> reach(m_ops.size()), covers(m_ops.size(), PixelBox{0, 0, 0, 0});
    for (std::size_t i = 0; i < m_ops.size(); ++i) {
        const Op& op = m_ops[i];
        PixelBox box{0, 0, W, H};
        if (op.kind == DrawKind::FillGeometry) {
            // SDL draws these: never left out, and nothing is known of what they leave.
        } else if (!op.picture) {
            const int x = int(op.rect.x), y = int(op.rect.y);
            box = clip({x, y, x + std::max(int(op.rect.w), 1), y + std::max(int(op.rect.h), 1)});
            if (op.quad->a == 255 && op.quad->blend == BlendMode::Alpha) {
                covers[i] = box;
            }
        } else if (op.kind == DrawKind::Copy) {
            const int x = int(op.rect.x), y = int(op.rect.y);
            box = clip({x, y, x + int(op.rect.w), y + int(op.rect.h)});
            const PictureStore::Picture& p = *op.picture->pixels;
            if (p.opaque && op.quad->a == 255 && op.quad->blend == BlendMode::Alpha &&
                !SourceRect::of(*op.quad, p.width, p.height).empty()) {
                covers[i] = box;
            }
        } else {
            // Skewed and turned copies land within a pixel or two of their corners' box.
            const QuadBox b = QuadBox::of(op.corners);
            constexpr double kMargin = 3;
            if (std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1)) {
                auto at = [](double v, int lo, int hi) { return int(std::clamp(v, double(lo), double(hi))); };
                box = clip({at(std::floor(b.x0) - kMargin, 0, W), at(std::floor(b.y0) - kMargin, 0, H),
                            at(std::ceil(b.x1) + kMargin, 0, W), at(std::ceil(b.y1) + kMargin, 0, H)});
            }
        }
        reach[i] = box;
    }
    // An op draws the rows of its box that no later cover spans from side to side of it: a
    // cover replaces every pixel under it whatever was drawn there before.
    m_runs.clear();
    std::vector<int> runs, left;
    for (std::size_t i = 0; i < m_ops.size(); ++i) {
        const PixelBox& box = reach[i];
        runs.clear();
        if (!box.empty()) {
            runs.insert(runs.end(), {box.y0, box.y1});
        }
        for (std::size_t j = i + 1; j < m_ops.size() && !runs.empty(); ++j) {
            const PixelBox& c = covers[j];
            if (!c.empty() && c.x0 <= box.x0 && c.x1 >= box.x1) {
                cut(runs, left, c.y0, c.y1);
            }
        }
        m_ops[i].firstRun = int(m_runs.size());
        m_ops[i].runCount = int(runs.size() / 2);
        for (std::size_t k = 0; k < runs.size(); k += 2) {
            m_runs.push_back({runs[k], runs[k + 1]});
        }
    }
    // Nor need the rows a cover spans from side to side be cleared first.
    runs.assign({0, H});
    for (const PixelBox& c : covers) {
        if (!c.empty() && c.x0 == 0 && c.x1 == W) {
            cut(runs, left, c.y0, c.y1);
        }
    }
    m_clear.clear();
    for (std::size_t k = 0; k < runs.size(); k += 2) {
        m_clear.push_back({runs[k], runs[k + 1]});
    }
}

void SoftwareRenderer::clear(Band& band) const {
    pixman_color_t black{0, 0, 0, 0xffff};
    for (const Rows& r : m_clear) {
        const int top = std::max(r.top, band.top), bottom = std::min(r.bottom, band.bottom);
        if (top < bottom) {
            pixman_box32_t box{0, top - band.top, m_target->w, bottom - band.top};
            pixman_image_fill_boxes(PIXMAN_OP_SRC, band.output, &black, 1, &box);
        }
    }
}

void SoftwareRenderer::drawUncovered(const Op& op, Band& band) const {
    for (int k = 0; k < op.runCount; ++k) {
        const Rows& r = m_runs[std::size_t(op.firstRun + k)];
        band.from = std::max(r.top, band.top);
        band.to = std::min(r.bottom, band.bottom);
        if (band.from < band.to) {
            draw(op, band);
        }
    }
}

bool SoftwareRenderer::prepare(const Quad& q, DrawKind kind, Op& op) {
    op.quad = &q;
    op.kind = kind;
    if (kind == DrawKind::FillGeometry) {
        return true;
    }
    op.corners = QuadCorners::of(q, m_toOutput * q.toWorld);
    const QuadCorners& c = op.corners;
    if (QuadBox::of(c).outside(m_size.width, m_size.height)) {
        return false;
    }
    op.rect = AlignedRect::of(c);
    if (!q.texture) {
        op.picture = nullptr;
        ++m_counts.fills;
        return true;
    }
    op.picture = pictureFor(*q.texture);
    if (!op.picture) {
        return false;
    }
    if (kind == DrawKind::Geometry) {
        ++m_counts.geometry;
    } else if (kind == DrawKind::Copy) {
        ++m_counts.copies;
    } else {
        const CopyExPlacement at = CopyExPlacement::of(c, kind == DrawKind::RotatedCopy);
        // Also false for a size that is not a number.
        if (!(at.w <= kLargestTurned && at.h <= kLargestTurned)) {
            if (!m_toldTooLarge) {
                Log::print("renderer: a turned copy of %s %.0fx%.0f is too large to draw",
                           q.texture->getPath().c_str(), double(at.w), double(at.h));
                m_toldTooLarge = true;
            }
            return false;
        }
        ++(kind == DrawKind::RotatedCopy ? m_counts.rotatedCopies : m_counts.flippedCopies);
    }
    return true;
}

void SoftwareRenderer::draw(const Op& op, Band& band) const {
    if (!op.picture) {
        fill(op, band);
    } else if (op.kind == DrawKind::Geometry) {
        skewed(op, band);
    } else if (op.kind == DrawKind::Copy) {
        copy(op, band);
    } else {
        turned(op, band);
    }
}

void SoftwareRenderer::skewed(const Op& op, Band& band) const {
    // The corners and texture coordinates in float, as SDL is handed them, then in whole
    // pixels and texels as its software renderer takes them.
    const Quad& q = *op.quad;
    const QuadCorners& c = op.corners;
    const int pw = op.picture->pixels->width, ph = op.picture->pixels->height;
    const int sx = int(std::lround(q.source.origin.x)), sy = int(std::lround(q.source.origin.y));
    const int sw = int(std::lround(q.source.size.width)), sh = int(std::lround(q.source.size.height));
    const float u0 = float(sx) / pw, v0 = float(sy) / ph, u1 = float(sx + sw) / pw, v1 = float(sy + sh) / ph;
    const Vec2 at[4] = {c.topLeft, c.topLeft + c.across, c.topLeft + c.across + c.down, c.topLeft + c.down};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    sdlblend::Corner k[4];
    for (int i = 0; i < 4; ++i) {
        k[i] = {int(float(at[i].x)), int(float(at[i].y)), int(uv[i][0] * float(pw)),
                int(uv[i][1] * float(ph))};
    }
    auto* out = static_cast<std::uint32_t*>(m_target->pixels);
    const int pitch = m_target->pitch / 4;
    const std::uint32_t* pixels = op.picture->pixels->pixels.data();
    const sdlblend::Modulation mod{q.r, q.g, q.b, q.a};
    const PictureStore::Picture::Box& seen = op.picture->pixels->visible;
    const sdlblend::TexelBox visible{seen.x0, seen.y0, seen.x1, seen.y1};
    for (const auto& [a, b, d] : {std::array{k[0], k[1], k[2]}, std::array{k[0], k[2], k[3]}}) {
        sdlblend::triangle(out, pitch, m_target->w, band.from, band.to, pixels, pw, a, b, d, mod, q.blend,
                           visible, band.texels.data());
    }
}

void SoftwareRenderer::turned(const Op& op, Band& band) const {
    // SDL's software renderer scales the source to the truncated rectangle, turns that about
    // the float centre into a see-through surface just big enough, and blits the surface
    // unscaled. Here each output pixel goes straight back to its texel through the same
    // steps, with the same roundings.
    const Quad& q = *op.quad;
    const Picture& p = *op.picture;
    const int pw = p.pixels->width, ph = p.pixels->height;
    const SourceRect source = SourceRect::of(q, pw, ph);
    const CopyExPlacement at = CopyExPlacement::of(op.corners, op.kind == DrawKind::RotatedCopy);
    const int W = int(at.w), H = int(at.h);
    if (source.empty() || W <= 0 || H <= 0) {
        return;
    }
    const TurnedWalk walk = TurnedWalk::of(W, H, at);
    const int ox = int(at.x) + walk.box.x, oy = int(at.y) + walk.box.y;
    const int x0 = std::max(ox, 0), y0 = std::max(oy, band.from);
    const int x1 = std::min(ox + walk.box.w, m_target->w), y1 = std::min(oy + walk.box.h, band.to);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const bool scaled = scaledSurface(source, at, W, H, pw, band.columns, band.rows);
    const sdlblend::Modulation mod{q.r, q.g, q.b, q.a};
    const sdlblend::Blitter blitter = turnedBlitter(op.kind, q, *p.pixels, source, scaled, W, H);
    const std::uint32_t* pixels = p.pixels->pixels.data();
    auto* out = static_cast<std::uint8_t*>(m_target->pixels);
    for (int y = y0; y < y1; ++y) {
        const TexelSpan span = walk.row(y - oy, x0 - ox, x1 - x0, band.columns, band.rows, band.texels);
        if (span.count > 0) {
            sdlblend::row(reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * m_target->pitch) + x0 +
                              span.from,
                          pixels, band.texels.data(), span.count, q.blend, mod, blitter);
        }
    }
}

void SoftwareRenderer::fill(const Op& op, Band& band) const {
    // SDL's software renderer fills whole pixels from the truncated corner, at least one.
    const Quad& q = *op.quad;
    int x0 = std::max(int(op.rect.x), 0), y0 = std::max(int(op.rect.y), band.from);
    int x1 = std::min(int(op.rect.x) + std::max(int(op.rect.w), 1), m_target->w);
    int y1 = std::min(int(op.rect.y) + std::max(int(op.rect.h), 1), band.to);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    if (q.a == 255 && q.blend == BlendMode::Alpha) {
        pixman_color_t color{std::uint16_t(q.r * 257), std::uint16_t(q.g * 257), std::uint16_t(q.b * 257),
                             0xffff};
        pixman_box32_t box{x0, y0 - band.top, x1, y1 - band.top};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, band.output, &color, 1, &box);
        return;
    }
    auto* out = static_cast<std::uint8_t*>(m_target->pixels);
    for (int row = y0; row < y1; ++row) {
        sdlblend::fill(reinterpret_cast<std::uint32_t*>(out + std::size_t(row) * m_target->pitch) + x0,
                       x1 - x0, q.r, q.g, q.b, q.a, q.blend);
    }
}

void SoftwareRenderer::copy(const Op& op, Band& band) const {
    const Quad& q = *op.quad;
    const Picture& p = *op.picture;
    const int pw = p.pixels->width, ph = p.pixels->height;
    const SourceRect source = SourceRect::of(q, pw, ph);
    if (source.empty()) {
        return;
    }
    const int sx = source.x, sy = source.y, sw = source.w, sh = source.h;
    // SDL truncates the destination to whole pixels.
    const int dx = int(op.rect.x), dy = int(op.rect.y), dw = int(op.rect.w), dh = int(op.rect.h);
    if (dw <= 0 || dh <= 0) {
        return;
    }
    const int W = m_target->w, H = m_target->h;
    const int x0 = std::max(dx, 0), y0 = std::max(dy, band.from);
    const int x1 = std::min(dx + dw, W), y1 = std::min(dy + dh, band.to);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const bool scaled = sw != dw || sh != dh;
    // SDL scales the whole rectangle before clipping it to the output, stepping through
    // the source in 16.16 from half a step in.
    const std::int64_t stepX = (std::int64_t(sw) << 16) / dw, stepY = (std::int64_t(sh) << 16) / dh;
    const sdlblend::Modulation mod{q.r, q.g, q.b, q.a};
    // SDL replaces what is under an opaque picture copied at full alpha (see SdlRenderer).
    const bool replaces = p.pixels->opaque && q.a == 255 && q.blend == BlendMode::Alpha;
    if (replaces && !mod.tinted() && sw == dw) {
        // Rows read straight along are copied as they are, scaled or not down the picture.
        auto* out = static_cast<std::uint8_t*>(m_target->pixels);
        for (int y = y0; y < y1; ++y) {
            const int row = sy + (scaled ? int((stepY / 2 + std::int64_t(y - dy) * stepY) >> 16) : y - dy);
            std::memcpy(out + std::size_t(y) * m_target->pitch + std::size_t(x0) * 4,
                        p.pixels->pixels.data() + std::size_t(row) * pw + sx + (x0 - dx),
                        std::size_t(x1 - x0) * 4);
        }
        return;
    }
    if (replaces && !mod.tinted()) {
        // pixman's copies are exact and quick, and an opaque picture's pixels are already
        // premultiplied. An image of its own for each thread: pixman keeps state in an image
        // as it draws from it.
        pixman_image* image = pixman_image_create_bits(
            PIXMAN_x8r8g8b8, pw, ph, const_cast<std::uint32_t*>(p.pixels->pixels.data()), pw * 4);
        if (scaled) {
            pixman_transform_t t;
            pixman_transform_init_identity(&t);
            t.matrix[0][0] = pixman_fixed_t(stepX);
            t.matrix[0][2] = pixman_int_to_fixed(sx) + nearestOffset(stepX);
            t.matrix[1][1] = pixman_fixed_t(stepY);
            t.matrix[1][2] = pixman_int_to_fixed(sy) + nearestOffset(stepY);
            pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
            pixman_image_set_transform(image, &t);
            pixman_image_composite32(PIXMAN_OP_SRC, image, nullptr, band.output, x0 - dx, y0 - dy, 0, 0, x0,
                                     y0 - band.top, x1 - x0, y1 - y0);
        } else {
            pixman_image_composite32(PIXMAN_OP_SRC, image, nullptr, band.output, sx + x0 - dx, sy + y0 - dy,
                                     0, 0, x0, y0 - band.top, x1 - x0, y1 - y0);
        }
        pixman_image_unref(image);
        return;
    }
    // Blended by hand, rounded as SDL rounds. A scaled copy that crosses the output's edge
    // is scaled aside and then blitted unscaled there, so it blends as an unscaled one.
    const bool clipped = dx < 0 || dy < 0 || dx + dw > W || dy + dh > H;
    const std::uint32_t format = p.pixels->decodedFormat;
    const bool noAlpha = !SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_INDEXED(format);
    const auto blitter = replaces                    ? sdlblend::Blitter::Replace
                         : scaled && !clipped        ? sdlblend::Blitter::General
                         : noAlpha                   ? sdlblend::Blitter::SurfaceAlpha
                         : sameFormatTexture(format) ? sdlblend::Blitter::PixelAlpha
                                                     : sdlblend::Blitter::Converting;
    band.columns.resize(std::size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        band.columns[std::size_t(x - x0)] =
            sx + (scaled ? int((stepX / 2 + std::int64_t(x - dx) * stepX) >> 16) : x - dx);
    }
    // Rows scaled only down the picture are read straight along.
    const bool scaledAcross = sw != dw;
    const std::uint32_t* pixels = p.pixels->pixels.data();
    auto* out = static_cast<std::uint8_t*>(m_target->pixels);
    // Blending a wholly clear pixel leaves the output as it is: each row is drawn over the
    // columns that read its visible span alone. Columns rise left to right.
    const bool skipsClear = !p.pixels->visibleRows.empty() && blitter != sdlblend::Blitter::Replace &&
                            blitter != sdlblend::Blitter::SurfaceAlpha;
    const int* columns = band.columns.data();
    const bool stretchedDown = dh > sh;
    int gathered = -1;
    if (scaledAcross && stretchedDown) {
        band.scaledRow.resize(std::size_t(x1 - x0));
    }
    for (int y = y0; y < y1; ++y) {
        int row = sy + (scaled ? int((stepY / 2 + std::int64_t(y - dy) * stepY) >> 16) : y - dy);
        int a = 0, b = x1 - x0;
        if (skipsClear) {
            const PictureStore::Picture::Span span = p.pixels->visibleRows[std::size_t(row)];
            a = int(std::lower_bound(columns, columns + b, span.from) - columns);
            b = int(std::lower_bound(columns + a, columns + b, span.to) - columns);
            if (a >= b) {
                continue;
            }
        }
        const std::uint32_t* from = pixels + std::size_t(row) * pw;
        std::uint32_t* to = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * m_target->pitch) + x0 + a;
        if (p.pixels->uniform) {
            sdlblend::sameRow(to, *from, b - a, q.blend, mod, blitter);
            continue;
        }
        if (scaledAcross && stretchedDown) {
            // A source row stretched across and down over several output rows is gathered
            // once for all of them.
            if (row != gathered) {
                for (int i = a; i < b; ++i) {
                    band.scaledRow[std::size_t(i)] = from[columns[i]];
                }
                gathered = row;
            }
            sdlblend::row(to, band.scaledRow.data() + a, nullptr, b - a, q.blend, mod, blitter);
            continue;
        }
        sdlblend::row(to, scaledAcross ? from : from + columns[a], scaledAcross ? columns + a : nullptr,
                      b - a, q.blend, mod, blitter);
    }
}

SoftwareRenderer::Picture* SoftwareRenderer::pictureFor(const Texture& texture) {
    auto [it, added] = m_pictures.try_emplace(texture.getId());
    Picture& p = it->second;
    p.lastUsed = m_frame;
    if (added) {
        p.pixels = PictureStore::getInstance().get(texture.getPath());
    }
    return p.pixels ? &p : nullptr;
}

void SoftwareRenderer::dropStalePictures() {
    std::erase_if(m_pictures,
                  [this](const auto& entry) { return m_frame - entry.second.lastUsed > kKeepFrames; });
}

FrameRenderer::DrawCounts SoftwareRenderer::getDrawCounts() const {
    DrawCounts c = m_counts;
    if (m_sdl) {
        c += m_sdl->getDrawCounts();
    }
    return c;
}

void SoftwareRenderer::resetDrawCounts() {
    m_counts = {};
    if (m_sdl) {
        m_sdl->resetDrawCounts();
    }
}

std::size_t SoftwareRenderer::getTextureCount() const {
    return m_pictures.size() + (m_sdl ? m_sdl->getTextureCount() : 0);
}

void SoftwareRenderer::releaseTextures() {
    m_pictures.clear();
    if (m_sdl) {
        m_sdl->releaseTextures();
    }
}

} // namespace engine
