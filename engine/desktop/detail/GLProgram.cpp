/*
 * Builds a GLSL program from two sources and looks up its uniforms by name. Build compiles both
 * shaders, links them and stores the program only when every step worked, so valid() tells whether
 * there is one to use. Uniform remembers each location it has asked for.
 */
#include "engine/desktop/detail/GLProgram.h"

#include <vector>

#include "engine/core/Debug.h"

// Returns 0 on failure, after logging the driver's message and deleting the shader.
static GLuint Compile(const std::string& name, GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length can be 0; one zeroed char still makes a valid empty string.
        std::vector<char> log(len > 1 ? len : 1);
        glGetShaderInfoLog(s, (GLsizei)log.size(), nullptr, log.data());
        Debug::LogError("Shader " + name +
                        (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                        " does not compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLProgram::~GLProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GLProgram::Build(const std::string& name, const char* vertexSrc, const char* fragmentSrc) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSrc);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSrc);
    // Checked after both compiles, so errors in both shaders are logged in one go.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Only marks them: GL keeps attached shaders until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogError("Shader " + name + " does not link: " + log);
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    // Locations belong to one program, so those from before the build are dropped.
    uniforms_.clear();
    return true;
}

GLint GLProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = id_ ? glGetUniformLocation(id_, name) : -1;
    // A result of -1 is cached too; GL ignores values set at -1.
    uniforms_.emplace(name, loc);
    return loc;
}
