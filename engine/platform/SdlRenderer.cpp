/*
 * Turns a frame's quads into SDL draw calls. Quads are collected between beginFrame and endFrame,
 * then sorted by z, cut down to those from the last full opaque cover up, and drawn one at a time
 * inside a batch. A batch must be opened before any draw, because it sets the frame number, the
 * output size and the design-to-output transform that drawing reads. Textures are made from stored
 * pictures on first use and cached by texture id with their last SDL state, and the frame number
 * decides when they are dropped. Failed SDL calls gather in one flag that the end of the batch
 * reports.
 */
#include "engine/platform/SdlRenderer.h"

#include "engine/platform/QuadGeometry.h"

#include "engine/services/Log.h"
#include "engine/services/PictureStore.h"
#include "engine/services/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Tolerance for calling a transform axis-aligned or skew-free, relative to the sizes at
// hand, so float noise from a 90 degree turn still takes the cheap path.
constexpr double kEpsilon = 1e-6;
// SDL's software renderer makes a turned or mirrored copy, and a scaled one over the
// target's edge, through a surface of its whole size, unclipped: past this many times the
// target's area it would take hundreds of megabytes at once for pixels mostly off the target.
constexpr double kMaxCopyArea = 4;

double length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

SDL_BlendMode sdlBlend(BlendMode b) {
    return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size design) : m_renderer(renderer), m_design(design) {
    m_quads.reserve(512);
    m_order.reserve(512);
}

// The SDL renderer must still be alive here, since its textures are destroyed through it.
SdlRenderer::~SdlRenderer() {
    releaseTextures();
}

// The negative y scale and the output height as offset turn the y axis over. With a 960 x 640
// design on a 1920 x 1280 output, design y 0 lands on pixel row 1280, y 640 on row 0, and x 480 on
// column 960.
AffineTransform SdlRenderer::outputTransform(Size design, Size output) {
    return AffineTransform{output.width / design.width,    0, 0,
                           -output.height / design.height, 0, output.height};
}

SdlRenderer::DrawKind SdlRenderer::classify(const Quad& quad, const AffineTransform& toOutput) {
    QuadCorners c = QuadCorners::of(quad, toOutput * quad.toWorld);
    // The tolerance grows with the longer edge: at 100 pixels an edge may stray 0.0001 pixel off
    // its axis and still count as aligned.
    double scale = std::max(length(c.across), length(c.down));
    double eps = kEpsilon * std::max(1.0, scale);
    bool axisAligned = std::abs(c.across.y) <= eps && std::abs(c.down.x) <= eps;
    if (!quad.texture) {
        return axisAligned ? DrawKind::Fill : DrawKind::FillGeometry;
    }
    if (axisAligned) {
        return c.across.x < 0 || c.down.y < 0 ? DrawKind::FlippedCopy : DrawKind::Copy;
    }
    // Edges at right angles make a rectangle, which a turned copy can draw; a skewed quad needs
    // triangles. Edges (3, 4) and (-4, 3) have a dot product of 0 and give RotatedCopy, while (3,
    // 4) and (0, 5) give 20 and fall to Geometry.
    double dot = c.across.x * c.down.x + c.across.y * c.down.y;
    if (std::abs(dot) <= kEpsilon * std::max(1.0, length(c.across) * length(c.down))) {
        return DrawKind::RotatedCopy;
    }
    return DrawKind::Geometry;
}

void SdlRenderer::beginFrame() {
    m_quads.clear();
}

void SdlRenderer::submit(const Quad& quad) {
    m_quads.push_back(quad);
}

void SdlRenderer::beginBatch() {
    // Counted up before anything is drawn, so each texture used in this batch is stamped with the
    // new number and outlives the clean-up at its end.
    ++m_frame;
    m_failed = false;
    int w = 0, h = 0;
    // Asked anew for each batch, so a resized output gets a matching transform.
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_output = {double(w), double(h)};
    m_toOutput = outputTransform(m_design, m_output);
}

