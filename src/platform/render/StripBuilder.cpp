/*
 * Turns a line of points into a ribbon mesh in one pass, adding a pair of vertices for each point
 * and two triangles between neighbouring pairs. The arrays are gathered locally and moved into the
 * mesh at the end, replacing its contents.
 */
#include "platform/render/StripBuilder.h"

namespace platform {

void BuildStrip(const std::vector<StripPoint>& points, const RenderView& view, Mesh& out, bool round) {
    const size_t n = points.size();
    if (n < 2) {
        out.Clear();
        return;
    }
    std::vector<glm::vec3> v, nrm;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> col;
    std::vector<int> tri;
    v.reserve(n * 2);
    // Used when the first point gives no sideways direction, for example when it coincides with
    // the second.
    glm::vec3 lastSide = view.right;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3& p = points[i].position;
        // The tangent spans both neighbours, clamped at the ends, so adjoining segments share one
        // edge at a bend. Through (0,0), (1,0), (1,1) the middle tangent is (1,1).
        glm::vec3 a = points[i > 0 ? i - 1 : 0].position, b = points[i + 1 < n ? i + 1 : n - 1].position;
        glm::vec3 tangent = b - a;
        glm::vec3 toCamera = view.orthographic ? -view.forward : view.position - p;
        glm::vec3 side = glm::cross(tangent, toCamera);
        float len = glm::length(side);
        // A segment pointing at the camera has no sideways direction; keep the previous one.
        side = len > 1e-8f ? side / len : lastSide;
        lastSide = side;
        float half = points[i].width * 0.5f;
        // A camera exactly on the point would make normalize divide by zero.
        glm::vec3 facing = glm::length(toCamera) > 0.0f ? glm::normalize(toCamera) : -view.forward;
        v.push_back(p - side * half);
        v.push_back(p + side * half);
        if (round) {
            // Interpolated across the strip and normalised per pixel, these sweep about 70 degrees
            // either side of the middle, as on a tube.
            nrm.push_back(glm::normalize(facing * 0.36f - side));
            nrm.push_back(glm::normalize(facing * 0.36f + side));
        } else {
            nrm.push_back(facing);
            nrm.push_back(facing);
        }
        uv.emplace_back(points[i].u, 0.0f);
        uv.emplace_back(points[i].u, 1.0f);
        col.push_back(points[i].color);
        col.push_back(points[i].color);
        if (i + 1 < n) {
            int k = static_cast<int>(i * 2);
            // Point i owns vertices 2i and 2i + 1, so i = 1 gives triangles 2, 3, 4 and 3, 5, 4,
            // both wound the same way.
            tri.insert(tri.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
    out.SetVertices(std::move(v));
    out.SetNormals(std::move(nrm));
    out.SetUVs(std::move(uv));
    out.SetColors(std::move(col));
    out.SetTriangles(std::move(tri));
}

}  // namespace platform
