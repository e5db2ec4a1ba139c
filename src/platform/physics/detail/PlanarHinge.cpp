#include "platform/physics/detail/PlanarHinge.h"

#include <cmath>

namespace platform::physics_detail {

namespace {

constexpr btScalar kAxisTolerance = btScalar(1e-4);

// The solver cannot move a body without mass (the world, a kinematic or static body); one with
// mass moves only in the plane when its z travel and its turning about x and y are frozen.
bool HeldInPlane(const btRigidBody& b) {
    if (b.getInvMass() == btScalar(0)) return true;
    const btVector3& linear = b.getLinearFactor();
    const btVector3& angular = b.getAngularFactor();
    return linear.z() == 0 && angular.x() == 0 && angular.y() == 0;
}

// Writes a row along `n` that holds the pivots together (velocity of A's pivot less B's).
void PivotRow(btTypedConstraint::btConstraintInfo2* info, int row, const btVector3& n, const btVector3& rA,
              const btVector3& rB, btScalar error) {
    int s = row * info->rowskip;
    btVector3 angularA = rA.cross(n);
    btVector3 angularB = rB.cross(n);
    for (int k = 0; k < 3; ++k) {
        info->m_J1linearAxis[s + k] = n[k];
        info->m_J1angularAxis[s + k] = angularA[k];
        if (info->m_J2linearAxis) info->m_J2linearAxis[s + k] = -n[k];
        info->m_J2angularAxis[s + k] = -angularB[k];
    }
    info->m_constraintError[s] = error;
}

}  // namespace

void PlanarHinge::KeepLimits(btScalar low, btScalar high) {
    half_ = btScalar(0.5) * (high - low);
    centre_ = btNormalizeAngle(low + half_);
}

// The solver applies a row's push to a body through its linear and angular factors, but the direct
// solver weighs the rows by the body's whole mass and inertia: a node held in the plane would seem
// to give way along z and about x and y, and a whole hinge between it and a ball would hold the
// ball only part way each step. Leaving out the terms the body cannot answer changes nothing
// the body does and lets the direct solver weigh the rows as they act.
void PlanarHinge::DropFrozenTerms(btConstraintInfo2* info) {
    const btRigidBody& a = getRigidBodyA();
    const btRigidBody& b = getRigidBodyB();
    const bool movesA = a.getInvMass() != 0, movesB = b.getInvMass() != 0;
    for (int row = 0; row < rows_; ++row) {
        int s = row * info->rowskip;
        btScalar kept = 0;
        auto mask = [&](btScalar* terms, const btVector3& factor, bool moves) {
            if (!terms) return btScalar(0);
            btScalar sum = 0;
            for (int k = 0; k < 3; ++k) sum += std::abs(moves ? terms[s + k] * factor[k] : btScalar(0));
            return sum;
        };
        kept += mask(info->m_J1linearAxis, a.getLinearFactor(), movesA);
        kept += mask(info->m_J1angularAxis, a.getAngularFactor(), movesA);
        kept += mask(info->m_J2linearAxis, b.getLinearFactor(), movesB);
        kept += mask(info->m_J2angularAxis, b.getAngularFactor(), movesB);
        if (kept == 0) continue;  // a row neither body answers stays as it was
        auto apply = [&](btScalar* terms, const btVector3& factor, bool moves) {
            if (!terms || !moves) return;
            for (int k = 0; k < 3; ++k) terms[s + k] *= factor[k];
        };
        apply(info->m_J1linearAxis, a.getLinearFactor(), movesA);
        apply(info->m_J1angularAxis, a.getAngularFactor(), movesA);
        apply(info->m_J2linearAxis, b.getLinearFactor(), movesB);
        apply(info->m_J2angularAxis, b.getAngularFactor(), movesB);
    }
}

bool PlanarHinge::InPlane() {
    if (getEnableAngularMotor()) return false;
    if (!HeldInPlane(getRigidBodyA()) || !HeldInPlane(getRigidBodyB())) return false;
    btVector3 axis = getRigidBodyA().getCenterOfMassTransform().getBasis() * getFrameOffsetA().getBasis().getColumn(2);
    return std::abs(axis.x()) < kAxisTolerance && std::abs(axis.y()) < kAxisTolerance;
}

void PlanarHinge::getInfo1(btConstraintInfo1* info) {
    planar_ = InPlane();
    if (!planar_) {
        btHingeConstraint::getInfo1(info);
        rows_ = info->m_numConstraintRows;
        return;
    }
    // Where the angle stands against the limits, as the hinge measures it.
    limit_ = 0;
    limitError_ = 0;
    if (half_ >= 0) {
        btScalar deviation = btNormalizeAngle(getHingeAngle() - centre_);
        if (deviation < -half_) {
            limit_ = 1;
            limitError_ = -(deviation + half_);
        } else if (deviation > half_) {
            limit_ = 2;
            limitError_ = half_ - deviation;
        }
    }
    info->m_numConstraintRows = limit_ ? 3 : 2;
    info->nub = 2;
}

void PlanarHinge::getInfo2(btConstraintInfo2* info) {
    if (!planar_) {
        btHingeConstraint::getInfo2(info);
        DropFrozenTerms(info);
        return;
    }
    const btTransform& ta = getRigidBodyA().getCenterOfMassTransform();
    const btTransform& tb = getRigidBodyB().getCenterOfMassTransform();
    btVector3 pivotA = ta * getFrameOffsetA().getOrigin();
    btVector3 pivotB = tb * getFrameOffsetB().getOrigin();
    btVector3 rA = pivotA - ta.getOrigin(), rB = pivotB - tb.getOrigin();
    btScalar k = info->fps * info->erp;
    btVector3 gap = pivotB - pivotA;
    PivotRow(info, 0, btVector3(1, 0, 0), rA, rB, k * gap.x());
    PivotRow(info, 1, btVector3(0, 1, 0), rA, rB, k * gap.y());
    if (!limit_) return;

    // The limit pushes the angle back inside, bouncing off by the relaxation factor.
    int s = 2 * info->rowskip;
    btVector3 axis = ta.getBasis() * getFrameOffsetA().getBasis().getColumn(2);
    for (int i = 0; i < 3; ++i) {
        info->m_J1angularAxis[s + i] = axis[i];
        info->m_J2angularAxis[s + i] = -axis[i];
    }
    btScalar error = k * limitError_;
    btScalar bounce = getLimitRelaxationFactor();
    btScalar rate = getRigidBodyA().getAngularVelocity().dot(axis) - getRigidBodyB().getAngularVelocity().dot(axis);
    if (half_ == 0) {  // both limits at one angle: held there from either side
        info->m_lowerLimit[s] = -SIMD_INFINITY;
        info->m_upperLimit[s] = SIMD_INFINITY;
    } else if (limit_ == 1) {
        info->m_lowerLimit[s] = 0;
        info->m_upperLimit[s] = SIMD_INFINITY;
        if (bounce > 0 && rate < 0) error = btMax(error, -bounce * rate);
    } else {
        info->m_lowerLimit[s] = -SIMD_INFINITY;
        info->m_upperLimit[s] = 0;
        if (bounce > 0 && rate > 0) error = btMin(error, -bounce * rate);
    }
    info->m_constraintError[s] = error * getLimitBiasFactor();
}

}  // namespace platform::physics_detail
