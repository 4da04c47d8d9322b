/*
 * Renders a scene view into an offscreen framebuffer and hands the pixels back as top-down RGBA
 * bytes. Create makes a hidden window, its OpenGL context and the mesh program. Each Draw then
 * makes that context current, sizes the framebuffer, sets camera and light uniforms, draws the
 * items, runs the effects pass on the same framebuffer and reads the result back. Impl owns all
 * the GL objects and caches uploaded meshes between frames, so its helpers and its destructor
 * depend on that context being current.
 */
#include "engine/platform/GlScenePass.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/platform/GlEffectsPass.h"
#include "engine/platform/GlProgram.h"

namespace Engine {

namespace {

// Lighting is done in world space, so the world position and normal are passed on beside the clip
// position. Attribute locations 0 and 1 must match the stream order used in Impl::Mesh. The normal
// may arrive with any length, as the fragment shader normalizes it.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uWorld;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 w = uWorld * vec4(aPosition, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uWorld) * aNormal;
    gl_Position = uViewProjection * w;
}
)";

// Lambert and Blinn highlights for up to eight lights, over a sky-and-ground ambient.
constexpr const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz: direction it shines (w = 0) or position (w = 1)
uniform vec4 uLightColor[8];  // rgb, a: range
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    if (dot(n, v) < 0.0) n = -n;
    vec3 base = uColor.rgb;
    vec3 c = base * mix(vec3(0.10, 0.09, 0.08), vec3(0.22, 0.24, 0.28), n.y * 0.5 + 0.5);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float k = 1.0;
        if (uLightPos[i].w == 0.0) {
            l = -normalize(uLightPos[i].xyz);
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            k = clamp(1.0 - dist / uLightColor[i].a, 0.0, 1.0);
            k *= k;
        }
        float diff = max(dot(n, l), 0.0);
        float spec = pow(max(dot(n, normalize(l + v)), 0.0), 48.0) * 0.35;
        c += (base * diff + vec3(spec)) * uLightColor[i].rgb * k;
    }
    c += uEmission;
    fragColor = vec4(pow(c, vec3(1.0 / 1.6)), uColor.a);
}
)";

// Plain GL names without ownership: copies refer to the same objects, and Impl's destructor
// deletes them. vbo[0] holds positions and vbo[1] normals.
struct GpuMesh {
    GLuint vao = 0, vbo[2] = {0, 0}, ebo = 0;
    GLsizei count = 0;
};

}  // namespace

// Also valid half built: Create can drop it after any failed step, and the destructor releases
// just what exists.
struct GlScenePass::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    int fbW = 0, fbH = 0;
    // Uploaded meshes, with the file they came from kept alive for as long as they are.
    std::map<std::pair<const ModelFile*, int>, std::pair<std::shared_ptr<const ModelFile>, GpuMesh>> meshes;
    // Bottom-up pixels as read from GL, kept as a member so that frames of the same size reuse the
    // allocation.
    std::vector<std::uint8_t> flip;
    // Sky, fog, particles and screen effects; made with the first frame.
    std::unique_ptr<GlEffectsPass> effects;
    // Remembers a failed creation, so it is tried and logged once instead of on every frame.
    bool effectsFailed = false;

    // GL names can only be deleted with their context current, so that comes first and the context
    // goes after them, followed by the window.
    ~Impl() {
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            for (auto& [key, entry] : meshes) {
                glDeleteVertexArrays(1, &entry.second.vao);
                glDeleteBuffers(2, entry.second.vbo);
                glDeleteBuffers(1, &entry.second.ebo);
            }
            if (fbo) glDeleteFramebuffers(1, &fbo);
            if (color) glDeleteRenderbuffers(1, &color);
            if (depth) glDeleteRenderbuffers(1, &depth);
            // Released by hand because members are destroyed after this body, when the context
            // would already be gone.
            effects.reset();
            if (program) glDeleteProgram(program);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
    }

    // Reallocates storage only when the size changes. The names are generated once and reused, so
    // later sizes replace the storage behind the same framebuffer.
    void Resize(int w, int h) {
        if (w == fbW && h == fbH) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &color);
            glGenRenderbuffers(1, &depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        fbW = w;
        fbH = h;
    }

    // Uploads a mesh on first use and returns the cached copy afterwards. The index must be valid
    // for model->meshes. The key is the model's address, which cannot be reused by another model
    // while the entry holds its shared pointer. The returned reference survives later insertions
    // because std::map does not move its elements.
    const GpuMesh& Mesh(const std::shared_ptr<const ModelFile>& model, int index) {
        auto key = std::make_pair(model.get(), index);
        if (auto it = meshes.find(key); it != meshes.end()) return it->second.second;
        const MeshData& d = model->meshes[static_cast<std::size_t>(index)];
        GpuMesh g;
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(2, g.vbo);
        glGenBuffers(1, &g.ebo);
        const std::vector<float>* streams[] = {&d.positions, &d.normals};
        for (GLuint i = 0; i < 2; ++i) {
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo[i]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streams[i]->size() * sizeof(float)), streams[i]->data(),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(i);
            // Three tightly packed floats per vertex, read from the buffer bound to
            // GL_ARRAY_BUFFER at this moment; the vertex array remembers that buffer.
            glVertexAttribPointer(i, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        }
        // The index buffer binding is part of the vertex array's state, so it must be made while
        // the array is bound. Drawing then needs only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                     d.indices.data(), GL_STATIC_DRAW);
        g.count = static_cast<GLsizei>(d.indices.size());
        glBindVertexArray(0);
        return meshes.emplace(key, std::make_pair(model, g)).first->second.second;
    }
};

