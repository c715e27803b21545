#pragma once

#include "engine/core/Renderer.h"

#include <cstdint>

namespace engine {

// A renderer that draws whole frames onto an output: the SDL renderers (a window's, or
// SDL's software one) and the compositor for headless and GPU-less output.
class FrameRenderer : public Renderer {
public:
    enum class DrawKind { Copy, FlippedCopy, RotatedCopy, Geometry, Fill, FillGeometry };
    struct DrawCounts {
        std::uint64_t copies = 0;        // axis-aligned copies
        std::uint64_t flippedCopies = 0; // axis-aligned, mirrored
        std::uint64_t rotatedCopies = 0; // turned, not skewed
        std::uint64_t geometry = 0;      // textured, skewed
        std::uint64_t fills = 0;         // axis-aligned solid rectangles
        std::uint64_t fillGeometry = 0;  // turned solid rectangles

        DrawCounts& operator+=(const DrawCounts& o) {
            copies += o.copies;
            flippedCopies += o.flippedCopies;
            rotatedCopies += o.rotatedCopies;
            geometry += o.geometry;
            fills += o.fills;
            fillGeometry += o.fillGeometry;
            return *this;
        }
        std::uint64_t total() const {
            return copies + flippedCopies + rotatedCopies + geometry + fills + fillGeometry;
        }
    };

    // A frame: forget the last frame's quads, take this frame's, then clear the output to
    // black and draw them in global z order (equal z keeps the order given). Presenting
    // is left to the output's owner.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    virtual DrawCounts getDrawCounts() const = 0;
    virtual void resetDrawCounts() = 0;
    // Decoded pictures held for drawing.
    virtual std::size_t getTextureCount() const = 0;
    virtual void releaseTextures() = 0;
    // Lets go of the pictures held for drawing that the last frame did not draw (memory is
    // low); they are made again when drawn. How many were let go.
    virtual std::size_t releaseUndrawnTextures() { return 0; }
    // Whether the last frame reached the output whole; false when the backend refused to
    // draw it (a lost GPU context), so that what the output holds is no picture of it.
    virtual bool isFrameDrawn() const { return true; }
};

} // namespace engine