void SdlRenderer::endBatch() {
    // SDL queues draws, so some failures only show at the flush; it has to come before m_failed is
    // read.
    check(SDL_RenderFlush(m_renderer));
    if (m_failed && !m_toldFailed) {
        Log::print("renderer: SDL could not draw the frame: %s", SDL_GetError());
    }
    // A good batch clears this, so a failure after it is logged again.
    m_toldFailed = m_failed;
    dropStaleTextures();
}

void SdlRenderer::endFrame() {
    beginBatch();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    check(SDL_RenderClear(m_renderer));

    // These pointers reach into m_quads, which must not grow or be cleared until the drawing loop
    // is done.
    m_order.clear();
    for (const Quad& q : m_quads) {
        m_order.push_back(&q);
    }
    auto byZ = [](const Quad* a, const Quad* b) { return a->globalZ < b->globalZ; };
    // Quads often need no sorting if they come in z order, and this check then spares the sort.
    // The sort has to be stable, or quads of equal z could swap places.
    if (!std::is_sorted(m_order.begin(), m_order.end(), byZ)) {
        std::stable_sort(m_order.begin(), m_order.end(), byZ);
    }
    // Asking about a picture also makes its texture and stamps it as used. A picture without a
    // texture counts as see-through, so what lies under it is still drawn.
    auto opaque = [this](const Texture& t) {
        CachedTexture* c = textureFor(t);
        return c && c->opaque;
    };
    for (std::size_t i = firstVisible(m_order, m_toOutput, m_output, opaque); i < m_order.size(); ++i) {
        draw(*m_order[i]);
    }
    m_quads.clear();
    endBatch();
}

// Walks from the topmost quad down and stops at the first full cover. For a background, a
// full-screen opaque picture and a sprite, in that order, it returns 1 and the background is
// skipped. With no cover, or no quads, it returns 0 and nothing is skipped.
std::size_t SdlRenderer::firstVisible(const std::vector<const Quad*>& order, const AffineTransform& toOutput,
                                      Size output, const std::function<bool(const Texture&)>& opaque) {
    for (std::size_t i = order.size(); i-- > 0;) {
        const Quad& q = *order[i];
        if (q.a != 255 || q.blend != BlendMode::Alpha) {
            continue;
        }
        DrawKind kind = classify(q, toOutput);
        // The test below looks at the bounding box, and a turned or skewed quad can leave corners
        // of its box bare.
        if (kind != DrawKind::Fill && kind != DrawKind::Copy && kind != DrawKind::FlippedCopy) {
            continue;
        }
        if (!QuadBox::of(QuadCorners::of(q, toOutput * q.toWorld)).covers(output.width, output.height)) {
            continue;
        }
        // The picture is asked about last, as that may mean fetching it and making its texture.
        if (kind == DrawKind::Fill || opaque(*q.texture)) {
            return i;
        }
    }
    return 0;
}

// A failed picture keeps its entry with a null texture, so it is not tried again each frame while
// it goes on being asked for; a new try comes once the entry is dropped. The returned pointer
// holds until its entry is erased, since adding others does not move it.
SdlRenderer::CachedTexture* SdlRenderer::textureFor(const Texture& texture) {
    auto [it, added] = m_textures.try_emplace(texture.getId());
    CachedTexture& c = it->second;
    c.lastUsed = m_frame;
    if (added) {
        PictureStore::Handle picture = PictureStore::getInstance().get(texture.getPath());
        if (picture) {
            // SDL copies the pixels into the texture; the surface only lends them.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint32_t*>(picture->pixels.data()), picture->width, picture->height, 32,
                picture->width * 4, SDL_PIXELFORMAT_ARGB8888);
            // In the format the file decodes to, as a texture made straight from the file.
            if (surface && picture->decodedFormat != SDL_PIXELFORMAT_ARGB8888 &&
                !SDL_ISPIXELFORMAT_INDEXED(picture->decodedFormat)) {
                SDL_Surface* decoded = SDL_ConvertSurfaceFormat(surface, picture->decodedFormat, 0);
                SDL_FreeSurface(surface);
                // A failed conversion leaves this null, which skips the upload and leads to the
                // log line below.
                surface = decoded;
            }
            if (surface) {
                c.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
                SDL_FreeSurface(surface);
            }
            c.opaque = picture->opaque;
            if (!c.texture) {
                Log::print("renderer: cannot make a texture of %s: %s", texture.getPath().c_str(),
                           SDL_GetError());
            }
        }
        if (c.texture) {
            SDL_QueryTexture(c.texture, nullptr, nullptr, &c.width, &c.height);
        }
    }
    return c.texture ? &c : nullptr;
}

