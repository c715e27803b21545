#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Size.h"
#include "engine/platform/FrameRenderer.h"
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

struct QuadCorners;

// Draws frames in software onto an ARGB8888 surface, for the headless runner and a window
// without a GPU. Axis-aligned copies and fills, the bulk of a frame, are drawn here: opaque
// ones with pixman, see-through ones blended by hand as SDL rounds (see SdlBlending.h).
// Skewed quads are rasterised by hand as SDL does it, several times quicker than SDL's own
// triangles, and turned and mirrored copies are sampled straight from the picture where SDL
// scales, turns and blits through surfaces of its own. Turned fills go to SDL's software
// renderer over the same pixels. The pixels are SDL's software renderer's: copies sample the
// source as SDL scales and turns it and land on SDL's whole-pixel rectangles.
class SoftwareRenderer : public FrameRenderer {
public:
    // The surface stays the caller's and must outlive the renderer.
    explicit SoftwareRenderer(SDL_Surface* target, Size design = {960, 640});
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
        pixman_image* image = nullptr;
        std::uint64_t lastUsed = 0;
    };
    Picture* pictureFor(const Texture& texture);
    void composite(const Quad& quad, DrawKind kind);
    void copy(const Quad& quad, const Picture& picture, double x, double y, double w, double h);
    void fill(const Quad& quad, double x, double y, double w, double h);
    void skewed(const Quad& quad, const Picture& picture, const QuadCorners& corners);
    void turned(const Quad& quad, const Picture& picture, const QuadCorners& corners, DrawKind kind);
    void dropStalePictures();

    SDL_Surface* m_target;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_sdl;
    pixman_image* m_output = nullptr;
    Size m_design;
    Size m_size;
    AffineTransform m_toOutput;
    std::vector<Quad> m_quads;
    std::vector<const Quad*> m_order;
    std::vector<int> m_columns; // source column of each output column of a copy
    std::vector<int> m_rows;    // offset of the source row of each row of a turned copy
    std::vector<int> m_texels;  // offset of the source pixel of each pixel of a turned copy's row
    std::unordered_map<std::uint64_t, Picture> m_pictures;
    std::uint64_t m_frame = 0;
    DrawCounts m_counts;
    bool m_toldTooLarge = false;
};

} // namespace engine
