/*
 * Turns the canvases into one list of textured, coloured triangles. Collect aims out_ at the list
 * and walks each active canvas, DrawObject chooses what an object shows, and Quad appends the
 * vertices. Order in the list is the painting order, so whatever is appended later covers what
 * came before. Plain colours sample the atlas's white area, which lets them share a texture with
 * pictures and glyphs.
 */
#include "render/UiDrawing.h"

#include "engine/Engine.h"
#include "engine/ParticleEmitter.h"
#include "engine/Ui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "render/TextLayout.h"

#include <algorithm>
#include <array>

namespace render {

namespace {

// Looks of the slider's parts.
const engine::Color kTrack = engine::Rgba8(40, 36, 52);
const engine::Color kFill = engine::Rgba8(96, 190, 110);
const engine::Color kHandle = engine::Rgba8(240, 236, 228);
// A button with no graphic of its own still shows where it is.
const engine::Color kPlainButton = engine::Rgba8(200, 196, 188);

// Makes a disabled part look like a missing one, so callers test a single pointer. A disabled
// button, for example, tints nothing.
template <class T> const T* Shown(const T* t) {
    return t && t->enabled ? t : nullptr;
}

// The four strips of a frame `by` wide around a rectangle, so that a see-through graphic
// does not show its outline through it.
std::array<engine::Rect, 4> Border(engine::Rect r, float by) {
    // The lower and upper strips take the corners and the side strips only the height between, so
    // no two overlap and a see-through outline is not blended twice. Around 0..10 with a width of
    // 4, the lower strip spans x -4..14, the left one y 0..10.
    const engine::Vec2 lo = r.min - engine::Vec2(by), hi = r.max + engine::Vec2(by);
    return {engine::Rect{lo, {hi.x, r.min.y}}, engine::Rect{{lo.x, r.max.y}, hi},
            engine::Rect{{lo.x, r.min.y}, {r.min.x, r.max.y}},
            engine::Rect{{r.max.x, r.min.y}, {hi.x, r.max.y}}};
}

} // namespace

UiDrawing::UiDrawing(const Font& font, const Pictures& pictures, const Atlas& atlas,
                     std::function<void(const std::string&)> warn)
    : font_(font), pictures_(pictures), atlas_(atlas), warn_(std::move(warn)) {}

// Not being interactable wins over being pressed.
engine::Color UiDrawing::ButtonTint(engine::Color c, bool pressed, bool interactable) {
    // Greyed and darker but as opaque as it was, so nothing behind it shows through.
    if (!interactable) {
        // Pure red has a grey of 0.3; mixing gives (0.58, 0.18, 0.18), and darkening about (0.41,
        // 0.13, 0.13).
        const engine::Vec3 rgb(c);
        const float grey = glm::dot(rgb, engine::Vec3(0.3f, 0.59f, 0.11f));
        return {glm::mix(rgb, engine::Vec3(grey), 0.6f) * 0.7f, c.a};
    }
    if (pressed)
        return {engine::Vec3(c) * 0.72f, c.a};
    return c;
}

// Appends two triangles, six vertices, with the matrix already applied. Objects with different
// transforms can therefore share one draw call.
void UiDrawing::Quad(const engine::Mat4& m, engine::Rect r, UvRect uv, engine::Color c) {
    // Empty and fully transparent quads cost no vertices. The negated test also turns away NaN
    // sizes, which a plain <= would let through.
    if (!(r.max.x > r.min.x && r.max.y > r.min.y) || c.a <= 0)
        return;
    auto corner = [&](float x, float y, float u, float v) {
        const engine::Vec4 p = m * engine::Vec4(x, y, 0, 1);
        out_->push_back({p.x, p.y, u, v, {c.r, c.g, c.b, c.a}});
    };
    // Local y is up; the atlas's v runs down from its top row.
    corner(r.min.x, r.min.y, uv.u0, uv.v1);
    corner(r.max.x, r.min.y, uv.u1, uv.v1);
    corner(r.max.x, r.max.y, uv.u1, uv.v0);
    corner(r.min.x, r.min.y, uv.u0, uv.v1);
    corner(r.max.x, r.max.y, uv.u1, uv.v0);
    corner(r.min.x, r.max.y, uv.u0, uv.v0);
}

void UiDrawing::Outlined(const engine::Mat4& m, engine::Rect r, engine::Color c) {
    for (const engine::Rect& strip : Border(r, kOutlineWidth))
        Quad(m, strip, atlas_.white(), c);
}

// The outline is four copies of the text, shifted diagonally and laid down before it, so no letter
// is covered by its neighbour's outline.
void UiDrawing::Label(const engine::Mat4& m, engine::Rect box, const std::string& text, float size,
                      engine::Color c, const engine::Color* outline) {
    const TextBlock block = TextLayout::Place(font_, text, box, size);
    if (outline) {
        // Follows the size after shrinking: 2 units at size 48, and never less than 1.
        const float d = std::max(1.0f, block.size / 24);
        for (engine::Vec2 offset :
             {engine::Vec2(-d, -d), engine::Vec2(d, -d), engine::Vec2(-d, d), engine::Vec2(d, d)})
            for (const PlacedGlyph& g : block.glyphs)
                Quad(m, {g.quad.min + offset, g.quad.max + offset}, g.uv, *outline);
    }
    for (const PlacedGlyph& g : block.glyphs)
        Quad(m, g.quad, g.uv, c);
}

UvRect UiDrawing::Picture(const std::string& name, const engine::GameObject& o) {
    if (const UvRect* uv = pictures_.Find(name))
        return *uv;
    // insert reports true only for a new name, so a missing picture is reported once, with the
    // first object that asked for it, and not on every frame.
    if (warned_.insert(name).second)
        warn_("no picture '" + name + "' (named by '" + o.name +
              "') in the content folder; drawn as a plain colour");
    return atlas_.white();
}

// Draws one object from back to front: its graphic, slider, particles, then text. At most one
// graphic is used: the image, else the raw image, else a plain patch for a button.
void UiDrawing::DrawObject(engine::Engine& e, const engine::UiNode& node) {
    if (!node.rect)
        return;
    engine::GameObject& o = node.object;
    const engine::UiParts& parts = node.rect->parts();
    const engine::Mat4 m = o.transform().localToWorldMatrix();
    const engine::Rect r = node.rect->RectOfSize(node.size);
    const auto* outline = Shown(parts.outline);
    const auto* button = Shown(parts.button);
    // Presses are asked about only for a button that is interactable.
    const bool pressed = button && button->interactable && e.ui().IsPressed(*button);
    auto tint = [&](engine::Color c) {
        return button ? ButtonTint(c, pressed, button->interactable) : c;
    };

    const auto* image = Shown(parts.image);
    const auto* raw = Shown(parts.rawImage);
    if (image) {
        const UvRect uv = image->sprite.empty() ? atlas_.white() : Picture(image->sprite, o);
        const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        if (outline && fill > 0)
            Outlined(m, r, outline->effectColor);
        engine::Rect part = r;
        // Cuts the picture from the right without squeezing it: at a fill of 0.25 a width of 200
        // becomes 50, and u covers the first quarter of its range. The outline keeps the full
        // rectangle, but goes away at 0.
        part.max.x = r.min.x + (r.max.x - r.min.x) * fill;
        UvRect partUv = uv;
        partUv.u1 = uv.u0 + (uv.u1 - uv.u0) * fill;
        Quad(m, part, partUv, tint(image->color));
    } else if (raw) {
        if (outline)
            Outlined(m, r, outline->effectColor);
        Quad(m, r, raw->texture.empty() ? atlas_.white() : Picture(raw->texture, o),
             tint(raw->color));
    } else if (button) {
        if (outline)
            Outlined(m, r, outline->effectColor);
        Quad(m, r, atlas_.white(), tint(kPlainButton));
    }

    if (const auto* slider = Shown(parts.slider)) {
        const float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
        const float h = r.max.y - r.min.y;
        const float fade = slider->interactable ? 1.0f : 0.5f;
        // The track takes the middle 40% of the height: 6 to 14 for a slider 20 high.
        const engine::Rect track{{r.min.x, r.min.y + h * 0.3f}, {r.max.x, r.max.y - h * 0.3f}};
        // Multiplying by (1, 1, 1, fade) changes only the opacity.
        Quad(m, track, atlas_.white(), kTrack * engine::Color(1, 1, 1, fade));
        const float x = r.min.x + (r.max.x - r.min.x) * t;
        Quad(m, {track.min, {x, track.max.y}}, atlas_.white(),
             kFill * engine::Color(1, 1, 1, fade));
        // The handle is 0.6 of the height wide and centred on the value, so at either end half of
        // it sticks out of the rectangle. A slider that is not interactable has none.
        if (slider->interactable)
            Quad(m, {{x - h * 0.3f, r.min.y}, {x + h * 0.3f, r.max.y}}, atlas_.white(), kHandle);
    }

    if (const auto* emitter = Shown(parts.particles)) {
        const UvRect uv = emitter->sprite.empty() ? atlas_.white() : Picture(emitter->sprite, o);
        // Particles go through the same matrix as the graphic, so their positions count as local
        // to this object.
        for (const engine::ParticleEmitter::Particle& p : emitter->particles()) {
            const engine::Vec2 at(p.position), half(emitter->SizeOf(p) / 2);
            Quad(m, {at - half, at + half}, uv, emitter->ColourOf(p));
        }
    }

    // The outline goes round the letters only if no image or raw image is shown; a plain button
    // gets it round both its patch and its text. The button's tint reaches the text as well.
    if (const auto* text = Shown(parts.text); text && !text->text.empty())
        Label(m, r, text->text, float(text->fontSize), tint(text->color),
              outline && !image && !raw ? &outline->effectColor : nullptr);
}

void UiDrawing::Collect(engine::Engine& e, engine::Vec2 viewport, DrawList& out) {
    // A viewport without area, or with NaN, leaves the list as it was.
    if (!(viewport.x > 0 && viewport.y > 0))
        return;
    // Triangles are added to what the list already holds; nothing is cleared here.
    out_ = &out.ui;
    for (engine::Canvas* canvas : e.ui().drawingOrder()) {
        if (!canvas->isActiveAndEnabled())
            continue;
        engine::WalkUiTree(*canvas, [&](const engine::UiNode& n) { DrawObject(e, n); });
    }
    // Quad writes through out_ unchecked, so drawing is possible only during the walk above, and
    // the pointer must not outlast the caller's list.
    out_ = nullptr;
}

} // namespace render
