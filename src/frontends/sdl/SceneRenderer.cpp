/*
 * Turns the element tree into a flat list of drawing steps and repaints only where that list
 * differs from the last frame's. draw walks the tree through collect, whose helpers append steps
 * to ops_ by push; DamageRegion compares ops_ with previous_, and execute replays the steps that
 * touch each damaged rectangle. List order is paint order, so a later step lies on top. This
 * relies on pixels that last between frames, in layer_ or in the output itself; when the layer
 * cannot be made, each frame is drawn whole. With a layer, show has to follow draw to bring the
 * result to the output.
 */
#include "frontends/sdl/SceneRenderer.h"

#include "platform/engine/Button.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Modal.h"
#include "platform/engine/Text.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

// Clamping comes before the cast, so a colour outside 0 to 1 saturates instead of wrapping round;
// 0.78 gives 198.9 and becomes 199.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(const engine::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// The axis-aligned pixels a rotated rectangle can touch, with a pixel of margin for smoothing.
SDL_Rect boundsOf(const SDL_Rect& dst, double angle, SDL_Point centre) {
    if (angle == 0) return dst;
    const double r = angle * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    // centre is relative to the corner of dst, as SDL_RenderCopyEx takes it, so the corner is
    // added to get the pivot in output pixels.
    const double ox = dst.x + centre.x, oy = dst.y + centre.y;
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    const double xs[2] = {static_cast<double>(dst.x), static_cast<double>(dst.x + dst.w)};
    const double ys[2] = {static_cast<double>(dst.y), static_cast<double>(dst.y + dst.h)};
    for (double x : xs)
        for (double y : ys) {
            const double dx = x - ox, dy = y - oy;
            const double rx = ox + dx * c - dy * s, ry = oy + dx * s + dy * c;
            minX = std::min(minX, rx);
            maxX = std::max(maxX, rx);
            minY = std::min(minY, ry);
            maxY = std::max(maxY, ry);
        }
    // Rounds outward, then adds two pixels a side; x0 already holds its margin, so the width
    // covers both. With minX 40.3 and maxX 60.2, x0 is 38 and the width 63 - 38 = 25.
    const int x0 = static_cast<int>(std::floor(minX)) - 2, y0 = static_cast<int>(std::floor(minY)) - 2;
    return {x0, y0, static_cast<int>(std::ceil(maxX)) + 2 - x0, static_cast<int>(std::ceil(maxY)) + 2 - y0};
}

// Elements turn counter-clockwise and SDL clockwise, hence the minus sign. The result is folded
// into -180 to 180: an eulerZ of 270 becomes -270, then 90. A tiny angle becomes exactly 0,
// because boundsOf, addImage and execute compare with 0 to take their unrotated path.
double screenAngle(float eulerZ) {
    double a = std::fmod(-static_cast<double>(eulerZ), 360.0);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return std::abs(a) < 0.01 ? 0.0 : a;
}

TextCache::Align horizontal(engine::TextAnchor a) {
    switch (a) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft: return TextCache::Align::Left;
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight: return TextCache::Align::Right;
    default: return TextCache::Align::Center;
    }
}

int vertical(engine::TextAnchor a) { // 0 top, 1 middle, 2 bottom
    switch (a) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::UpperCenter:
    case engine::TextAnchor::UpperRight: return 0;
    case engine::TextAnchor::LowerLeft:
    case engine::TextAnchor::LowerCenter:
    case engine::TextAnchor::LowerRight: return 2;
    default: return 1;
    }
}

// The element's rectangle in output pixels: a whole-pixel size, centred where it belongs.
struct PixelBox {
    // The centre stays unrounded, while left and top follow from the rounded size.
    float cx, cy;
    int w, h, left, top;
};

// The caret is drawn or left as a space of the same place, so the text does not jump as it blinks.
std::string caretOf(const Interaction& ia) { return ia.caretShown ? "|" : " "; }

