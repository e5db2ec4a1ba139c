#pragma once
// A linked GLSL program built from two shader files under assets/shaders/.
#include <map>
#include <string>

#include <epoxy/gl.h>

namespace platform {

class GlShader {
  public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; returns an error naming the file, empty on success.
    std::string Build(const std::string& vertexPath, const std::string& fragmentPath);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);

  private:
    GLuint program_ = 0;
    std::map<std::string, GLint> uniforms_;
};

}  // namespace platform
