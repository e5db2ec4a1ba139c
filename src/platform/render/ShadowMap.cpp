/*
 * Computes the light's view of a box and owns the depth texture that shadows are drawn into.
 * Ensure creates the texture and framebuffer on first use and must have returned true before
 * BeginDepthPass. The GL calls here need a current context.
 */
#include "platform/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

glm::mat4 FitLightToBounds(glm::vec3 direction, const Bounds& box) {
    // The direction must not be zero, as normalizing divides by its length.
    glm::vec3 dir = glm::normalize(direction);
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses z.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The box's half diagonal plus 1 puts the eye outside the box, with every corner in front of
    // it.
    float radius = glm::length(box.extents) + 1.0f;
    glm::mat4 view = glm::lookAt(box.center - dir * radius, box.center, up);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner = box.center + box.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        glm::vec3 p = glm::vec3(view * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The view looks down its -z; a little room on each side keeps edges off the map's border.
    const float pad = 0.05f * std::max(hi.x - lo.x, hi.y - lo.y) + 0.01f;
    // Corners in front have negative z, so the nearest is hi.z and the signs flip. For extents of
    // 1 and a light straight down, z runs from -3.73 to -1.73 and pad is 0.11, giving near 1.62
    // and far 3.84.
    glm::mat4 projection = glm::ortho(lo.x - pad, hi.x + pad, lo.y - pad, hi.y + pad, -hi.z - pad, -lo.z + pad);
    return projection * view;
}

ShadowMap::~ShadowMap() {
    // A map that was never created, or whose creation failed, holds zeros and makes no GL call.
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowMap::Ensure() {
    if (fbo_) return true;
    // A failure is remembered, so creation is not tried again each time.
    if (failed_) return false;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Compared lookups with linear filtering blend four depth tests, which softens the edge a texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &depth_);
        fbo_ = depth_ = 0;
        failed_ = true;
    }
    return complete;
}

void ShadowMap::BeginDepthPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kSize, kSize);
    // glClear obeys the scissor box and the depth mask, so both are set before it. The framebuffer
    // and viewport stay set for the caller.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace platform