// The size is rounded by itself and the corner derived from it, so an element that moves keeps its
// pixel size: a centre of 100.4 and a width of 50.6 give w 51 and left 75. Mirroring is dropped
// here by abs; addImage restores it as a flip. An aspect of 0 leaves the rectangle's shape alone.
PixelBox boxOf(const engine::Element& e, const Placement& at, const CanvasViewport& vp, float aspect = 0) {
    const PixelPoint c = vp.toPixels(at.x, at.y);
    float w = e.size.width * std::abs(at.scaleX) * vp.scale();
    float h = e.size.height * std::abs(at.scaleY) * vp.scale();
    if (aspect > 0 && w > 0 && h > 0) { // keep the picture's shape inside the rectangle
        // Only the side that is too long shrinks: a 200 by 100 box becomes 150 by 100 for an
        // aspect of 1.5, and 200 by about 67 for an aspect of 3.
        if (w / h > aspect) w = h * aspect;
        else h = w / aspect;
    }
    PixelBox b;
    b.cx = c.x;
    b.cy = c.y;
    b.w = static_cast<int>(std::lround(w));
    b.h = static_cast<int>(std::lround(h));
    b.left = static_cast<int>(std::lround(c.x - static_cast<float>(b.w) / 2));
    b.top = static_cast<int>(std::lround(c.y - static_cast<float>(b.h) / 2));
    return b;
}

} // namespace

// Borrowed pointers, good for one draw call only; the locked pointers in draw keep the hovered,
// pressed and focused elements alive meanwhile. A null one matches no element.
struct SceneRenderer::FrameState {
    const CanvasViewport* viewport;
    const engine::Element* hovered;
    const engine::Element* pressed;
    const engine::Element* focused;
    const Interaction* interaction;
    const engine::Element* modal; // drawn over a dimmed window
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, PicturePainter painter, std::shared_ptr<FontLibrary> fonts, Target target)
    : renderer_(renderer), target_(target), textures_(renderer, std::move(painter)), texts_(renderer, std::move(fonts)) {}

// The renderer is not owned and must outlive this object: SDL_DestroyRenderer frees its textures
// as well, which would leave layer_ dangling.
SceneRenderer::~SceneRenderer() {
    if (layer_) SDL_DestroyTexture(layer_);
}

// Keeps a layer of exactly the output's size and replaces it when the size changes. A failure is
// remembered, so creation is not tried again, not even for another size.
bool SceneRenderer::ensureLayer(int width, int height) {
    if (layerFailed_) return false;
    if (layer_ && layerW_ == width && layerH_ == height) return true;
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer_) {
        layerFailed_ = true; // draw straight to the output, everything every frame
        return false;
    }
    // show must replace the output's pixels with the layer's, not blend them over what is there.
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    layerW_ = width;
    layerH_ = height;
    // A new texture has no defined content, so a partial redraw would leave garbage around the
    // damaged rectangles.
    invalid_ = true;
    return true;
}

// Steps enter ops_ through here with dst, angle and centre already set: draw tests the bounds
// computed from them to decide which steps touch a damaged rectangle.
void SceneRenderer::push(DrawOp op) {
    op.bounds = boundsOf(op.dst, op.angle, op.centre);
    ops_.push_back(op);
}

