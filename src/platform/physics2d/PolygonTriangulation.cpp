/*
 * Cuts a polygon outline into convex pieces. ConvexPieces first makes the outline
 * counter-clockwise, because the corner and inside tests in Triangulate rely on that winding, then
 * keeps it whole or clips it into triangles.
 */
#include "platform/physics2d/PolygonTriangulation.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

float SignedArea(const std::vector<glm::vec2>& p) {
    float a = 0;
    // Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, which halves to
    // 1. Listed clockwise it gives -1.
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

bool IsConvex(const std::vector<glm::vec2>& p) {
    if (p.size() < 3) return false;
    float sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        float c = Cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
        // An almost straight corner has no clear turn, so it neither sets the sign nor breaks it.
        if (std::abs(c) < 1e-9f) continue;
        if (sign == 0) sign = c;
        if (c * sign < 0) return false;
    }
    // Still zero when all corners are straight, which encloses no area.
    return sign != 0;
}

namespace {

// Needs a, b, c counter-clockwise. Points on an edge count as inside.
bool InTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

}  // namespace

std::vector<std::array<glm::vec2, 3>> Triangulate(std::vector<glm::vec2> p) {
    std::vector<std::array<glm::vec2, 3>> out;
    size_t guard = 0;
    while (p.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const glm::vec2& a = p[(i + p.size() - 1) % p.size()];
            const glm::vec2& b = p[i];
            const glm::vec2& c = p[(i + 1) % p.size()];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
            bool empty = true;
            for (size_t k = 0; k < p.size() && empty; ++k) {
                const glm::vec2& q = p[k];
                // Compared by value, so a repeated point equal to a corner does not block the ear.
                if (q == a || q == b || q == c) continue;
                if (InTriangle(q, a, b, c)) empty = false;
            }
            if (!empty) continue;
            // Copied out before the erase, because a, b and c refer into p. The scan then
            // restarts, since the indices have shifted.
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was clipped
    }
    if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
    return out;
}

std::vector<std::vector<glm::vec2>> ConvexPieces(std::vector<glm::vec2> outline, size_t maxCorners) {
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    std::vector<std::vector<glm::vec2>> pieces;
    if (IsConvex(outline) && outline.size() <= maxCorners) {
        pieces.push_back(outline);
    } else {
        for (auto& tri : Triangulate(outline)) pieces.push_back({tri[0], tri[1], tri[2]});
    }
    return pieces;
}

}  // namespace platform
