/*
 * Draws the sky, fog, particles and screen effects over a scene that is already rendered in a
 * framebuffer. GlEffectsPass::Create builds the shaders and fixed buffers once, and Apply then
 * runs the steps each frame, with Impl holding the GL objects. Because a texture cannot be read
 * while it is drawn to, the scene's depth and colour are first blitted into the copy target and
 * sampled from there. The order matters: depth copy, sky and fog, particles, colour copy, glow,
 * then the composite that writes the finished picture back. The steps share GL state, so each one
 * binds what it needs.
 */
#include "engine/platform/GlEffectsPass.h"

#include "engine/platform/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// One triangle over the whole screen, with the camera ray through each pixel.
constexpr const char* kScreenVertex = R"(#version 330 core
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTan;
out vec2 vUv;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = p * 2.0 - 1.0;
    vUv = p;
    vRay = uForward + ndc.x * uTan.x * uRight + ndc.y * uTan.y * uUp;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// The camera's distance to a depth-buffer value along the pixel's ray (whose z in view space is 1).
constexpr const char* kDistance = R"(
uniform vec2 uClip;  // near, far
float EyeDepth(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));
}
)";

// Sky where nothing was drawn, fog over what was.
constexpr const char* kSkyFog = R"(
in vec2 vUv;
in vec3 vRay;
uniform sampler2D uDepth;
uniform int uSky;
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform vec4 uSun;
uniform vec3 uSunDir;
uniform vec2 uSunShape;  // disc radius (radians), horizon exponent
uniform float uFogDensity;
uniform vec3 uFogColor;
uniform vec3 uRayScale;  // |ray| factor: x = tan * aspect, y = tan
out vec4 fragColor;
vec3 Sky(vec3 dir) {
    vec3 d = normalize(dir);
    vec3 c = d.y >= 0.0 ? mix(uHorizon.rgb, uZenith.rgb, pow(d.y, 1.0 / max(uSunShape.y, 0.01)))
                        : mix(uHorizon.rgb, uGround.rgb, min(1.0, -d.y * 6.0));
    float cs = dot(d, normalize(uSunDir));
    float disc = 1.0 - smoothstep(uSunShape.x * 0.85, uSunShape.x, acos(clamp(cs, -1.0, 1.0)));
    float glow = pow(max(cs, 0.0), 24.0) * 0.35;
    return c + uSun.rgb * (disc + glow);
}
void main() {
    float d = texture(uDepth, vUv).r;
    if (d >= 1.0) {
        if (uSky == 0) discard;
        fragColor = vec4(Sky(vRay), 1.0);
        return;
    }
    if (uFogDensity <= 0.0) discard;
    vec2 ndc = vUv * 2.0 - 1.0;
    float dist = EyeDepth(d) * length(vec3(ndc.x * uRayScale.x, ndc.y * uRayScale.y, 1.0));
    float k = uFogDensity * dist;
    fragColor = vec4(uFogColor, 1.0 - exp(-k * k));
}
)";

// The inputs match the nine floats per vertex that Particles writes. vFog is the share of the
// sprite's own colour that is left: a density of 0.02 at distance 50 gives k = 1 and exp(-1),
// about 0.37.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uFogDensity;
out vec2 vCorner;
out vec4 vColor;
out float vFog;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    float k = uFogDensity * length(aPosition - uEye);
    vFog = exp(-k * k);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// vCorner runs from -1 to 1 over the quad, so its length is the distance from the centre and the
// square's corners, beyond 1, are discarded. Additive sprites fade towards black in fog, because
// adding the fog colour would brighten the picture; the others fade towards the fog colour.
constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vFog;
uniform int uAdditive;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.25, 1.0, r));
    if (a <= 0.002) discard;
    if (uAdditive == 1) fragColor = vec4(vColor.rgb * a * vFog, 1.0);
    else fragColor = vec4(mix(uFogColor, vColor.rgb, vFog), a);
}
)";

// The bright parts of the picture, for the glow.
constexpr const char* kBright = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uColor, vUv).rgb;
    float b = max(c.r, max(c.g, c.b));
    float soft = clamp(b - uThreshold + 0.25, 0.0, 0.5);
    soft = soft * soft * 2.0;
    float k = max(soft, b - uThreshold) / max(b, 1e-4);
    fragColor = vec4(c * k, 1.0);
}
)";