void SceneRenderer::addImage(const engine::Element& e, const Placement& at, const FrameState& st) {
    const auto* image = e.GetComponent<engine::Image>();
    if (!image || !image->enabled()) return;
    engine::Color color = image->color;
    const auto* button = e.GetComponent<engine::Button>();
    bool highlight = false;
    if (button) {
        // A press shows only while the pointer is still over the button; dragging off it brings
        // back the normal colour. Keyboard focus plays no part here, as it has its own ring.
        if (!button->pressable()) color = {color.r * 0.78f, color.g * 0.78f, color.b * 0.78f, color.a * 0.5f};
        else if (st.pressed == &e && st.hovered == &e) color = {color.r * 0.78f, color.g * 0.78f, color.b * 0.78f, color.a};
        else if (st.hovered == &e) highlight = true;
    }
    // Below half a step of 255 the alpha would round to 0 and the step would paint nothing.
    if (color.a * 255.0f < 0.5f || image->fillAmount <= 0) return;
    const CanvasViewport& vp = *st.viewport;

    float aspect = 0;
    if (image->preserveAspect && image->sprite && image->sprite->width > 0 && image->sprite->height > 0)
        aspect = static_cast<float>(image->sprite->width) / static_cast<float>(image->sprite->height);
    PixelBox box = boxOf(e, at, vp, aspect);
    if (image->fillsWindow) // painted at the window's own shape, so nothing is stretched and no band is left
        box = {static_cast<float>(vp.pixelWidth()) / 2, static_cast<float>(vp.pixelHeight()) / 2, vp.pixelWidth(), vp.pixelHeight(), 0, 0};
    if (box.w <= 0 || box.h <= 0) return;

    // Asked for at the full box size, before the fill is cut, so a bar that fills up keeps using
    // the same picture.
    const CachedTexture* tex = image->sprite ? textures_.find(image->sprite, box.w, box.h) : nullptr;
    if (tex && image->preserveAspect && aspect == 0 && tex->height > 0) { // a download: its own shape
        box = boxOf(e, at, vp, static_cast<float>(tex->width) / static_cast<float>(tex->height));
        if (box.w <= 0 || box.h <= 0) return;
    }
    DrawOp op;
    op.element = &e;
    op.part = 0;
    op.color = toSdl(color);
    op.angle = screenAngle(at.eulerZ);
    op.flip = static_cast<SDL_RendererFlip>((at.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (at.scaleY < 0 ? SDL_FLIP_VERTICAL : 0));
    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    // The fill crops the picture rather than squeezing it. A box 200 wide at left 200, filled 0.25
    // from the right, gives dstW 50 at x 350; a texture 400 wide then supplies its last 100
    // columns.
    const int dstW = fill >= 1 ? box.w : static_cast<int>(std::lround(static_cast<float>(box.w) * fill));
    if (dstW <= 0) return;
    const bool fromRight = image->fillOrigin == engine::FillOrigin::Right;
    op.dst = {fromRight ? box.left + box.w - dstW : box.left, box.top, dstW, box.h};
    // The pivot is the whole element's centre, not that of the filled part, so it may lie outside
    // dst: with the centre at 300 and dst.x at 350 it is -50.
    op.centre = {static_cast<int>(std::lround(box.cx)) - op.dst.x, static_cast<int>(std::lround(box.cy)) - op.dst.y};
    // SDL_RenderFillRect cannot rotate, so a turned plain rectangle is drawn as a white texture
    // tinted with its colour.
    if (!tex && (op.angle != 0 || op.flip != SDL_FLIP_NONE)) tex = &textures_.white();
    if (tex) {
        op.texture = tex->texture;
        op.serial = tex->serial;
        // At least one column is taken, so a thin fill of a narrow texture does not end up with an
        // empty source.
        const int srcW = fill >= 1 ? tex->width : std::max(1, static_cast<int>(std::lround(static_cast<float>(tex->width) * fill)));
        op.src = {fromRight ? tex->width - srcW : 0, 0, srcW, tex->height};
    }
    push(op);
    // Additive blending scales the picture by 40/255, so a channel of 200 gains about 31. A plain
    // rectangle without a texture gets no glow.
    if (highlight && tex) { // hover: the same picture again, added on top, a little brighter
        DrawOp glow = op;
        glow.part = 1;
        glow.blend = SDL_BLENDMODE_ADD;
        glow.color.a = 40;
        push(glow);
    }
}

void SceneRenderer::addText(const engine::Element& e, const Placement& at, const FrameState& st) {
    const auto* text = e.GetComponent<engine::Text>();
    if (!text || !text->enabled() || text->color.a * 255.0f < 0.5f) return;
    const CanvasViewport& vp = *st.viewport;
    const std::string* shown = &text->text;
    std::string editing;
    bool caretLine = false;
    if (const Interaction* ia = st.interaction; ia && ia->editing) {
        if (ia->editing->textComponent == text) {
            // shown points at this local string, so the trimming and the caret added further down
            // reach the drawn text without setting it again.
            editing = ia->editing->Shown(ia->editText);
            caretLine = true;
            shown = &editing;
        } else if (ia->editing->placeholderComponent == text && !ia->editText.empty()) {
            return;
        }
    }
    int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * std::abs(at.scaleY) * vp.scale()));
    if (px < 3) return;
    const PixelBox box = boxOf(e, at, vp);
    TextCache::Align align = horizontal(text->alignment);
    const bool shrink = text->shrinkToFit > 0 && !caretLine;
    if (shrink) { // a name or an amount of any length on its one line
        // The size drops a pixel at a time until the line fits or reaches this floor; at the floor
        // it is drawn even if still too wide.
        const int least = std::max(3, static_cast<int>(std::lround(static_cast<float>(text->shrinkToFit) * std::abs(at.scaleY) * vp.scale())));
        while (px > least && texts_.measure(*shown, px, text->bold) > box.w) --px;
    }
    if (caretLine) {
        // One line with the caret at its end; what no longer fits scrolls out to the left.
        const std::string caret = caretOf(*st.interaction);
        // Measured with the bar even while the caret is blinked off, so the cut is the same in
        // both phases. Whole UTF-8 characters go at a time, since bytes of the form 10xxxxxx
        // continue the one before: é, two bytes, is removed in one cut.
        while (!editing.empty() && texts_.measure(editing + "|", px, text->bold) > box.w) {
            std::size_t cut = 1;
            while (cut < editing.size() && (static_cast<unsigned char>(editing[cut]) & 0xC0) == 0x80) ++cut;
            editing.erase(0, cut);
            align = TextCache::Align::Right;
        }
        editing += caret;
    }
    if (shown->empty()) return;
    // A width of 0 goes with text kept on one line; a wrapped text gets at least 1, so an empty
    // box is not mistaken for that case.
    const CachedTexture* tex = texts_.find(*shown, px, text->bold, text->wrap && !caretLine && !shrink ? std::max(1, box.w) : 0, align);
    if (!tex) return;
    DrawOp op;
    op.element = &e;
    op.part = 2;
    op.texture = tex->texture;
    op.serial = tex->serial;
    op.src = {0, 0, tex->width, tex->height};
    int x = box.left;
    // A text larger than its box overflows evenly: 140 pixels in a box of 100 start 20 left of it.
    if (align == TextCache::Align::Center) x += (box.w - tex->width) / 2;
    else if (align == TextCache::Align::Right) x += box.w - tex->width;
    int y = box.top;
    const int v = vertical(text->alignment);
    if (v == 1) y += (box.h - tex->height) / 2;
    else if (v == 2) y += box.h - tex->height;
    op.dst = {x, y, tex->width, tex->height};
    op.angle = screenAngle(at.eulerZ);
    op.centre = {static_cast<int>(std::lround(box.cx)) - x, static_cast<int>(std::lround(box.cy)) - y};
    op.color = toSdl(text->color);
    push(op);
}

