/*
 * Replaces a box by two pieces when a plane cuts it. Enabling finds the mesh and body and starts a
 * delay, after which coliBool lets Cut through. CutWith has the mesh split, builds one object for
 * each side from this box's components, then destroys the box. Each piece carries a SoftBox too,
 * so it goes through the same delay before its own cut.
 */
#include "game/cut/SoftBox.h"

#include <algorithm>
#include <cmath>

#include "game/gimmick/GimmickTrace.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

void SoftBox::Fields(platform::FieldVisitor& v) {
    v("myRb", myRb);
}

void SoftBox::OnEnable() {
    // Enabling the box again neither restarts the delay nor looks up the mesh anew.
    if (started_) return;
    started_ = true;
    StartRoutine(ReadyLater());
    attachedMeshFilter = gameObject()->GetComponent<platform::MeshFilter>();
    if (attachedMeshFilter) attachedMesh = attachedMeshFilter->sharedMeshShared();
    // A body set beforehand, from the fields or by BuildPiece, is kept.
    if (!myRb) myRb = gameObject()->GetComponent<platform::Rigidbody>();
}

platform::Routine SoftBox::ReadyLater() {
    co_await platform::Wait(kReadyDelay);
    BoolOn();
}

float SoftBox::PieceMass(float sourceMass, int ownIndexCount, int otherIndexCount) {
    // The side with more indices keeps the full mass, and on a tie both do. This return also keeps
    // a zero otherIndexCount out of the division below.
    if (ownIndexCount >= otherIndexCount) return sourceMass;
    float rate =
        std::clamp(static_cast<float>(ownIndexCount) / static_cast<float>(otherIndexCount), 0.0f, 1.0f);
    // The lighter side gets between half and all of the mass. For mass 2 with 12 against 36
    // indices, the rate is 1/3 and the result 1 + 1/3, about 1.33.
    return std::max(sourceMass * 0.5f + (sourceMass - sourceMass * 0.5f) * rate, 0.1f);
}

void SoftBox::Cut(const SlicePlane& cutPlane) {
    // A box already replaced by an earlier cut must not build its pieces a second time.
    if (!coliBool || gameObject()->IsDestroyed()) return;
    CutWith(cutPlane);
}

bool SoftBox::CutWith(const SlicePlane& cutPlane) {
    if (!attachedMesh) return false;
    const glm::dmat4 toWorld(transform().localToWorldMatrix());
    std::optional<MeshSlice> cut = MeshSlicer::Slice(*attachedMesh, toWorld, cutPlane, delta);
    if (!cut) return false;
    const MeshSlice& slice = *cut;
    const int countA = slice.a.IndexCount(), countB = slice.b.IndexCount();
    platform::Log::Infof("tri1:{} tri2:{}", countA, countB);
    const float mass = myRb ? myRb->mass() : 1.0f;
    const float massA = PieceMass(mass, countA, countB), massB = PieceMass(mass, countB, countA);
    // Both pieces are built before anything is destroyed, because BuildPiece reads this box's
    // transform, renderer, collider and body.
    BuildPiece(slice.a, massA);
    BuildPiece(slice.b, massB);
    GimmickTrace::Write(*this, "slice", {{"masses", {massA, massB}}});
    if (myRb) platform::Destroy(myRb.get());
    platform::Destroy(gameObject());
    return true;
}

void SoftBox::BuildPiece(const SliceSide& side, float mass) {
    platform::SceneObject* piece = platform::CreateObject("cut obj", transform().parent());
    piece->SetLayer(platform::Layers::NameToLayer("SoftBox"));
    piece->SetTag("StageObject");
    // The side's vertices are in this box's local coordinates, so the same parent, pose and scale
    // put the piece exactly where its part of the box was.
    piece->transform().SetPosition(transform().position());
    piece->transform().SetRotation(transform().rotation());
    piece->transform().SetLocalScale(transform().localScale());

    auto mesh = std::make_shared<platform::Mesh>("cut obj");
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    for (int i = 0; i < side.IndexCount(); ++i) {
        vertices.push_back(side.vertices[i].ToVector3());
        // Vertices are not shared between triangles, so the indices simply count up.
        indices.push_back(i);
    }
    // The opened faces are tinted: a triangle whose corners all sit at uv (0, 0).
    std::vector<glm::vec4> colors(vertices.size(), glm::vec4(1.0f));
    // All three corners are tested, since a single corner of an original face may also have uv (0,
    // 0).
    for (size_t i = 0; i + 2 < colors.size(); i += 3) {
        const glm::vec2 zero(0.0f);
        if (side.uvs[i] == zero && side.uvs[i + 1] == zero && side.uvs[i + 2] == zero)
            colors[i] = colors[i + 1] = colors[i + 2] = cutFaceColor;
    }
    mesh->SetVertices(vertices);
    mesh->SetNormals(side.normals);
    mesh->SetUVs(side.uvs);
    mesh->SetColors(colors);
    mesh->SetTriangles(indices);
    mesh->RecalculateBounds();

    piece->AddComponent<platform::MeshFilter>()->SetMesh(mesh);
    auto* renderer = piece->AddComponent<platform::MeshRenderer>();
    if (auto* source = gameObject()->GetComponent<platform::MeshRenderer>())
        renderer->SetSharedMaterials(source->sharedMaterials());
    auto* collider = piece->AddComponent<platform::MeshCollider>();
    collider->SetVertices(vertices);
    if (auto* source = gameObject()->GetComponent<platform::Collider>())
        collider->SetMaterial(source->material());
    auto* rb = piece->AddComponent<platform::Rigidbody>();
    rb->SetMass(mass);
    // Both pieces start with the box's motion and constraints; without a body they keep the new
    // body's defaults.
    if (myRb) {
        rb->SetVelocity(myRb->velocity());
        rb->SetAngularVelocity(myRb->angularVelocity());
        rb->SetConstraints(myRb->constraints());
    }
    // Added last, so the mesh filter and body are already there when the new SoftBox looks for
    // them.
    auto* box = piece->AddComponent<SoftBox>();
    box->myRb = rb;
    box->delta = delta;
    box->cutFaceColor = cutFaceColor;
}

PLATFORM_COMPONENT(SoftBox)