// Blurs along one axis, given by uStep, with nine samples. The centre weight plus twice the other
// four comes to about 1, so the blur does not change the overall brightness.
constexpr const char* kBlur = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 c = texture(uColor, vUv).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uColor, vUv + uStep * float(i)).rgb * w[i];
        c += texture(uColor, vUv - uStep * float(i)).rgb * w[i];
    }
    fragColor = vec4(c, 1.0);
}
)";

// Depth of field, glow, grading and fade, into the scene's framebuffer.
constexpr const char* kComposite = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform sampler2D uBloom;
uniform sampler2D uLut;
uniform vec2 uPixel;        // 1 / size
uniform float uHeight;      // pixels
uniform vec4 uDof;          // on, focus (mm), focal length (mm), aperture (f-number)
uniform float uBloomIntensity;
uniform float uLutContribution;
uniform float uFade;
out vec4 fragColor;
float Coc(vec2 uv) {
    float z = EyeDepth(texture(uDepth, uv).r) * 1000.0;
    float f = uDof.z, F = max(uDof.y, f + 1.0);
    float mm = f * f / max(uDof.w, 0.1) * abs(z - F) / (z * (F - f));
    // A 24 mm tall sensor.
    return min(mm / 24.0 * uHeight, 14.0);
}
vec3 Lut(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    float b = c.b * 31.0;
    float b0 = floor(b);
    float b1 = min(b0 + 1.0, 31.0);
    float y = (c.g * 31.0 + 0.5) / 32.0;
    vec3 s0 = texture(uLut, vec2((b0 * 32.0 + c.r * 31.0 + 0.5) / 1024.0, y)).rgb;
    vec3 s1 = texture(uLut, vec2((b1 * 32.0 + c.r * 31.0 + 0.5) / 1024.0, y)).rgb;
    return mix(s0, s1, b - b0);
}
void main() {
    vec3 c = texture(uColor, vUv).rgb;
    if (uDof.x > 0.5) {
        float coc = Coc(vUv);
        if (coc > 0.5) {
            // A disc of samples on the golden angle; sharp foreground samples do not bleed in.
            vec3 sum = c;
            float n = 1.0;
            for (int i = 1; i < 24; ++i) {
                float r = sqrt(float(i) / 23.0) * coc;
                float a = float(i) * 2.39996;
                vec2 uv = vUv + vec2(cos(a), sin(a)) * r * uPixel;
                float w = clamp(Coc(uv) - r + 1.0, 0.0, 1.0);
                sum += texture(uColor, uv).rgb * w;
                n += w;
            }
            c = sum / n;
        }
    }
    c += texture(uBloom, vUv).rgb * uBloomIntensity;
    if (uLutContribution > 0.0) c = mix(c, Lut(c), uLutContribution);
    fragColor = vec4(c * (1.0 - uFade), 1.0);
}
)";

// The version line must come first in a shader, so the screen shaders leave it out and get it
// here, together with EyeDepth and uClip. Shaders that do not use these are not harmed by them.
std::string Screen(const char* body) { return std::string("#version 330 core\n") + kDistance + body; }

// A framebuffer with its colour texture and the size it was last allocated for. SizeTarget fills
// it on first use.
struct Target {
    GLuint fbo = 0, color = 0;
    int w = 0, h = 0;
};

