#pragma once
// Builds a GL shader program from vertex and fragment source; needs a current GL context.
#include <string>

#include <epoxy/gl.h>

namespace Engine {

// The linked program; compile and link messages are added to `log`, which stays empty on success.
GLuint GlProgram(const std::string& vertex, const std::string& fragment, std::string& log);

}  // namespace Engine
