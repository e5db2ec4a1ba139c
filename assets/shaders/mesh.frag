#version 330 core
// Flat, bright shading: vertex colour x material colour x texture, lit by one directional light
// and ambient light when the material is lit.
precision mediump float;

in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uLit;             // 1 lit, 0 unlit
uniform vec3 uToLight;          // unit vector towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;

out vec4 fragColor;

void main() {
    // Images are stored top row first; mesh texture coordinates have v = 0 at the bottom.
    vec4 base = vColor * uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * diffuse, uLit);
    fragColor = vec4(base.rgb * light, base.a);
}
