/*
 * Builds a GLSL program from two source files and hands out its uniform locations. Build compiles
 * both stages and links them, passing any failure back as text, and has to succeed before Use or
 * Uniform is of use. Locations are looked up once by name and then kept.
 */
#include "platform/render/GlShader.h"

#include <vector>

#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"

namespace platform {

namespace {

// Writes out only on success; a failed shader object is deleted here, so the caller has nothing to
// release.
std::string CompileOne(GLenum kind, const std::string& path, GLuint& out) {
    std::string source;
    try {
        source = Resources::ReadText(path);
    } catch (const LoadError& e) {
        return e.what();
    }
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed character, so an empty log still reads as an empty string.
        std::vector<char> log(std::max(len, 1));
        glGetShaderInfoLog(shader, len, nullptr, log.data());
        glDeleteShader(shader);
        return path + ": does not compile: " + log.data();
    }
    out = shader;
    return {};
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

std::string GlShader::Build(const std::string& vertexPath, const std::string& fragmentPath) {
    GLuint vs = 0, fs = 0;
    if (auto err = CompileOne(GL_VERTEX_SHADER, vertexPath, vs); !err.empty()) return err;
    if (auto err = CompileOne(GL_FRAGMENT_SHADER, fragmentPath, fs); !err.empty()) {
        glDeleteShader(vs);
        return err;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The linked program no longer needs the shader objects, whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(std::max(len, 1));
        glGetProgramInfoLog(program_, len, nullptr, log.data());
        glDeleteProgram(program_);
        program_ = 0;
        return vertexPath + " + " + fragmentPath + ": do not link: " + log.data();
    }
    return {};
}

GLint GlShader::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // A name the program does not use gives -1, which is cached too; glUniform calls ignore that
    // location.
    GLint loc = glGetUniformLocation(program_, name);
    uniforms_[name] = loc;
    return loc;
}

}  // namespace platform
