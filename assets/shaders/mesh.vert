#version 330 core
// Meshes, lines, trails, particles and sprites. Kept to what OpenGL ES 3.0 shaders can do.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTextureST;  // scale xy, offset zw
uniform mat4 uShadowMatrix;     // world to shadow-map texture coordinates and depth
uniform float uShadowNormalOffset;  // world units the lookup moves off the surface, against acne

out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vNormal = uNormalMatrix * aNormal;
    float normalLength = length(vNormal);
    vec3 offset = normalLength > 0.0 ? vNormal / normalLength * uShadowNormalOffset : vec3(0.0);
    vShadowPos = uShadowMatrix * vec4(world.xyz + offset, 1.0);
    vUv = aUv * uTextureST.xy + uTextureST.zw;
    vColor = aColor;
}