void SceneRenderer::addFocusRing(const engine::Element& e, const Placement& at, const FrameState& st) {
    // Four bars just outside the control, in a colour that stands out on the felt and the panels.
    const PixelBox box = boxOf(e, at, *st.viewport);
    const int t = std::max(2, static_cast<int>(std::lround(6 * st.viewport->scale())));
    const int gap = std::max(1, t / 2);
    const int l = box.left - gap - t, top = box.top - gap - t, w = box.w + 2 * (gap + t), h = box.h + 2 * (gap + t);
    // The side bars stop short of the top and bottom ones, so no corner is painted twice. At scale
    // 0.5, t is 3 and gap 1, so the ring begins 4 pixels outside the box.
    const SDL_Rect bars[4] = {{l, top, w, t}, {l, top + h - t, w, t}, {l, top + t, t, h - 2 * t}, {l + w - t, top + t, t, h - 2 * t}};
    for (std::uint8_t i = 0; i < 4; ++i) {
        DrawOp op;
        op.element = &e;
        op.part = static_cast<std::uint8_t>(FocusRingPart + i);
        op.dst = bars[i];
        op.color = FocusRingColor;
        push(op);
    }
}

void SceneRenderer::addHelp(const std::vector<std::string>& lines, const CanvasViewport& vp) {
    if (lines.empty()) return;
    // A dark card over the middle of the canvas with one line a key; the title larger.
    const int px = std::max(8, static_cast<int>(std::lround(34 * vp.scale())));
    const int lineGap = px * 3 / 2;
    std::vector<const CachedTexture*> shown;
    int width = 0;
    // The cap keeps the part numbers, 1 + i, at 64 or below, within their eight bits.
    for (std::size_t i = 0; i < lines.size() && i < 64; ++i) {
        const CachedTexture* tex = texts_.find(lines[i], i == 0 ? px * 5 / 4 : px, i == 0, 0, TextCache::Align::Left);
        // A line without a texture is stored as null all the same, so it keeps its row and the
        // lines after it stay in place.
        shown.push_back(tex);
        if (tex) width = std::max(width, tex->width);
    }
    const int pad = px;
    const int boxW = width + 2 * pad, boxH = static_cast<int>(shown.size()) * lineGap + 2 * pad;
    const PixelPoint centre = vp.toPixels(CanvasViewport::ReferenceWidth / 2, CanvasViewport::ReferenceHeight / 2);
    const int left = static_cast<int>(std::lround(centre.x)) - boxW / 2, top = static_cast<int>(std::lround(centre.y)) - boxH / 2;
    DrawOp card;
    // The renderer's own address serves as the identity of the help's steps, so they cannot be
    // confused with those of an element in the tree.
    card.element = this;
    card.part = 0;
    card.dst = {left, top, boxW, boxH};
    card.color = {12, 16, 24, 235};
    push(card);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const CachedTexture* tex = shown[i];
        if (!tex) continue;
        DrawOp op;
        op.element = this;
        op.part = static_cast<std::uint8_t>(1 + i);
        op.texture = tex->texture;
        op.serial = tex->serial;
        op.src = {0, 0, tex->width, tex->height};
        op.dst = {left + pad, top + pad + static_cast<int>(i) * lineGap, tex->width, tex->height};
        op.color = i == 0 ? FocusRingColor : SDL_Color{240, 240, 240, 255};
        push(op);
    }
}

