/*
 * Turns one drawn line into the two boxes of a rope search.
 */
#include "game/cut/CutQuery.h"

#include "framework/geometry/VornikMath.h"

CutQuery CutQuery::FromLine(glm::vec2 start, glm::vec2 center, float angleDeg, float distanceInWorld) {
    CutQuery q;
    glm::vec2 dir = Vornik::VornikMath::DegToVec(angleDeg);
    q.sweepOrigin = {start.x, start.y, 0.0f};
    q.sweepDirection = {dir.x, dir.y, 0.0f};
    q.sweepDistance = distanceInWorld;
    q.slabCenter = {center.x, center.y, 0.0f};
    q.slabHalfExtents = {distanceInWorld * 0.5f, 0.18f, 0.2f};
    q.slabEuler = {0.0f, 0.0f, angleDeg};
    return q;
}
