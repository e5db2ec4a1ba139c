#pragma once
// A hinge that hands the solver only the rows that can move its bodies.
//
// A full hinge gives five rows (three holding the pivots together, two keeping the axes lined
// up) and one more at a limit or motor. When the axis is the world's z and every body it moves
// is held in the xy plane and turns only about z (as rope nodes are), the rows along z and the
// two about x and y push nothing: the two pivot rows in the plane and the limit row say it all.
// The direct solver's cost grows with the cube of an island's rows, so a rope of such links
// costs about a tenth of one made of full hinges, with the same stretch.
// Each step the constraint checks again; a body that may leave the plane, a tilted axis or a
// running motor gets the full hinge.
#include <btBulletDynamicsCommon.h>

namespace platform::physics_detail {

ATTRIBUTE_ALIGNED16(class) PlanarHinge : public btHingeConstraint {
  public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    PlanarHinge(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB)
        : btHingeConstraint(a, b, frameA, frameB, false) {}

    // The limits as given to setLimit (radians; low above high: free). The hinge keeps only their
    // wrapped ends, which cannot tell a range past half a turn from its complement.
    void KeepLimits(btScalar low, btScalar high);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;

    // Whether the last step solved it with the plane's rows only (for tests).
    bool planar() const { return planar_; }

  private:
    bool InPlane();
    void DropFrozenTerms(btConstraintInfo2* info);
    bool planar_ = false;
    btScalar centre_ = 0, half_ = -1;
    int rows_ = 0;   // rows of the whole hinge at the last step
    int limit_ = 0;  // 0: free, 1: below the lower limit, 2: above the upper one
    btScalar limitError_ = 0;
};

}  // namespace platform::physics_detail
