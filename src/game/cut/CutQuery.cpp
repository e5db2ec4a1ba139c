#include "game/cut/CutQuery.h"

#include <cmath>

CutQuery CutQuery::FromLine(glm::vec2 start, glm::vec2 center, float angleDeg, float distanceInWorld) {
    CutQuery q;
    float r = angleDeg * 0.017453292f;
    q.sweepOrigin = {start.x, start.y, 0.0f};
    q.sweepDirection = {std::cos(r), std::sin(r), 0.0f};
    q.sweepDistance = distanceInWorld;
    q.slabCenter = {center.x, center.y, 0.0f};
    q.slabHalfExtents = {distanceInWorld * 0.5f, 0.18f, 0.2f};
    q.slabEuler = {0.0f, 0.0f, angleDeg};
    return q;
}
