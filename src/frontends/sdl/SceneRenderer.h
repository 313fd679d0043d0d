#pragma once
// Draws the engine's element tree, generically, in the tree's draw order: pictures with their
// colour, alpha, horizontal fill, rotation, scale and flip, plain rectangles, and texts with
// their size, colour, alignment and wrapping; controls show hover, pressed and disabled states.
//
// A frame is drawn into pixels that persist between frames: a layer of its own, or the
// renderer's output itself when that keeps its pixels (a window's surface). Each frame lists
// its drawing steps, compares them with the last frame's, and redraws only the rectangles
// where something changed (everything when the window or clear colour changed), so a table
// with a few chips in flight costs only those chips, and a window surface needs only those
// rectangles sent to the screen. Pictures and texts are textures made once.
//
// Above the tree: a ring around the keyboard's focus and, when asked, the key help. Under the
// modal layer that holds the screen, the whole window is dimmed.
#include "frontends/sdl/CanvasViewport.h"
#include "frontends/sdl/DamageRegion.h"
#include "frontends/sdl/DrawOp.h"
#include "frontends/sdl/FontLibrary.h"
#include "frontends/sdl/Interaction.h"
#include "frontends/sdl/PicturePainter.h"
#include "frontends/sdl/Placement.h"
#include "frontends/sdl/TextCache.h"
#include "frontends/sdl/TextureCache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Element;
class Engine;
} // namespace engine

namespace sdl {

class SceneRenderer {
public:
    static constexpr SDL_Color FocusRingColor{255, 200, 40, 255};
    static constexpr std::uint8_t FocusRingPart = 8; // the ring's steps, after an element's own
    static constexpr std::uint8_t ModalDimPart = 7;  // the whole window dimmed under a modal layer
    static constexpr SDL_Color ModalDimColor{0, 0, 0, 150};

    struct Stats {
        std::size_t steps = 0;   // drawing steps in the frame
        std::size_t redrawn = 0; // steps drawn again
        std::size_t rects = 0;   // damaged rectangles
        long area = 0;           // damaged pixels
        bool full = false;       // the whole layer was drawn
    };

    enum class Target {
        Layer,  // a layer texture, copied to the renderer's output by show()
        Output, // the renderer's output, which keeps its pixels from frame to frame
    };

    SceneRenderer(SDL_Renderer* renderer, PicturePainter painter, std::shared_ptr<FontLibrary> fonts, Target target = Target::Layer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Brings the layer up to date with the engine's tree as it is now.
    void draw(const engine::Engine& engine, const CanvasViewport& viewport, const Interaction& interaction = {});
    // Copies the layer to the renderer's own target (nothing to do for Target::Output);
    // SDL_RenderPresent is the caller's.
    void show();
    // The rectangles the last draw changed, in output pixels; empty when nothing changed.
    const std::vector<SDL_Rect>& damaged() const { return damaged_; }
    void invalidate() { invalid_ = true; } // the next draw redraws everything
    // The last frame drawn, RGBA bytes row by row from the top.
    bool read(std::vector<std::uint8_t>& rgba, int& width, int& height);

    const Stats& stats() const { return stats_; }
    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }

private:
    struct FrameState;

    void collect(const engine::Element& e, const Placement& at, const FrameState& state);
    void addImage(const engine::Element& e, const Placement& at, const FrameState& state);
    void addText(const engine::Element& e, const Placement& at, const FrameState& state);
    void addFocusRing(const engine::Element& e, const Placement& at, const FrameState& state);
    void addHelp(const std::vector<std::string>& lines, const CanvasViewport& viewport);
    void push(DrawOp op);
    void execute(const DrawOp& op);
    bool ensureLayer(int width, int height);

    SDL_Renderer* renderer_;
    Target target_;
    TextureCache textures_;
    TextCache texts_;
    SDL_Texture* layer_ = nullptr;
    bool layerFailed_ = false;
    int layerW_ = 0, layerH_ = 0;
    std::vector<DrawOp> ops_, previous_;
    std::vector<SDL_Rect> damaged_;
    SDL_Color clear_{0, 0, 0, 255};
    bool invalid_ = true;
    Stats stats_;
    CanvasViewport viewport_;
};

} // namespace sdl
