/*
 * Compiles the two stages, links them and returns the program name even when a step failed, so the
 * caller judges success by the log and owns the program either way.
 */
#include "engine/platform/GlProgram.h"

namespace Engine {

namespace {
GLuint Shader(GLenum kind, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Holds at most 2047 characters plus the terminator; a longer message is cut off.
        char buf[2048] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log += buf;
    }
    return s;
}
}  // namespace

GLuint GlProgram(const std::string& vertex, const std::string& fragment, std::string& log) {
    GLuint v = Shader(GL_VERTEX_SHADER, vertex, log), f = Shader(GL_FRAGMENT_SHADER, fragment, log);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it once the program is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        log += buf;
    }
    return p;
}

}  // namespace Engine
