#pragma once
// A linked GLSL 330 core program. Compile and link errors go to the log with the shader's
// name; a failed program stays invalid and draws nothing.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

class GLProgram {
  public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // Compiles and links; returns false (logged) on failure.
    bool Build(const std::string& name, const char* vertexSrc, const char* fragmentSrc);
    bool valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }
    // Uniform location by name, cached (-1 when the program does not use it).
    GLint Uniform(const char* name);

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};
