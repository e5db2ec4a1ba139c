/*
 * Turns an image into quads for the draw list. Populate rejects empty rectangles and then picks
 * one of three routes: a single part, nine slices, or a partial fill. Simple, sliced and straight
 * fills all end in AddPart, which takes one span for the drawn area and another for the sprite,
 * while a partial radial fill builds its own triangles. Both paths get texture coordinates from
 * UvAt, so the rest of the code can work in fractions with y pointing up.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

PLATFORM_COMPONENT(Image)

namespace {
constexpr float kPi = 3.14159265358979f;
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
    if (v.loading()) fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

void Image::SetFillAmount(float f) {
    // A NaN or infinite amount becomes 0, since std::clamp would let a NaN through.
    fillAmount = std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f);
}

glm::vec2 Image::UvAt(glm::vec2 f) const {
    // Corners go bottom left, bottom right, top right, top left, with v growing downwards. Without
    // a sprite, the fraction (0.25, 0.75) gives bottom (0.25, 1) and top (0.25, 0), which blend to
    // (0.25, 0.25).
    glm::vec2 c[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    if (sprite) sprite->UvCorners(c);
    // Blending between four corners, not a minimum and a maximum, also works when the sprite's
    // corners are turned within its texture.
    const glm::vec2 bottom = c[0] + (c[1] - c[0]) * f.x;
    const glm::vec2 top = c[3] + (c[2] - c[3]) * f.x;
    return bottom + (top - bottom) * f.y;
}

// One quad over the fractions [s.x, s.y] across and [t.x, t.y] up of the drawn area, showing the
// fractions [us.x, us.y] x [vt.x, vt.y] of the sprite.
void Image::AddPart(UiDrawList& list, float alpha, glm::vec2 s, glm::vec2 t, glm::vec2 us,
                    glm::vec2 vt) const {
    Rect r = rectTransform()->rect();
    if (preserveAspect && sprite && sprite->rect().z > 0 && sprite->rect().w > 0) {
        // The sprite is fitted inside the rectangle and centred. A 200 by 100 sprite in a 300 by
        // 300 rectangle has aspect 2 against 1, so the width stays and the height becomes 150.
        const float aspect = sprite->rect().z / sprite->rect().w;
        glm::vec2 fit = r.size;
        if (fit.x / std::max(fit.y, 1e-6f) > aspect)
            fit.x = fit.y * aspect;
        else
            fit.y = fit.x / aspect;
        r = {r.center() - fit * 0.5f, fit};
    }
    const glm::vec2 min = r.min + r.size * glm::vec2(s.x, t.x);
    const glm::vec2 max = r.min + r.size * glm::vec2(s.y, t.y);
    const glm::vec2 uv[4] = {UvAt({us.x, vt.x}), UvAt({us.y, vt.x}), UvAt({us.y, vt.y}), UvAt({us.x, vt.y})};
    UiQuad q = QuadFor(min, max, uv, alpha);
    if (sprite) q.image = sprite->image();
    list.Add(std::move(q));
}

void Image::AddRadial(UiDrawList& list, float alpha) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        AddPart(list, alpha, {0, 1}, {0, 1}, {0, 1}, {0, 1});
        return;
    }
    // Angles in the unit square of the image, measured from its centre.
    static constexpr float kStart[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};  // bottom, right, top, left
    // The origin is clamped because it indexes a table of four start angles.
    const float a0 = kStart[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = 2.0f * kPi * amount;
    std::vector<float> angles{a0};
    // Corners of the square lie at 45 + k * 90 degrees; the fan must bend there.
    for (int k = -8; k <= 8; ++k) {
        // The range of k covers more than a full turn either way from each start angle, so no
        // corner inside the sweep is missed.
        const float corner = kPi / 4 + k * kPi / 2;
        const float along = (corner - a0) * dir;
        // The margin drops a corner that coincides with the end of the sweep, which would add an
        // empty triangle. Filling a quarter clockwise from the top runs from 90 to 0 degrees and
        // picks up the corner at 45, giving two triangles.
        if (along > 1e-5f && along < sweep - 1e-5f) angles.push_back(corner);
    }
    // Sorted by distance along the sweep, because a clockwise fan visits falling angles. The start
    // angle stays in front.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float x, float y) { return (x - a0) * dir < (y - a0) * dir; });
    angles.push_back(a0 + dir * sweep);

    Rect r = rectTransform()->rect();
    const glm::mat4 m = transform().localToWorldMatrix();
    auto edge = [](float a) {
        glm::vec2 d(std::cos(a), std::sin(a));
        // Dividing by the larger component pushes the point from the circle out to the square: 0
        // degrees gives (1, 0.5) and 45 degrees gives (1, 1).
        return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
    };
    const glm::vec2 centre(0.5f);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const glm::vec2 f[3] = {centre, edge(angles[i]), edge(angles[i + 1])};
        UiQuad q;
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 fk = f[std::min(k, 2)];  // a triangle: the last corner repeats
            // The unit square is stretched over the rectangle, so 45 degrees meets the rectangle's
            // corner whatever its proportions.
            q.corners[k] = ToScreen(m, r.min + r.size * fk);
            q.uv[k] = UvAt(fk);
        }
        q.color = glm::vec4(glm::vec3(color), color.a * alpha);
        if (sprite) q.image = sprite->image();
        list.Add(std::move(q));
    }
}

void Image::AddSliced(UiDrawList& list, float alpha) const {
    // Relies on Populate having checked that the sprite exists and that the sprite and the
    // rectangle have positive sizes, since all of them are used or divided by below.
    const glm::vec4 border = sprite->border();  // left, bottom, right, top in sprite pixels
    const glm::vec2 spriteSize(sprite->rect().z, sprite->rect().w);
    const Rect r = rectTransform()->rect();
    // Borders in canvas units (100 sprite pixels per unit is one canvas unit per pixel).
    const float perUnit = 100.0f / std::max(sprite->pixelsPerUnit(), 1e-3f);
    glm::vec4 b = border * perUnit;
    // A rectangle smaller than its borders shrinks them in proportion.
    const float sx = (b.x + b.z) > r.size.x && b.x + b.z > 0 ? r.size.x / (b.x + b.z) : 1.0f;
    const float sy = (b.y + b.w) > r.size.y && b.y + b.w > 0 ? r.size.y / (b.y + b.w) : 1.0f;
    // With borders of 30 and 30 in a rectangle 40 wide, sx is 40 / 60 and both shrink to about 20,
    // leaving no room for the middle column.
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    // Cuts are fractions of the rectangle here and of the sprite below. A 20 pixel border of a 100
    // pixel sprite at 100 pixels per unit, in a rectangle 400 wide, cuts at 0.05 here and at 0.2
    // in the sprite, which keeps the border at its own size.
    const float xs[4] = {0, b.x / r.size.x, 1 - b.z / r.size.x, 1};
    const float ys[4] = {0, b.y / r.size.y, 1 - b.w / r.size.y, 1};
    const float us[4] = {0, border.x / spriteSize.x, 1 - border.z / spriteSize.x, 1};
    const float vs[4] = {0, border.y / spriteSize.y, 1 - border.w / spriteSize.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Columns and rows without extent, such as those of a missing border, add no quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            AddPart(list, alpha, {xs[i], xs[i + 1]}, {ys[j], ys[j + 1]}, {us[i], us[i + 1]},
                    {vs[j], vs[j + 1]});
        }
}

void Image::Populate(UiDrawList& list, float alpha) {
    if (!rectTransform()) return;
    const Rect r = rectTransform()->rect();
    if (r.size.x <= 0 || r.size.y <= 0) return;
    // A sliced image without a sprite or borders has nothing to keep unstretched and falls through
    // to the single quad.
    if (type == ImageType::Sliced && sprite && sprite->border() != glm::vec4(0.0f) && sprite->rect().z > 0 &&
        sprite->rect().w > 0) {
        AddSliced(list, alpha);
        return;
    }
    if (type != ImageType::Filled) {
        AddPart(list, alpha, {0, 1}, {0, 1}, {0, 1}, {0, 1});
        return;
    }
    // The field is public and may have been set without SetFillAmount, so it is clamped again.
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // The same span cuts the area and the sprite, so the picture is uncovered and not
            // squeezed: 0.3 from the right draws 0.7 to 1 of both.
            const glm::vec2 span = fillOrigin == 1 ? glm::vec2(1 - f, 1) : glm::vec2(0, f);
            AddPart(list, alpha, span, {0, 1}, span, {0, 1});
            break;
        }
        case FillMethod::Vertical: {
            const glm::vec2 span = fillOrigin == 1 ? glm::vec2(1 - f, 1) : glm::vec2(0, f);
            AddPart(list, alpha, {0, 1}, span, {0, 1}, span);
            break;
        }
        case FillMethod::Radial360:
            AddRadial(list, alpha);
            break;
    }
}

}  // namespace platform::ui
