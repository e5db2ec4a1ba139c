#version 330 core
precision mediump float;

in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform float uFlipV;  // 1 for render textures, which are stored bottom row first

out vec4 fragColor;

void main() {
    vec2 uv = vec2(vUv.x, mix(vUv.y, 1.0 - vUv.y, uFlipV));
    fragColor = vColor * texture(uTexture, uv);
}