// Sampling of the bound texture: the filter both ways, clamped at the edges.
void Sampling(GLint filter) {
    // These textures have no mipmaps, and GL's default minifying filter needs them: without this
    // setting the texture would count as incomplete. Clamping makes blur samples beyond the border
    // repeat the edge instead of wrapping to the other side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A resize gives new storage to the same texture name, so a framebuffer that has it attached keeps
// working. The contents are undefined until something is drawn or blitted into it.
void MakeColorTexture(GLuint& tex, int w, int h) {
    if (!tex) glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Sampling(GL_LINEAR);
}

void SizeTarget(Target& t, int w, int h) {
    // Nothing happens while the size stays the same. Otherwise the target's framebuffer is left
    // bound, so callers must bind their own afterwards.
    if (t.w == w && t.h == h && t.fbo) return;
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    MakeColorTexture(t.color, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    t.w = w;
    t.h = h;
}

}  // namespace

// Owns the GL objects of the pass, with 0 meaning not created yet. A GL context that holds them
// must be current whenever it is used or destroyed.
struct GlEffectsPass::Impl {
    GLuint skyFog = 0, particles = 0, bright = 0, blur = 0, composite = 0;
    GLuint screenVao = 0, particleVao = 0, particleVbo = 0;
    // The scene's colour and depth as textures.
    Target copy;
    GLuint depth = 0;
    Target bloomA, bloomB;
    GLuint lut = 0, black = 0;
    // Only compared with the next table's address, never followed, so the table need not outlive
    // the frame it was used in.
    const LutTexture* lutSource = nullptr;
    std::uint64_t lutVersion = ~0ull;
    // Scratch space for the sprite vertices, kept between frames so that its memory is reused.
    std::vector<float> vertices;

    // Also runs when Create gives up halfway. The names are still 0 then, and GL ignores deleting
    // those.
    ~Impl() {
        for (GLuint p : {skyFog, particles, bright, blur, composite})
            if (p) glDeleteProgram(p);
        glDeleteVertexArrays(1, &screenVao);
        glDeleteVertexArrays(1, &particleVao);
        glDeleteBuffers(1, &particleVbo);
        for (Target* t : {&copy, &bloomA, &bloomB}) {
            if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
            if (t->color) glDeleteTextures(1, &t->color);
        }
        for (GLuint tex : {depth, lut, black})
            if (tex) glDeleteTextures(1, &tex);
    }

    void Size(int w, int h) {
        // Must be worked out before SizeTarget, which stores the new size in copy.
        const bool resized = copy.w != w || copy.h != h;
        SizeTarget(copy, w, h);
        if (resized) {
            if (!depth) glGenTextures(1, &depth);
            glBindTexture(GL_TEXTURE_2D, depth);
            // A depth blit needs the same depth format on both sides, so this has to agree with
            // the framebuffer given to Apply.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
            // Blending near and far depths at an object's edge would give a distance where nothing
            // stands, hence no filtering.
            Sampling(GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, copy.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        }
        // The glow works at half size, 640 x 360 for 1280 x 720, which costs a quarter of the
        // pixels and widens the blur. The lower bound keeps a one-pixel window from asking for a
        // texture of size 0.
        SizeTarget(bloomA, std::max(1, w / 2), std::max(1, h / 2));
        SizeTarget(bloomB, std::max(1, w / 2), std::max(1, h / 2));
    }

    void UploadLut(const LutTexture& t) {
        // The table is uploaded again only when another one is used or its version changes, so
        // code that edits the table must also change the version.
        if (lutSource == &t && lutVersion == t.version) return;
        if (!lut) glGenTextures(1, &lut);
        glBindTexture(GL_TEXTURE_2D, lut);
        // The texels are three bytes each in rows without padding, while GL expects rows aligned
        // to four bytes by default.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, LutTexture::W, LutTexture::H, 0, GL_RGB, GL_UNSIGNED_BYTE, t.rgb.data());
        Sampling(GL_LINEAR);
        lutSource = &t;
        lutVersion = t.version;
    }

    // Makes p the current program, which the uniform calls that follow rely on. A uniform the
    // shader does not use has location -1, which GL ignores, so one function serves different
    // shaders. With tanHalfFov 0.577 and aspect 16:9 the horizontal value is about 1.026.
    static void Camera(GLuint p, const FxFrame& fx) {
        glUseProgram(p);
        glUniform3f(glGetUniformLocation(p, "uRight"), fx.right.x, fx.right.y, fx.right.z);
        glUniform3f(glGetUniformLocation(p, "uUp"), fx.up.x, fx.up.y, fx.up.z);
        glUniform3f(glGetUniformLocation(p, "uForward"), fx.forward.x, fx.forward.y, fx.forward.z);
        glUniform2f(glGetUniformLocation(p, "uTan"), fx.tanHalfFov * fx.aspect, fx.tanHalfFov);
        glUniform2f(glGetUniformLocation(p, "uClip"), fx.nearClip, fx.farClip);
    }

    // The sampler receives the unit number, not the texture name. Program p must already be in
    // use, and the chosen unit stays active afterwards.
    static void Texture(GLuint p, const char* name, int unit, GLuint tex) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, tex);
        glUniform1i(glGetUniformLocation(p, name), unit);
    }

    // No vertex data is read: the shader builds the corners (-1,-1), (3,-1) and (-1,3) from
    // gl_VertexID, a triangle that covers the screen. The core profile still requires a bound
    // vertex array.
    void DrawScreen() {
        glBindVertexArray(screenVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // Handles sky and fog in one blended draw, told apart by the copied depth. Sky pixels have
    // alpha 1 and replace what is there; drawn pixels get the fog colour with alpha 1 - exp(-k *
    // k), so a density of 0.01 at distance 100 covers about 63 percent.
    void SkyAndFog(const FxFrame& fx) {
        Camera(skyFog, fx);
        // Without a sky the default material only fills the uniforms; uSky = 0 makes the shader
        // skip the empty pixels.
        const SkyMaterial sky = fx.sky ? *fx.sky : SkyMaterial{};
        glUniform1i(glGetUniformLocation(skyFog, "uSky"), fx.sky ? 1 : 0);
        auto color = [&](const char* n, Color c) { glUniform4f(glGetUniformLocation(skyFog, n), c.r, c.g, c.b, c.a); };
        color("uZenith", sky.zenith);
        color("uHorizon", sky.horizon);
        color("uGround", sky.ground);
        color("uSun", sky.sun);
        glUniform3f(glGetUniformLocation(skyFog, "uSunDir"), sky.sunDirection.x, sky.sunDirection.y, sky.sunDirection.z);
        glUniform2f(glGetUniformLocation(skyFog, "uSunShape"), sky.sunSize, sky.exponent);
        // A density of 0 is how the shader learns that fog is off.
        glUniform1f(glGetUniformLocation(skyFog, "uFogDensity"), fx.fog ? fx.fogDensity : 0.f);
        glUniform3f(glGetUniformLocation(skyFog, "uFogColor"), fx.fogColor.r, fx.fogColor.g, fx.fogColor.b);
        // Turns depth along the view axis into distance along the pixel's ray. At the middle of
        // the right edge with x = 1.026 the factor is about 1.43, so a depth of 10 is a distance
        // of 14.3. The shader reads only x and y.
        glUniform3f(glGetUniformLocation(skyFog, "uRayScale"), fx.tanHalfFov * fx.aspect, fx.tanHalfFov, 1);
        Texture(skyFog, "uDepth", 0, depth);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawScreen();
        glDisable(GL_BLEND);
    }

    // Draws the sprites into the scene's own framebuffer, after SkyAndFog, so that pass does not
    // fog them by the depth behind them; their shader applies fog itself. Sprites are drawn in
    // list order, ordinary ones before additive ones, so ordinary sprites overlap correctly only
    // if the list runs from back to front.
    void Particles(const SceneView& view) {
        const FxFrame& fx = view.fx;
        glUseProgram(particles);
        const Matrix4x4 vp = view.projection * view.view;
        glUniformMatrix4fv(glGetUniformLocation(particles, "uViewProjection"), 1, GL_FALSE, vp.m.data());
        glUniform3f(glGetUniformLocation(particles, "uEye"), view.eye.x, view.eye.y, view.eye.z);
        glUniform1f(glGetUniformLocation(particles, "uFogDensity"), fx.fog ? fx.fogDensity : 0.f);
        glUniform3f(glGetUniformLocation(particles, "uFogColor"), fx.fogColor.r, fx.fogColor.g, fx.fogColor.b);
        glEnable(GL_DEPTH_TEST);
        // Sprites are tested against the scene's depth but do not write theirs, so one sprite's
        // transparent rim cannot cut a hole in another.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        // One batch for each kind, because the blend function and uAdditive cannot change within a
        // draw call.
        for (int additive = 0; additive < 2; ++additive) {
            vertices.clear();
            for (const FxFrame::Sprite& s : fx.particles) {
                if (s.additive != (additive == 1)) continue;
                // Two triangles for each sprite. The corner also goes to the shader, which shapes
                // the round falloff from it.
                const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
                for (const auto& c : corners) {
                    // The offsets follow the camera's right and up, so the quad faces the view.
                    // size is the full edge length: with size 2 the corner (1, 1) lies 1 to the
                    // right and 1 up.
                    const Vector3 p = s.position + fx.right * (c[0] * s.size * 0.5f) + fx.up * (c[1] * s.size * 0.5f);
                    vertices.insert(vertices.end(), {p.x, p.y, p.z, c[0], c[1], s.color.r, s.color.g, s.color.b, s.color.a});
                }
            }
            if (vertices.empty()) continue;
            glUniform1i(glGetUniformLocation(particles, "uAdditive"), additive);
            // The additive shader has already multiplied its colour by alpha, so it is added
            // unscaled.
            if (additive) glBlendFunc(GL_ONE, GL_ONE);
            else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Fresh storage for each batch lets the driver keep the earlier batch's data until it
            // has been drawn.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                         GL_STREAM_DRAW);
            // Nine floats make a vertex, so one sprite adds 54 floats and 6 vertices.
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 9));
        }
        glDisable(GL_BLEND);
        // Depth writes must come back on, since a later depth clear would otherwise have no
        // effect.
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }

    // Reads copy.color, so the colour blit must be done first, and leaves the glow in bloomA. The
    // half-size viewport and bloomA's framebuffer stay bound; Apply sets its own again.
    void Bloom(float threshold) {
        glViewport(0, 0, bloomA.w, bloomA.h);
        glBindFramebuffer(GL_FRAMEBUFFER, bloomA.fbo);
        glUseProgram(bright);
        glUniform1f(glGetUniformLocation(bright, "uThreshold"), threshold);
        Texture(bright, "uColor", 0, copy.color);
        DrawScreen();
        glUseProgram(blur);
        // Two rounds of a separable blur, the second twice as wide, for a soft wide glow.
        for (float spread : {1.5f, 3.f}) {
            // The image goes from A to B horizontally and back to A vertically, so no target is
            // read while it is drawn to. Dividing by the size turns texels into texture
            // coordinates: the outermost samples lie 4 * 1.5 = 6 texels away in the first round
            // and 12 in the second.
            glBindFramebuffer(GL_FRAMEBUFFER, bloomB.fbo);
            glUniform2f(glGetUniformLocation(blur, "uStep"), spread / static_cast<float>(bloomA.w), 0);
            Texture(blur, "uColor", 0, bloomA.color);
            DrawScreen();
            glBindFramebuffer(GL_FRAMEBUFFER, bloomA.fbo);
            glUniform2f(glGetUniformLocation(blur, "uStep"), 0, spread / static_cast<float>(bloomA.h));
            Texture(blur, "uColor", 0, bloomB.color);
            DrawScreen();
        }
    }
};