void SceneRenderer::collect(const engine::Element& e, const Placement& at, const FrameState& st) {
    // Returning here leaves out the whole subtree, not just this element.
    if (!e.activeSelf() || e.destroyed()) return;
    if (&e == st.modal) { // everything drawn so far, letterbox bars too, goes dark under the layer
        DrawOp dim;
        dim.element = &e;
        dim.part = ModalDimPart;
        dim.dst = {0, 0, st.viewport->pixelWidth(), st.viewport->pixelHeight()};
        dim.color = ModalDimColor;
        push(dim);
    }
    if (e.componentCount() > 0) {
        addImage(e, at, st);
        addText(e, at, st);
    }
    // Added before the children are walked, so they are painted over the ring.
    if (&e == st.focused) addFocusRing(e, at, st);
    for (int i = 0, n = e.childCount(); i < n; ++i)
        if (const engine::Element* c = e.child(i)) collect(*c, at.of(*c), st);
}

void SceneRenderer::execute(const DrawOp& op) {
    if (!op.texture) {
        SDL_SetRenderDrawBlendMode(renderer_, op.blend);
        SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
        SDL_RenderFillRect(renderer_, &op.dst);
        return;
    }
    // Colour, alpha and blend mode stick to a texture, and several steps may share one, so they
    // are set anew for each step.
    SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
    SDL_SetTextureAlphaMod(op.texture, op.color.a);
    SDL_SetTextureBlendMode(op.texture, op.blend);
    if (op.angle == 0 && op.flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer_, op.texture, &op.src, &op.dst);
    else SDL_RenderCopyEx(renderer_, op.texture, &op.src, &op.dst, op.angle, &op.centre, op.flip);
}

