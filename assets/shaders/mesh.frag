#version 330 core
// Flat, bright shading: vertex colour x material colour x texture, lit by one directional light
// and ambient light when the material is lit. Where the light's shadow map says something stands
// between the surface and the light, the light's share fades by the shadow's strength.
precision mediump float;
precision mediump sampler2DShadow;

in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uLit;             // 1 lit, 0 unlit
uniform vec3 uToLight;          // unit vector towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowOn;        // 1 when this surface takes shadows from the map
uniform float uShadowSoft;      // 1 to blur the edge over several texels
uniform float uShadowStrength;
uniform vec2 uShadowTexel;      // one texel of the map in texture coordinates
uniform sampler2DShadow uShadowMap;

const int kTaps = 12;
const vec2 kDisc[kTaps] = vec2[](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
    vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

// 1 where the light reaches the surface, 0 in full shadow.
float LightReach() {
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    if (uShadowSoft < 0.5) return texture(uShadowMap, p);
    float sum = 0.0;
    for (int i = 0; i < kTaps; ++i) sum += texture(uShadowMap, vec3(p.xy + kDisc[i] * uShadowTexel * 3.0, p.z));
    return sum / float(kTaps);
}

out vec4 fragColor;

void main() {
    // Images are stored top row first; mesh texture coordinates have v = 0 at the bottom.
    vec4 base = vColor * uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    if (uShadowOn > 0.5 && uLit > 0.5) diffuse *= 1.0 - uShadowStrength * (1.0 - LightReach());
    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * diffuse, uLit);
    fragColor = vec4(base.rgb * light, base.a);
}