// Needs a current GL context. The five programs share one log, and if it holds text the result is
// null, with the message in error when the caller passed one. Programs built by then are freed
// with impl.
std::unique_ptr<GlEffectsPass> GlEffectsPass::Create(std::string* error) {
    auto impl = std::make_unique<Impl>();
    std::string log;
    impl->skyFog = GlProgram(kScreenVertex, Screen(kSkyFog), log);
    impl->particles = GlProgram(kParticleVertex, kParticleFragment, log);
    impl->bright = GlProgram(kScreenVertex, Screen(kBright), log);
    impl->blur = GlProgram(kScreenVertex, Screen(kBlur), log);
    impl->composite = GlProgram(kScreenVertex, Screen(kComposite), log);
    if (!log.empty()) {
        if (error) *error = "3D effects shaders: " + log;
        return nullptr;
    }
    glGenVertexArrays(1, &impl->screenVao);
    glGenVertexArrays(1, &impl->particleVao);
    glGenBuffers(1, &impl->particleVbo);
    glBindVertexArray(impl->particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->particleVbo);
    // Position takes floats 0 to 2, corner 3 and 4, colour 5 to 8, which gives byte offsets 0, 12
    // and 20 in a stride of 36. Particles and the vertex shader must follow any change here.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    // The call records the buffer bound at that moment in the bound vertex array, so both must be
    // bound before it.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    // Keeps later attribute calls elsewhere from changing the particle layout.
    glBindVertexArray(0);
    // A black 1 x 1 texture stands in for the glow and the table when they are off.
    glGenTextures(1, &impl->black);
    glBindTexture(GL_TEXTURE_2D, impl->black);
    const unsigned char px[4] = {0, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    Sampling(GL_NEAREST);
    return std::unique_ptr<GlEffectsPass>(new GlEffectsPass(std::move(impl)));
}

GlEffectsPass::GlEffectsPass(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
GlEffectsPass::~GlEffectsPass() = default;

// fbo must hold the finished scene with its depth, in the given size. If no effect is on, it
// returns before touching GL state. Otherwise face culling and the depth test are left off and
// programs, textures and vertex arrays stay bound, so the caller must set up its own state before
// drawing again.
void GlEffectsPass::Apply(const SceneView& view, unsigned fbo, int width, int height) {
    Impl& g = *_impl;
    const FxFrame& fx = view.fx;
    const PostProcessSettings& post = fx.post;
    // An effect counts as on only if it would change the picture; an active glow of intensity 0,
    // for example, costs no pass.
    const bool bloom = post.bloom.active && post.bloom.intensity > 0;
    const bool dof = post.depthOfField.active && post.depthOfField.mode != DepthOfFieldMode::Off;
    const bool lut = post.colorLookup.active && post.colorLookup.texture && !post.colorLookup.texture->empty() &&
                     post.colorLookup.contribution > 0;
    const bool fade = post.fade.active && post.fade.alpha > 0;
    // These four need the picture as a texture and share the composite draw. Sky, fog and
    // particles alone end earlier, without a colour copy.
    const bool screen = bloom || dof || lut || fade;
    const bool skyFog = fx.sky || (fx.fog && fx.fogDensity > 0);
    if (!screen && !skyFog && fx.particles.empty()) return;
    g.Size(width, height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Only these effects read depth. The copy still holds for depth of field later, as neither sky
    // and fog nor particles write depth; a particle is therefore blurred by the depth of what lies
    // behind it.
    if (skyFog || dof) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.copy.fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    // The blit left the copy bound for drawing, so the scene has to be bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    if (skyFog) g.SkyAndFog(fx);
    if (!fx.particles.empty()) g.Particles(view);
    if (!screen) return;
    // Taken after the sky and particles are drawn, so that the glow, blur and grading include
    // them.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.copy.fbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (bloom) g.Bloom(post.bloom.threshold);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    // UploadLut binds to whichever unit is active, so it has to run before the units below receive
    // their textures, or it could replace one of them.
    if (lut) g.UploadLut(*post.colorLookup.texture);
    const GLuint p = g.composite;
    Impl::Camera(p, fx);
    Impl::Texture(p, "uColor", 0, g.copy.color);
    // Without depth of field this may hold an older frame's depth, but the shader then does not
    // read it.
    Impl::Texture(p, "uDepth", 1, g.depth);
    Impl::Texture(p, "uBloom", 2, bloom ? g.bloomA.color : g.black);
    Impl::Texture(p, "uLut", 3, lut ? g.lut : g.black);
    glUniform2f(glGetUniformLocation(p, "uPixel"), 1.f / static_cast<float>(width), 1.f / static_cast<float>(height));
    glUniform1f(glGetUniformLocation(p, "uHeight"), static_cast<float>(height));
    const auto& d = post.depthOfField;
    // The shader works in millimetres, hence the factor 1000. With focus distance 10, focal length
    // 50 and aperture 5.6, a point at depth 20 gets a blur of about 0.022 mm on the sensor,
    // roughly 1 pixel at a height of 1080.
    glUniform4f(glGetUniformLocation(p, "uDof"), dof ? 1.f : 0.f, d.focusDistance * 1000, d.focalLength, d.aperture);
    glUniform1f(glGetUniformLocation(p, "uBloomIntensity"), bloom ? post.bloom.intensity : 0.f);
    // A contribution above 1 would push the mix past the graded colour, so it is limited.
    glUniform1f(glGetUniformLocation(p, "uLutContribution"), lut ? std::clamp(post.colorLookup.contribution, 0.f, 1.f) : 0.f);
    // The picture is multiplied by 1 minus this value: 0.25 leaves 75 percent of the brightness
    // and 1 gives black.
    glUniform1f(glGetUniformLocation(p, "uFade"), fade ? std::clamp(post.fade.alpha, 0.f, 1.f) : 0.f);
    g.DrawScreen();
    // The last Texture call left unit 3 active; code that binds a texture without choosing a unit
    // expects unit 0.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace Engine