void SceneRenderer::draw(const engine::Engine& engine, const CanvasViewport& viewport, const Interaction& interaction) {
    const int w = viewport.pixelWidth(), h = viewport.pixelHeight();
    const bool kept = target_ == Target::Output;
    const bool layered = !kept && ensureLayer(w, h);
    // Compared before viewport_ is overwritten, as it still describes the last frame here.
    if (viewport.scale() != viewport_.scale() || viewport.pixelWidth() != viewport_.pixelWidth() ||
        viewport.pixelHeight() != viewport_.pixelHeight())
        invalid_ = true;
    viewport_ = viewport;

    // The last frame's steps move to previous_, and the older list is emptied and its storage
    // reused.
    previous_.swap(ops_);
    ops_.clear();
    const auto hovered = interaction.hovered.lock();
    const auto pressed = interaction.pressed.lock();
    const auto focused = interaction.focused.lock();
    const FrameState st{&viewport_, hovered.get(), pressed.get(), focused.get(), &interaction, engine::Modal::Top(engine)};
    for (engine::Element* root : engine.roots())
        if (root) collect(*root, Placement{}.of(*root), st);
    addHelp(interaction.help, viewport_);

    const SDL_Color clear = toSdl(engine.cameraClearColor().WithAlpha(1));
    // The background is not a step in ops_, so comparing the lists would miss a change of its
    // colour.
    if (clear.r != clear_.r || clear.g != clear_.g || clear.b != clear_.b) invalid_ = true;
    clear_ = clear;

    const DamageRegion damage =
        (invalid_ || !(layered || kept)) ? DamageRegion::whole(w, h) : DamageRegion::between(previous_, ops_, w, h);
    damaged_ = damage.rects();
    // redrawn counts a step once for each rectangle it touches, so it can exceed steps.
    stats_ = {ops_.size(), 0, damage.rects().size(), damage.area(), damage.full()};
    if (layered) SDL_SetRenderTarget(renderer_, layer_);
    for (const SDL_Rect& rect : damage.rects()) {
        // The clip keeps a step that reaches beyond the rectangle from blending a second time onto
        // pixels that were not cleared, which would darken translucent edges there.
        if (!damage.full()) SDL_RenderSetClipRect(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
        SDL_RenderFillRect(renderer_, &rect);
        for (const DrawOp& op : ops_) {
            if (!damage.full() && !SDL_HasIntersection(&op.bounds, &rect)) continue;
            execute(op);
            ++stats_.redrawn;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (layered) SDL_SetRenderTarget(renderer_, nullptr);
    invalid_ = false;
    // Ended only after the steps have run, because ops_ holds bare pointers to the caches'
    // textures.
    textures_.endFrame();
    texts_.endFrame();
}

void SceneRenderer::show() {
    // Without a layer, draw has already painted the output itself.
    if (!layer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
}

bool SceneRenderer::read(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = layer_ ? layerW_ : viewport_.pixelWidth();
    height = layer_ ? layerH_ : viewport_.pixelHeight();
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // SDL_RenderReadPixels reads the current target, so the layer is bound for the call. On
    // failure the result is false, with rgba sized and filled with zeros.
    if (layer_) SDL_SetRenderTarget(renderer_, layer_);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    if (layer_) SDL_SetRenderTarget(renderer_, nullptr);
    return ok;
}

} // namespace sdl
