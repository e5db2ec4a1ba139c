// The one place where the glTF loader is compiled (its images go through stb_image).
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_JSON
// The JSON library first: the loader expects it already included.
#include <nlohmann/json.hpp>

#include <tiny_gltf.h>
