#version 330 core
// Only depth is kept.
precision mediump float;

void main() {}
