/*
 * Turns a (radius, height) profile into a mesh by rotating it about the y axis. Lathe works out a
 * normal for each profile point and passes both lists to LatheWithNormals, which makes one ring of
 * vertices per point, joins neighbouring rings with triangles and closes open ends. The discs have
 * vertices of their own, so their flat normals do not blend with the wall's.
 */
#include "platform/render/Lathe.h"

#include <cmath>

#include "platform/render/LatheBuilder.h"

namespace platform {

namespace {

// Outward 2D normal of the profile at point i. A repeated point makes a sharp edge: each copy then
// takes the slope of its own side only.
glm::vec2 ProfileNormal(const std::vector<glm::vec2>& p, size_t i) {
    const size_t n = p.size();
    // An end point on the axis is a pole, where the whole ring meets in one spot, so it points
    // straight down or up.
    if (p[i].x <= 0.0f && (i == 0 || i + 1 == n)) return i == 0 ? glm::vec2(0, -1) : glm::vec2(0, 1);
    // A neighbour at the same position is replaced by the point itself. For (1,0), (1,1), (1,1),
    // (0,1) the first copy of (1,1) gets normal (1,0) and the second (0,1).
    size_t prev = (i > 0 && p[i - 1] != p[i]) ? i - 1 : i;
    size_t next = (i + 1 < n && p[i + 1] != p[i]) ? i + 1 : i;
    glm::vec2 t = p[next] - p[prev];
    if (glm::length(t) <= 0.0f) return glm::vec2(1, 0);
    t = glm::normalize(t);
    // A clockwise quarter turn of the tangent: a wall going up, (0,1), gives (1,0), away from the
    // axis.
    return glm::vec2(t.y, -t.x);
}

}  // namespace

std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments) {
    std::vector<glm::vec2> normals;
    normals.reserve(profile.size());
    for (size_t i = 0; i < profile.size(); ++i) normals.push_back(ProfileNormal(profile, i));
    return LatheWithNormals(profile, normals, segments);
}

std::shared_ptr<Mesh> LatheWithNormals(const std::vector<glm::vec2>& profile,
                                       const std::vector<glm::vec2>& normals, int segments) {
    auto mesh = std::make_shared<Mesh>("lathe");
    // Too few points or mismatched lists give an empty mesh, not null.
    if (profile.size() < 2 || normals.size() != profile.size()) return mesh;
    segments = std::max(segments, 3);
    const int cols = segments + 1;  // the seam is doubled so u runs 0..1

    std::vector<float> along(profile.size(), 0.0f);
    for (size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    // Guards the division for v when all points coincide.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;

    std::vector<glm::vec3> v, nrm;
    std::vector<glm::vec2> uv;
    std::vector<int> tri;
    for (size_t i = 0; i < profile.size(); ++i) {
        for (int j = 0; j < cols; ++j) {
            float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(a), s = std::sin(a);
            v.emplace_back(profile[i].x * c, profile[i].y, profile[i].x * s);
            nrm.push_back(glm::normalize(glm::vec3(normals[i].x * c, normals[i].y, normals[i].x * s)));
            uv.emplace_back(static_cast<float>(j) / static_cast<float>(segments), along[i] / total);
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            // a and b lie on ring i, c and d above them on ring i + 1. With 24 segments, i = 1 and
            // j = 2 give 27, 28, 52 and 53.
            int a = static_cast<int>(i) * cols + j, b = a + 1, c = a + cols, d = c + 1;
            // Skip the triangles that collapse onto the axis.
            if (profile[i].x > 0.0f) tri.insert(tri.end(), {a, c, b});
            if (profile[i + 1].x > 0.0f) tri.insert(tri.end(), {b, c, d});
        }
    }
    auto cap = [&](const glm::vec2& p, bool top) {
        if (p.x <= 0.0f) return;
        // Taken before the centre is added, so it is that vertex's index; the rim follows from
        // center + 1.
        int center = static_cast<int>(v.size());
        glm::vec3 n(0.0f, top ? 1.0f : -1.0f, 0.0f);
        v.emplace_back(0.0f, p.y, 0.0f);
        nrm.push_back(n);
        uv.emplace_back(0.5f, 0.5f);
        for (int j = 0; j < cols; ++j) {
            float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(a), s = std::sin(a);
            v.emplace_back(p.x * c, p.y, p.x * s);
            nrm.push_back(n);
            uv.emplace_back(0.5f + 0.5f * c, 0.5f + 0.5f * s);
        }
        for (int j = 0; j < segments; ++j) {
            int r0 = center + 1 + j, r1 = r0 + 1;
            // The two discs wind in opposite directions so that both face outward, as the wall
            // does.
            if (top)
                tri.insert(tri.end(), {center, r1, r0});
            else
                tri.insert(tri.end(), {center, r0, r1});
        }
    };
    cap(profile.front(), false);
    cap(profile.back(), true);

    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(nrm));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(tri));
    return mesh;
}

}  // namespace platform