std::unique_ptr<GlScenePass> GlScenePass::Create(std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<GlScenePass> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    auto impl = std::make_unique<Impl>();
    // The window exists only to carry a context; its 16 x 16 size does not limit the picture,
    // which is drawn into the framebuffer.
    impl->window = SDL_CreateWindow("Kalvo 3D", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
    // Whatever the window's own renderer makes later gets SDL's defaults again.
    SDL_GL_ResetAttributes();
    if (!impl->window) return fail("3D view window");
    if (!impl->context) return fail("OpenGL 3.3 core context");
    std::string log;
    // Creating the context also made it current, so shaders can be compiled right away.
    impl->program = GlProgram(kVertex, kFragment, log);
    if (!log.empty()) {
        if (error) *error = "3D view shaders: " + log;
        return nullptr;
    }
    return std::unique_ptr<GlScenePass>(new GlScenePass(std::move(impl)));
}

GlScenePass::GlScenePass(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here, where Impl is complete, so that its destructor can be called.
GlScenePass::~GlScenePass() = default;

void GlScenePass::Draw(const SceneView& view, int width, int height, std::vector<std::uint8_t>& rgba) {
    Impl& g = *_impl;
    // Other code may have made its own context current since the last frame. This one stays
    // current on return.
    SDL_GL_MakeCurrent(g.window, g.context);
    g.Resize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glViewport(0, 0, width, height);
    // State is set again for each frame because the effects pass works in the same context.
    glEnable(GL_DEPTH_TEST);
    // Front faces wind counter-clockwise on screen (the glTF rule, kept through the mirroring).
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glClearColor(view.background.r, view.background.g, view.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The glUniform calls below write to the program in use, so this has to precede them.
    glUseProgram(g.program);
    // Applied right to left: world to view space, then to clip space.
    const Matrix4x4 vp = view.projection * view.view;
    glUniformMatrix4fv(glGetUniformLocation(g.program, "uViewProjection"), 1, GL_FALSE, vp.m.data());
    glUniform3f(glGetUniformLocation(g.program, "uEye"), view.eye.x, view.eye.y, view.eye.z);
    float pos[32] = {}, col[32] = {};
    // Matches the shader's array size; lights after the eighth are ignored.
    const int count = static_cast<int>(std::min<std::size_t>(view.lights.size(), 8));
    for (int i = 0; i < count; ++i) {
        const SceneView::LightData& l = view.lights[static_cast<std::size_t>(i)];
        const Vector3 p = l.directional ? l.direction : l.position;
        float* pp = pos + i * 4;
        float* cc = col + i * 4;
        // The fourth value tells the shader how to read the first three: 0 for a direction, 1 for
        // a position.
        pp[0] = p.x, pp[1] = p.y, pp[2] = p.z, pp[3] = l.directional ? 0.f : 1.f;
        // Range is where a positional light fades to nothing. With range 10, a point 5 away gets
        // (1 - 5 / 10) squared, or 0.25 of the light. Directional lights ignore it.
        cc[0] = l.color.r, cc[1] = l.color.g, cc[2] = l.color.b, cc[3] = l.range;
    }
    glUniform1i(glGetUniformLocation(g.program, "uLightCount"), count);
    glUniform4fv(glGetUniformLocation(g.program, "uLightPos"), 8, pos);
    glUniform4fv(glGetUniformLocation(g.program, "uLightColor"), 8, col);
    const GLint world = glGetUniformLocation(g.program, "uWorld"), color = glGetUniformLocation(g.program, "uColor");
    const GLint emission = glGetUniformLocation(g.program, "uEmission");
    for (const SceneView::Item& item : view.items) {
        if (!item.model) continue;
        const GpuMesh& mesh = g.Mesh(item.model, item.mesh);
        glUniformMatrix4fv(world, 1, GL_FALSE, item.world.m.data());
        glUniform4f(color, item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform3f(emission, item.emission.r, item.emission.g, item.emission.b);
        // Set for each item, since the previous one may have left culling the other way. The
        // shader turns normals towards the eye, so visible back faces are lit too.
        if (item.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    if (!g.effects && !g.effectsFailed) {
        std::string error;
        g.effects = GlEffectsPass::Create(&error);
        if (!g.effects) {
            g.effectsFailed = true;
            SDL_Log("the 3D effects are off: %s", error.c_str());
        }
    }
    if (g.effects) {
        g.effects->Apply(view, g.fbo, width, height);
        // glReadPixels reads from the bound framebuffer, so it is bound again whatever Apply left
        // there.
        glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    g.flip.resize(row * static_cast<std::size_t>(height));
    // Rows are packed without padding, matching the row size used for the buffer and the copy.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, g.flip.data());
    // The copy reverses the row order: with height 3, output rows 0, 1 and 2 come from rows 2, 1
    // and 0.
    rgba.resize(g.flip.size());
    // OpenGL's rows start at the bottom.
    for (int y = 0; y < height; ++y)
        std::copy_n(g.flip.begin() + static_cast<std::ptrdiff_t>(row) * (height - 1 - y), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(row) * y);
}

}  // namespace Engine