// Works only inside a batch, with the output size and transform set by beginBatch.
void SdlRenderer::draw(const Quad& q) {
    if (q.a == 0 || q.dest.size.width == 0 || q.dest.size.height == 0) {
        return;
    }
    AffineTransform m = m_toOutput * q.toWorld;
    QuadCorners c = QuadCorners::of(q, m);
    if (QuadBox::of(c).outside(m_output.width, m_output.height)) {
        return; // wholly off the output
    }
    DrawKind kind = classify(q, m_toOutput);

    if (!q.texture) {
        if (kind == DrawKind::Fill) {
            const AlignedRect at = AlignedRect::of(c);
            SDL_FRect r{at.x, at.y, at.w, at.h};
            // A solid colour at full alpha replaces what is under it, blended or not.
            bool replaces = q.a == 255 && q.blend == BlendMode::Alpha;
            SDL_SetRenderDrawBlendMode(m_renderer, replaces ? SDL_BLENDMODE_NONE : sdlBlend(q.blend));
            SDL_SetRenderDrawColor(m_renderer, q.r, q.g, q.b, q.a);
            check(SDL_RenderFillRectF(m_renderer, &r));
            ++m_counts.fills;
            return;
        }
        SDL_Color col{q.r, q.g, q.b, q.a};
        Vec2 p[4] = {c.topLeft, c.topLeft + c.across, c.topLeft + c.across + c.down, c.topLeft + c.down};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = SDL_Vertex{{float(p[i].x), float(p[i].y)}, col, {0, 0}};
        }
        // Two triangles that share the diagonal from the top left corner to the bottom right one.
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(m_renderer, sdlBlend(q.blend));
        check(SDL_RenderGeometry(m_renderer, nullptr, v, 4, indices, 6));
        ++m_counts.fillGeometry;
        return;
    }

    CachedTexture* t = textureFor(*q.texture);
    if (!t) {
        return;
    }
    double across = length(c.across), down = length(c.down);
    // On a 960 x 640 output the limit is 2,457,600 pixels: a 1600 x 1500 copy is drawn, a 2000 x
    // 1500 one is not. Geometry is exempt, as it does not go through such a surface.
    if (kind != DrawKind::Geometry && across * down > kMaxCopyArea * m_output.width * m_output.height) {
        if (!t->toldTooLarge) {
            Log::print("renderer: a copy of %s, %.0f x %.0f pixels, is left out", q.texture->getKey().c_str(),
                       across, down);
            t->toldTooLarge = true;
        }
        return;
    }
    // An opaque picture copied at full alpha replaces what is under it; blending would
    // give the same pixels far more slowly. A turned copy has see-through corners.
    bool replaces = t->opaque && q.a == 255 && q.blend == BlendMode::Alpha &&
                    (kind == DrawKind::Copy || kind == DrawKind::FlippedCopy);
    int blend = int(replaces ? SDL_BLENDMODE_NONE : sdlBlend(q.blend));
    // SDL is told only of changes. The cached blend starts at -1, which matches no mode, so a
    // texture's first draw sets it.
    if (t->blend != blend) {
        SDL_SetTextureBlendMode(t->texture, SDL_BlendMode(blend));
        t->blend = blend;
    }
    // Geometry takes its colour from the vertices; the texture's own stays neutral then.
    bool geometry = kind == DrawKind::Geometry;
    std::uint8_t r = geometry ? 255 : q.r, g = geometry ? 255 : q.g, b = geometry ? 255 : q.b;
    std::uint8_t a = geometry ? 255 : q.a;
    if (t->r != r || t->g != g || t->b != b) {
        SDL_SetTextureColorMod(t->texture, r, g, b);
        t->r = r;
        t->g = g;
        t->b = b;
    }
    if (t->a != a) {
        SDL_SetTextureAlphaMod(t->texture, a);
        t->a = a;
    }

    // Rounded to whole texels, as SDL_Rect holds integers; the geometry case below derives its
    // texture coordinates from the same rounded rectangle.
    SDL_Rect src{int(std::lround(q.source.origin.x)), int(std::lround(q.source.origin.y)),
                 int(std::lround(q.source.size.width)), int(std::lround(q.source.size.height))};
    switch (kind) {
    case DrawKind::Copy: {
        const AlignedRect at = AlignedRect::of(c);
        SDL_FRect dst{at.x, at.y, at.w, at.h};
        check(SDL_RenderCopyF(m_renderer, t->texture, &src, &dst));
        ++m_counts.copies;
        break;
    }
    case DrawKind::FlippedCopy:
    case DrawKind::RotatedCopy: {
        // The null centre passed below makes SDL turn the copy about the middle of dst.
        CopyExPlacement p = CopyExPlacement::of(c, kind == DrawKind::RotatedCopy);
        SDL_FRect dst{p.x, p.y, p.w, p.h};
        int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
        check(
            SDL_RenderCopyExF(m_renderer, t->texture, &src, &dst, p.angle, nullptr, SDL_RendererFlip(flip)));
        ++(kind == DrawKind::RotatedCopy ? m_counts.rotatedCopies : m_counts.flippedCopies);
        break;
    }
    default: {
        SDL_Color col{q.r, q.g, q.b, q.a};
        // Texture coordinates run from 0 to 1 over the whole texture: a source 32 wide at x 64 in
        // a texture 256 wide gives 0.25 and 0.375.
        float u0 = float(src.x) / t->width, v0 = float(src.y) / t->height;
        float u1 = float(src.x + src.w) / t->width, v1 = float(src.y + src.h) / t->height;
        Vec2 p[4] = {c.topLeft, c.topLeft + c.across, c.topLeft + c.across + c.down, c.topLeft + c.down};
        SDL_Vertex v[4] = {
            {{float(p[0].x), float(p[0].y)}, col, {u0, v0}},
            {{float(p[1].x), float(p[1].y)}, col, {u1, v0}},
            {{float(p[2].x), float(p[2].y)}, col, {u1, v1}},
            {{float(p[3].x), float(p[3].y)}, col, {u0, v1}},
        };
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        check(SDL_RenderGeometry(m_renderer, t->texture, v, 4, indices, 6));
        ++m_counts.geometry;
        break;
    }
    }
}

// The lower clamp also keeps a keep of 0 from dividing by zero. With the default of 300, a texture
// goes 301 to 330 frames after its last use, at the first multiple of 30.
void SdlRenderer::dropStaleTextures() {
    // Looked at every 30 frames, or as often as a shorter keep needs.
    if (m_frame % std::clamp<std::uint64_t>(m_keepFrames, 1, 30) == 0) {
        dropTexturesUnusedFor(m_keepFrames);
    }
}

std::size_t SdlRenderer::dropTexturesUnusedFor(std::uint64_t frames) {
    std::size_t dropped = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // Strictly more, so 0 frames still spares what the latest batch used. The subtraction
        // cannot wrap, as lastUsed is copied from m_frame, which only rises.
        if (m_frame - it->second.lastUsed > frames) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = m_textures.erase(it);
            // Entries whose picture gave no texture are counted too.
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void SdlRenderer::releaseTextures() {
    for (auto& [id, c] : m_textures) {
        if (c.texture) {
            SDL_DestroyTexture(c.texture);
        }
    }
    // The entries must go with their textures, or the next draw would use destroyed ones; without
    // them, textureFor makes the textures anew.
    m_textures.clear();
}

} // namespace engine
