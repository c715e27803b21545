#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Size.h"
#include "engine/platform/FrameRenderer.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws the director's quads with an SDL renderer, a window's or a software one over a
// surface. The design area is stretched to the whole output, each axis on its own, and
// each quad takes the cheapest SDL call that draws it exactly.
//
// Calls by kind: Copy SDL_RenderCopyF, FlippedCopy and RotatedCopy SDL_RenderCopyExF,
// Geometry and FillGeometry SDL_RenderGeometry, Fill SDL_RenderFillRectF.
class SdlRenderer : public FrameRenderer {
public:
    // The renderer stays the caller's; the textures made for it are ours.
    explicit SdlRenderer(SDL_Renderer* renderer, Size design = {960, 640});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return m_renderer; }

    // A frame: forget the last frame's quads, take this frame's, then clear the output to
    // black and draw them in global z order (equal z keeps the order given). Presenting
    // is left to the window's owner.
    void beginFrame() override;
    void submit(const Quad& quad) override;
    void endFrame() override;

    // Single quads drawn over what the output holds, for a compositor that leaves some
    // quads to SDL: a batch starts a frame's drawing without clearing, draws in the order
    // given and ends flushed onto the output.
    void beginBatch();
    void draw(const Quad& quad);
    void endBatch();

    // Design space (origin bottom left) to output pixels (origin top left).
    static AffineTransform outputTransform(Size design, Size output);
    // The call a quad takes under the given design-to-output transform.
    static DrawKind classify(const Quad& quad, const AffineTransform& toOutput);
    // Where quads in z order start to show: the last one that covers the whole output
    // opaquely. opaque tells whether a picture has no see-through pixel.
    static std::size_t firstVisible(const std::vector<const Quad*>& order, const AffineTransform& toOutput,
                                    Size output, const std::function<bool(const Texture&)>& opaque);

    DrawCounts getDrawCounts() const override { return m_counts; }
    void resetDrawCounts() override { m_counts = {}; }

    // Decoded pictures not drawn in this many frames are dropped at the end of a frame.
    void setTextureKeepFrames(std::uint64_t frames) { m_keepFrames = frames; }
    void releaseTextures() override;
    std::size_t releaseUndrawnTextures() override { return dropTexturesUnusedFor(0); }
    std::size_t getTextureCount() const override { return m_textures.size(); }
    // False when SDL failed any call of the last frame or batch, as every call fails once
    // the renderer's context is lost.
    bool isFrameDrawn() const override { return !m_failed; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr; // null when the picture could not be decoded
        std::uint64_t lastUsed = 0;
        int width = 0, height = 0;
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        int blend = -1;
        bool opaque = false;       // every pixel has full alpha
        bool toldTooLarge = false; // a copy of it was left out, and said so
    };
    CachedTexture* textureFor(const Texture& texture);
    void dropStaleTextures();
    std::size_t dropTexturesUnusedFor(std::uint64_t frames);
    // Takes an SDL drawing call's result.
    void check(int result) { m_failed = m_failed || result != 0; }

    SDL_Renderer* m_renderer;
    Size m_design;
    AffineTransform m_toOutput;
    Size m_output;
    std::vector<Quad> m_quads;
    std::vector<const Quad*> m_order;
    std::unordered_map<std::uint64_t, CachedTexture> m_textures;
    std::uint64_t m_frame = 0;
    std::uint64_t m_keepFrames = 300;
    DrawCounts m_counts;
    bool m_failed = false;
    bool m_toldFailed = false; // the first failed frame of a run of them is told
};

} // namespace engine
