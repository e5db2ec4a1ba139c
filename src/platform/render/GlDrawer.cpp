/*
 * Renders camera views and UI in passes that share one OpenGL context's state. DrawCamera turns
 * the visible renderers into a sorted list of items, one per submesh, has DrawShadowDepth render
 * the casters from the light, then draws the list with the mesh shader. DrawUi lays textured quads
 * over the window in list order, and ReadPixels copies a render texture back to memory. Meshes and
 * textures come through the GPU cache that Init creates, so Init has to succeed before drawing.
 * The passes end with framebuffer 0 bound, and each binds its own target first.
 */
#include "platform/render/GlDrawer.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RendererComponent.h"

namespace platform {

// One submesh of one renderer, built afresh in each DrawCamera call. The material is a plain
// pointer that the item does not own, so it must stay alive until the call ends. Both bounds and
// distance belong to the whole renderer and are the same for its submeshes.
struct GlDrawer::Item {
    DrawCall call;
    const Material* material;
    int subMesh;
    int queue;
    float distance;
    size_t order;
    Bounds bounds;
    bool casts;     // opaque and its renderer casts shadows
    bool receives;  // lit and its renderer takes shadows
};

namespace {

// Sets depth, blend and cull state in full for each item, so nothing carries over from the item
// drawn before.
void ApplyMaterialState(const Material& m, bool doubleSided) {
    if (m.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (m.blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    } else {
        glEnable(GL_BLEND);
        // Source alpha 0.5 and colour 0.8 over 0.4 give 0.8 when additive and 0.6 otherwise. Alpha
        // has its own factors so that coverage adds up: 0.5 over 0 stays 0.5, where the colour
        // factors would make it 0.25.
        if (m.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against depth but do not write it, so they cannot hide
        // what is drawn behind them later.
        glDepthMask(GL_FALSE);
    }
    if (doubleSided || m.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(m.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    }
}

}  // namespace

// The names stay 0 until Init creates them, so a drawer whose shaders failed to build has nothing
// to delete here.
GlDrawer::~GlDrawer() {
    if (noShadowTexture_) glDeleteTextures(1, &noShadowTexture_);
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
}

// Needs a current OpenGL context. It stops at the first shader that fails, before the cache and
// the buffers exist.
std::string GlDrawer::Init() {
    if (auto err = mesh_.Build("shaders/mesh.vert", "shaders/mesh.frag"); !err.empty()) return err;
    if (auto err = ui_.Build("shaders/ui.vert", "shaders/ui.frag"); !err.empty()) return err;
    if (auto err = shadow_.Build("shaders/shadow.vert", "shaders/shadow.frag"); !err.empty()) return err;
    glGenTextures(1, &noShadowTexture_);
    glBindTexture(GL_TEXTURE_2D, noShadowTexture_);
    // The largest unsigned value becomes depth 1.0, so with the LEQUAL comparison below every
    // reference depth in 0..1 passes and reads as lit.
    const GLuint far = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &far);
    // There is a single mip level; the default minifying filter expects a full chain and would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    cache_ = std::make_unique<GpuCache>();
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    // The buffer must be bound before the attribute pointers are set, as each pointer records the
    // buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // A vertex is 8 floats or 32 bytes: position at byte 0, texture coordinates at byte 8 and
    // colour at byte 16.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    // Clockwise front faces, as the game's meshes are wound.
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    return {};
}

void GlDrawer::BeginFrame(const ScreenOutput& out) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clears obey the scissor rectangle and the depth mask, so both are reset to let the clear
    // reach the whole window.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, out.framebufferWidth, out.framebufferHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlDrawer::DrawCamera(const Camera& camera, const std::vector<RendererComponent*>& renderers,
                          const Lighting& lighting, const ScreenOutput& out) {
    // Holds the render texture for the whole call; null means that the camera draws to the window.
    std::shared_ptr<const RenderTexture> rt = camera.targetTexture.shared();
    RenderView view;
    view.position = camera.transform().position();
    glm::quat rot = camera.transform().rotation();
    view.right = rot * glm::vec3(1, 0, 0);
    view.up = rot * glm::vec3(0, 1, 0);
    view.forward = rot * glm::vec3(0, 0, 1);
    view.orthographic = camera.orthographic;
    const glm::mat4 viewProjection = camera.viewProjectionMatrix();
    const Frustum frustum(viewProjection);

    std::vector<Item> items;
    for (RendererComponent* r : renderers) {
        if (!camera.Sees(r->gameObject()->layer())) continue;
        Bounds b = r->bounds();
        if (!frustum.Intersects(b)) continue;
        DrawCall call;
        // A renderer can decline to draw or supply no mesh, and then adds no items.
        if (!r->BuildDraw(view, call) || !call.mesh) continue;
        const int subMeshes = call.mesh->subMeshCount();
        const int materials = r->materialCount();
        for (int s = 0; s < subMeshes; ++s) {
            // Submeshes beyond the last material reuse it: with three submeshes and two materials
            // they get materials 0, 1 and 1. A missing material falls back to the call's own and
            // then to the shared default.
            const Material* m = materials > 0 ? r->GetSharedMaterial(std::min(s, materials - 1)) : nullptr;
            if (!m) m = call.fallbackMaterial ? call.fallbackMaterial.get() : Material::Default().get();
            // Depth along the view direction to the centre of the box, not the straight-line
            // distance, so objects side by side on a plane facing the camera sort as equals.
            float distance = glm::dot(b.center - view.position, view.forward);
            bool casts = r->castShadows && m->blend == BlendMode::Opaque;
            bool receives = r->receiveShadows && m->shading == Shading::Lit;
            items.push_back({call, m, s, m->renderQueue(), distance, items.size(), b, casts, receives});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // The queue decides first. Within one queue of 3000 or above, distances 5 and 9 are drawn
        // 9 first so that blending builds up from the back; equal distances keep scene order.
        if (a.queue != b.queue) return a.queue < b.queue;
        bool transparent = a.material->blend != BlendMode::Opaque || a.queue >= 3000;
        if (transparent && a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });

    // Shadows are drawn for the screen's cameras; previews in render textures go without.
    glm::mat4 lightMatrix(1.0f);
    // This has to come before the target is bound, since the shadow pass binds framebuffers of its
    // own. lightMatrix is meaningful only when the result is true.
    const bool shadows = !rt && lighting.shadows != LightShadows::None && DrawShadowDepth(items, lighting, lightMatrix);

    if (rt) {
        const auto* target = cache_->Target(rt);
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        glViewport(0, 0, target->width, target->height);
        glDisable(GL_SCISSOR_TEST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(out.viewport.x, out.viewport.y, out.viewport.z, out.viewport.w);
        // A viewport does not limit glClear; the scissor does, which keeps this camera's clear
        // inside its own area of the window.
        glEnable(GL_SCISSOR_TEST);
        glScissor(out.viewport.x, out.viewport.y, out.viewport.z, out.viewport.w);
    }
    // The depth clear below would do nothing with depth writes off. Clear flags other than the two
    // handled here keep both colour and depth from earlier drawing.
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    mesh_.Use();
    glUniformMatrix4fv(mesh_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The light's direction is the way it shines, so it is negated to point from the surface to
    // the light.
    glUniform3fv(mesh_.Uniform("uToLight"), 1, glm::value_ptr(-glm::normalize(lighting.direction)));
    glUniform3fv(mesh_.Uniform("uLightColor"), 1, glm::value_ptr(lighting.color));
    glUniform3fv(mesh_.Uniform("uAmbient"), 1, glm::value_ptr(lighting.ambient));
    glUniform1i(mesh_.Uniform("uTexture"), 0);
    glUniform1i(mesh_.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.texture() : noShadowTexture_);
    if (shadows) {
        // Texture coordinates and depth in 0..1 from the light's clip space.
        const glm::mat4 toTexture(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1);
        // Halving and adding 0.5 takes clip -1 to 0 and clip 1 to 1.
        glUniformMatrix4fv(mesh_.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(toTexture * lightMatrix));
        // About one and a half texels of the map, in world units along x of the light's view.
        float texelWorld = 2.0f / (glm::length(glm::vec3(lightMatrix[0][0], lightMatrix[1][0], lightMatrix[2][0])) *
                                   ShadowMap::kSize);
        // The row's length is clip units per world unit and clip space is 2 wide. A length of 0.1
        // means 20 world units across; on a map of 1000 texels that would be 0.02 each and an
        // offset of 0.03.
        glUniform1f(mesh_.Uniform("uShadowNormalOffset"), 1.5f * texelWorld);
        glUniform1f(mesh_.Uniform("uShadowSoft"), lighting.shadows == LightShadows::Soft ? 1.0f : 0.0f);
        glUniform1f(mesh_.Uniform("uShadowStrength"), lighting.shadowStrength);
        glUniform2f(mesh_.Uniform("uShadowTexel"), 1.0f / ShadowMap::kSize, 1.0f / ShadowMap::kSize);
    } else {
        glUniformMatrix4fv(mesh_.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
        glUniform1f(mesh_.Uniform("uShadowNormalOffset"), 0.0f);
    }
    // Texture binds in the loop go to the active unit; left on unit 1 they would replace the
    // shadow map.
    glActiveTexture(GL_TEXTURE0);
    for (const Item& item : items) {
        const auto* gpu = cache_->Mesh(item.call.mesh);
        if (!gpu || item.subMesh >= static_cast<int>(gpu->subMeshes.size())) continue;
        auto [first, count] = gpu->subMeshes[item.subMesh];
        if (count == 0) continue;
        const Material& m = *item.material;
        ApplyMaterialState(m, item.call.doubleSided);
        glUniformMatrix4fv(mesh_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(item.call.model));
        // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2
        // turns the surface direction (1,-1,0) into (2,-1,0) and the normal (1,1,0) into
        // (0.5,1,0), whose dot product is still 0.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.call.model)));
        glUniformMatrix3fv(mesh_.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(mesh_.Uniform("uColor"), 1, glm::value_ptr(m.color()));
        glUniform1f(mesh_.Uniform("uLit"), m.shading == Shading::Lit ? 1.0f : 0.0f);
        glUniform1f(mesh_.Uniform("uShadowOn"), shadows && item.receives ? 1.0f : 0.0f);
        glm::vec2 scale = m.GetTextureScale(), offset = m.GetTextureOffset();
        glUniform4f(mesh_.Uniform("uTextureST"), scale.x, scale.y, offset.x, offset.y);
        // A texture supplied by the draw call wins over the material's own.
        std::shared_ptr<const Texture> tex =
            item.call.textureOverride ? item.call.textureOverride : m.GetTextureShared("_MainTex");
        if (tex) {
            cache_->Texture(tex->image());
            GpuCache::ApplySampling(tex->filterMode, tex->wrapMode);
        } else {
            glBindTexture(GL_TEXTURE_2D, cache_->WhiteTexture());
        }
        glBindVertexArray(gpu->vao);
        // The last argument is a byte offset into the bound index buffer, so first = 6 becomes 24.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(first * sizeof(GLuint)));
    }
    glBindVertexArray(0);
    // The last item may have been transparent, which leaves depth writes off and blending on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Works from the camera's culled list, so an object outside the view casts no shadow into it. On
// false, lightMatrix is left as it was and no depth has been drawn.
bool GlDrawer::DrawShadowDepth(const std::vector<Item>& items, const Lighting& lighting, glm::mat4& lightMatrix) {
    // The light's view holds everything in the camera's view that casts or takes shadows.
    bool anyCaster = false, anyBounds = false;
    Bounds box;
    for (const Item& item : items) {
        if (!item.casts && !item.receives) continue;
        anyCaster = anyCaster || item.casts;
        // The first box replaces the default one instead of growing it, so the default never
        // widens the fit.
        if (!anyBounds) box = item.bounds;
        else box.Encapsulate(item.bounds);
        anyBounds = true;
    }
    if (!anyCaster || !shadowMap_.Ensure()) return false;
    lightMatrix = FitLightToBounds(lighting.direction, box);

    shadowMap_.BeginDepthPass();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // open and one-sided meshes still block the light
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so that lit surfaces do
    // not shadow themselves through rounding.
    glPolygonOffset(1.5f, 4.0f);
    shadow_.Use();
    glUniformMatrix4fv(shadow_.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightMatrix));
    for (const Item& item : items) {
        // Items that only receive have already widened the light's box and need no depth of their
        // own.
        if (!item.casts) continue;
        const auto* gpu = cache_->Mesh(item.call.mesh);
        if (!gpu || item.subMesh >= static_cast<int>(gpu->subMeshes.size())) continue;
        auto [first, count] = gpu->subMeshes[item.subMesh];
        if (count == 0) continue;
        glUniformMatrix4fv(shadow_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(item.call.model));
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(first * sizeof(GLuint)));
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // With the mask left off, the camera's colour clear and all later drawing would write no
    // colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void GlDrawer::DrawUi(const UiDrawList& list, glm::vec2 screenSize, const ScreenOutput& out) {
    if (list.quads().empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(out.viewport.x, out.viewport.y, out.viewport.z, out.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(out.viewport.x, out.viewport.y, out.viewport.z, out.viewport.w);
    // Without a depth test, quads cover one another strictly in list order.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.Use();
    glUniform2f(ui_.Uniform("uScreenSize"), screenSize.x, screenSize.y);
    glUniform1i(ui_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    // The array buffer binding is not part of the vertex array, and glBufferData in flush writes
    // to whichever buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);

    // Consecutive quads with the same picture and sampling are drawn together.
    std::vector<float> batch;
    const void* batchKey = nullptr;
    bool batchRepeat = false, batchFlip = false;
    // Draws with the texture and uniforms bound at that moment, so it must run before they change
    // for the next batch. Each quad adds 6 vertices of 8 floats, 48 in all.
    auto flush = [&] {
        if (batch.empty()) return;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(float)), batch.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size() / 8));
        batch.clear();
    };
    for (const UiQuad& q : list.quads()) {
        const void* key = q.renderTexture ? static_cast<const void*>(q.renderTexture.get())
                                          : static_cast<const void*>(q.image.get());
        bool repeat = false;
        // A coordinate such as 1.5 asks for tiling, so one corner outside 0..1 switches the whole
        // quad to repeat.
        for (auto& t : q.uv) repeat = repeat || t.x < 0.0f || t.x > 1.0f || t.y < 0.0f || t.y > 1.0f;
        bool flip = static_cast<bool>(q.renderTexture);
        // The empty test catches the first quad: if it has no picture, its null key equals the
        // initial one and the white texture would otherwise never be bound.
        if (key != batchKey || repeat != batchRepeat || batch.empty()) {
            flush();
            batchKey = key;
            batchRepeat = repeat;
            batchFlip = flip;
            if (q.renderTexture) {
                glBindTexture(GL_TEXTURE_2D, cache_->Target(q.renderTexture)->color);
            } else if (q.image) {
                cache_->Texture(q.image);
            } else {
                glBindTexture(GL_TEXTURE_2D, cache_->WhiteTexture());
            }
            GpuCache::ApplySampling(FilterMode::Bilinear, repeat ? WrapMode::Repeat : WrapMode::Clamp);
            glUniform1f(ui_.Uniform("uFlipV"), batchFlip ? 1.0f : 0.0f);
        }
        // Corners run round the quad, and the two triangles share the diagonal from 0 to 2.
        static const int kOrder[6] = {0, 1, 2, 0, 2, 3};
        for (int i : kOrder)
            batch.insert(batch.end(), {q.corners[i].x, q.corners[i].y, q.uv[i].x, q.uv[i].y, q.color.r,
                                       q.color.g, q.color.b, q.color.a});
    }
    // The loop flushes only on a change, so the last batch is still waiting here.
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Returns an empty image when Init has not created the cache or the cache gives no target.
Image GlDrawer::ReadPixels(const std::shared_ptr<const RenderTexture>& rt) {
    Image img;
    const auto* target = cache_ ? cache_->Target(rt) : nullptr;
    if (!target) return img;
    img = Image(target->width, target->height);
    glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(img.rgba.size());
    glReadPixels(0, 0, target->width, target->height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const size_t stride = static_cast<size_t>(target->width) * 4;
    // OpenGL returns the bottom row first, so rows are copied in reverse: with a height of 3,
    // output row 0 comes from row 2.
    for (int y = 0; y < target->height; ++y)
        std::copy_n(&rows[static_cast<size_t>(target->height - 1 - y) * stride], stride,
                    &img.rgba[y * stride]);
    img.version = 1;
    return img;
}

}  // namespace platform
