/*
 * Turns a line of points into a closed polygon by stepping half a width to both sides of each
 * point. Directions are worked out first, since each one needs the point that follows.
 */
#include "game/rope/RopeOutline.h"

namespace RopeOutline {

std::vector<glm::vec2> Build(const std::vector<glm::vec2>& points, float width, glm::vec2 origin) {
    const size_t n = points.size();
    std::vector<VerticesInfo> infos(n);
    for (size_t i = 0; i < n; ++i) {
        infos[i].pos = points[i];
        if (i > 0) {
            glm::vec2 d = infos[i].pos - infos[i - 1].pos;
            float len = glm::length(d);
            infos[i - 1].direct = len > 0.0f ? d / len : glm::vec2(0.0f);
        }
    }
    // The last vertex runs on the way the one before it did; a single vertex has no direction.
    if (n >= 2) infos[n - 1].direct = infos[n - 2].direct;

    const float half = width * 0.5f;
    for (auto& v : infos) {
        // A zero direction, from a repeated or single point, puts both sides on the point itself.
        // For (0,0) to (2,0) at width 1, left is y = -0.5 and right is y = 0.5.
        glm::vec2 plus90{-v.direct.y, v.direct.x};
        glm::vec2 minus90{v.direct.y, -v.direct.x};
        v.rightPos = v.pos + plus90 * half - origin;
        v.leftPos = v.pos + minus90 * half - origin;
    }
    std::vector<glm::vec2> polygon;
    polygon.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) polygon.push_back(infos[i].leftPos);
    for (size_t i = n; i-- > 0;) polygon.push_back(infos[i].rightPos);
    return polygon;
}

}  // namespace RopeOutline
