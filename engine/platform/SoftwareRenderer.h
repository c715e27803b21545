#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Size.h"
#include "engine/platform/FrameRenderer.h"
#include "engine/platform/QuadGeometry.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/services/PictureStore.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
union pixman_image;

namespace engine {

class WorkerPool;

// Draws frames in software onto an ARGB8888 surface, for the headless runner and a window
// without a GPU. Axis-aligned copies and fills, the bulk of a frame, are drawn here: opaque
// ones with pixman, see-through ones blended by hand as SDL rounds (see SdlBlending.h).
// Skewed quads are rasterised by hand as SDL does it, several times quicker than SDL's own
// triangles, and turned and mirrored copies are sampled straight from the picture where SDL
// scales, turns and blits through surfaces of its own. Turned fills go to SDL's software
// renderer over the same pixels. The pixels are SDL's software renderer's: copies sample the
// source as SDL scales and turns it and land on SDL's whole-pixel rectangles.
//
// A frame is drawn in horizontal bands on a few threads at once: each band draws every quad
// over its own rows, so the pixels are the same however many threads draw them. Rows of a
// quad that a later opaque one replaces from side to side of it are left out.
class SoftwareRenderer : public FrameRenderer {
public:
    // The surface stays the caller's and must outlive the renderer. threads: how many draw
    // a frame, the caller's among them; 0 for as many as the machine has, up to 4.
    explicit SoftwareRenderer(SDL_Surface* target, Size design = {960, 640}, int threads = 0);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    void beginFrame() override;
    void submit(const Quad& quad) override;
    void endFrame() override;

    DrawCounts getDrawCounts() const override;
    void resetDrawCounts() override;
    std::size_t getTextureCount() const override;
    void releaseTextures() override;

private:
    struct Picture {
        PictureStore::Handle pixels; // null when the picture could not be decoded
        std::uint64_t lastUsed = 0;
    };
    // A quad made ready to draw on the frame's thread; bands then draw it from this alone.
    struct Op {
        const Quad* quad;
        DrawKind kind;
        const Picture* picture; // null for fills
        QuadCorners corners;
        AlignedRect rect; // as SDL would be handed it
        // Its runs of rows left to draw, not covered by what later quads replace: from
        // m_runs[firstRun] on, runCount of them.
        int firstRun = 0, runCount = 0;
    };
    // Output rows from top to bottom (not included).
    struct Rows {
        int top, bottom;
    };
    // Rows top to bottom (not included) of the output, with the scratch tables of the thread
    // drawing them.
    struct Band {
        int top = 0, bottom = 0;
        int from = 0, to = 0;                 // the rows being drawn now, within the band's
        pixman_image* output = nullptr;       // these rows alone
        std::vector<int> columns;             // source column of each output column of a copy
        std::vector<int> rows;                // offset of the source row of each row of a turned copy
        std::vector<int> texels;              // offset of the source pixel of each pixel of a row
        std::vector<std::uint32_t> scaledRow; // a source row as a scaled copy spreads it across
    };
    Picture* pictureFor(const Texture& texture);
    bool prepare(const Quad& quad, DrawKind kind, Op& op);
    void findCovered();
    void drawUncovered(const Op& op, Band& band) const;
    void clear(Band& band) const;
    void draw(const Op& op, Band& band) const;
    void copy(const Op& op, Band& band) const;
    void fill(const Op& op, Band& band) const;
    void skewed(const Op& op, Band& band) const;
    void turned(const Op& op, Band& band) const;
    void dropStalePictures();
    Band makeBand(int top, int bottom) const;

    SDL_Surface* m_target;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_sdl;
    Size m_design;
    Size m_size;
    AffineTransform m_toOutput;
    std::vector<Quad> m_quads;
    std::vector<const Quad*> m_order;
    std::vector<Op> m_ops;
    std::vector<Rows> m_runs;  // the ops' rows left to draw
    std::vector<Rows> m_clear; // the rows no quad replaces, cleared first
    Band m_whole;              // the frame drawn on its own thread
    std::vector<Band> m_bands; // the frame split for the pool
    int m_threads;
    std::unique_ptr<WorkerPool> m_pool; // started at the first frame drawn
    std::unordered_map<std::uint64_t, Picture> m_pictures;
    std::uint64_t m_frame = 0;
    DrawCounts m_counts;
    bool m_toldTooLarge = false;
};

} // namespace engine
