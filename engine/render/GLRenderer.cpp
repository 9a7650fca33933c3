/*
 * Turns a DrawList into OpenGL calls on the framebuffer the caller has bound. Create builds
 * programs, vertex arrays and fixed textures in Init. Render then has the CPU-side plan built,
 * uploads its instance arrays, fills the shadow map and draws the 3-D pass, the screen UI and the
 * overlay particles. With MSAA the frame is drawn into a multisampled framebuffer, and Resolve
 * copies it to the target later. Passes share GL state and buffers, so their order in Render
 * matters: world passes upload the instances that the screen passes reuse. A current GL context is
 * needed throughout, destructor included.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Check.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/GLShaders.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/QualitySettings.h"

namespace engine {
namespace {

// Mesa's CPU rasterisers name themselves in GL_RENDERER.
bool IsSoftwareRenderer() {
    // glGetString gives null when it fails, for example without a current context; the renderer
    // then counts as hardware.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name == nullptr) {
        return false;
    }
    const std::string renderer(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (renderer.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Returns the shader's name, or 0 after logging the driver's message. Zero works as the failure
// mark because glCreateShader does not give it to a valid shader.
unsigned CompileShader(GLenum kind, const char* body, bool gles, const char* defines) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants the #version line ahead of everything but comments and blanks, so the header
    // comes first. The defines follow, before the body whose #if lines may test them.
    const char* parts[3] = {GLShaders::VersionHeader(gles), defines, body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error(fmt::format("Shader failed to compile: {}", log));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds both stages with the same defines and links them. Returns 0 on failure with nothing left
// allocated, so a caller has only the one value to check.
unsigned LinkProgram(const char* vertex, const char* fragment, bool gles, const char* defines = "") {
    const unsigned vs = CompileShader(GL_VERTEX_SHADER, vertex, gles, defines);
    const unsigned fs = CompileShader(GL_FRAGMENT_SHADER, fragment, gles, defines);
    if (vs == 0 || fs == 0) {
        // One of the two may have compiled. Deleting both needs no test, since glDeleteShader
        // ignores 0.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so glDeleteProgram is the only cleanup left to do.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Log::Error(fmt::format("Shader program failed to link: {}", log));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The mesh program for each shadow filter (see MESH_VERTEX): None, Hard, Bilinear, Smooth.
constexpr const char* MESH_DEFINES[] = {"#define SHADOW_TAPS 0\n", "#define SHADOW_TAPS 1\n", "#define SHADOW_TAPS 1\n",
                                        "#define SHADOW_TAPS 4\n"};

// The shadow lookup's normal offset, in texels: enough that a lit face clears its own depth at the map's
// resolution, small enough that a shadow stays attached to its caster.
constexpr float SHADOW_NORMAL_OFFSET_TEXELS = 1.5f;

// With a buffer bound to GL_ARRAY_BUFFER, glVertexAttribPointer reads its pointer argument as a
// byte offset into that buffer, hence the cast from a number.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Clears the target and leaves the viewport on the camera's rect. A rect smaller than the target gets black
// bars around it: the whole target is cleared black first, then the rect (scissored) in the camera's colour.
void BeginScenePass(const glm::ivec4& rect, const glm::vec4& clear, int width, int height) {
    // glClear obeys the scissor box and the write masks, so state left by an earlier pass could
    // keep parts of the old colour or depth. A depth mask left off, for instance, would keep last
    // frame's depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // For a 1280x720 target and a rect of (160, 0, 960, 720), this clear leaves black bars 160
    // pixels wide on the left and right.
    if (rect != glm::ivec4(0, 0, width, height)) {
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (rect.z <= 0 || rect.w <= 0) {
            return; // nothing of the 3-D pass is planned
        }
        // The viewport does not limit glClear, only the scissor does; without it the second clear
        // would paint over the bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect.x, rect.y, rect.z, rect.w);
    }
    glViewport(rect.x, rect.y, rect.z, rect.w);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Points the per-instance attributes at the batch's first instance; GL 3.3 and ES 3.0 have no base-instance
// draws, so the pointers move instead.
void BindMeshInstances(uint32_t first) {
    // A mat4 attribute takes four locations, one per column. With 80-byte instances and first =
    // 10, base is 800: the columns are read at 800, 816, 832 and 848 and the colour at 864. The
    // pointers refer to whatever buffer is bound to GL_ARRAY_BUFFER at this moment, and they are
    // stored in the bound vertex array, so both must be bound before the call.
    const size_t base = static_cast<size_t>(first) * sizeof(MeshInstance);
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(base + offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + offsetof(MeshInstance, color)));
}

// Reads an instance as seven consecutive vec4s from its start, attribute 6 being at byte 96. A
// change to the layout of UIInstance has to be matched here, in Init's loop over the same seven
// attributes and in the UI shader. The UI vertex array and buffer must be bound.
void BindUIInstances(uint32_t first) {
    const size_t base = static_cast<size_t>(first) * sizeof(UIInstance);
    for (GLuint a = 0; a < 7; ++a) {
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(UIInstance), Offset(base + a * sizeof(glm::vec4)));
    }
}

}  // namespace

// Returns null when Init fails; the half-built renderer is then destroyed by the unique_ptr, which
// releases what had been created so far.
std::unique_ptr<GLRenderer> GLRenderer::Create(const FontAtlas* font) {
    std::unique_ptr<GLRenderer> renderer(new GLRenderer(font));
    if (!renderer->Init()) {
        return nullptr;
    }
    return renderer;
}

// Only some drivers tell their dedicated video memory (NVIDIA's extension); elsewhere it stays unknown (0).
void GLRenderer::ReportGraphicsMemory() {
    constexpr GLenum GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX = 0x9047;
    // The extension is tested first because an unknown enum would raise a GL error, and Init
    // treats an error left at its end as a failed setup.
    if (epoxy_is_desktop_gl() && epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kilobytes = 0;
        glGetIntegerv(GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kilobytes);
        // The driver answers in kilobytes and the value is passed on in megabytes: 8388608 becomes
        // 8192.
        DeviceInfo::SetGraphicsMemorySize(kilobytes / 1024);
    }
}

// Creates what lasts for the renderer's lifetime; the MSAA targets and the shadow map wait for the
// first frame that needs them. Returns false at the first failure and leaves the cleanup to the
// destructor.
bool GLRenderer::Init() {
    // epoxy gives the version as major times ten plus minor, so 3.3 is 33 and ES 3.0 is 30.
    if (epoxy_gl_version() < (epoxy_is_desktop_gl() ? 33 : 30)) {
        Log::Error(fmt::format("OpenGL 3.3 or GLES 3.0 is needed, the context has {}", epoxy_gl_version()));
        return false;
    }
    const bool gles = !epoxy_is_desktop_gl();
    ReportGraphicsMemory();
    // The order of the filters counts: Bilinear copies the program name stored for Hard, so Hard
    // must come earlier in the enum.
    for (int f = 0; f < SHADOW_FILTER_COUNT; ++f) {
        // Hard and Bilinear differ only in the map's sampling: one program.
        m_meshPrograms[f] = f == static_cast<int>(ShadowFilter::Bilinear)
                                ? m_meshPrograms[static_cast<int>(ShadowFilter::Hard)]
                                : LinkProgram(GLShaders::MESH_VERTEX, GLShaders::MESH_FRAGMENT, gles, MESH_DEFINES[f]);
        if (m_meshPrograms[f] == 0) {
            return false;
        }
        // A sampler's unit is kept in the program, so setting it once here is enough. Where the
        // linked program has no active u_shadowMap, the location is -1 and glUniform1i ignores it.
        glUseProgram(m_meshPrograms[f]);
        glUniform1i(glGetUniformLocation(m_meshPrograms[f], "u_shadowMap"), SHADOW_TEXTURE_UNIT);
    }
    m_shadowProgram = LinkProgram(GLShaders::SHADOW_VERTEX, GLShaders::SHADOW_FRAGMENT, gles);
    m_lineProgram = LinkProgram(GLShaders::LINE_VERTEX, GLShaders::LINE_FRAGMENT, gles);
    m_uiProgram = LinkProgram(GLShaders::UI_VERTEX, GLShaders::UI_FRAGMENT, gles);
    m_particleProgram = LinkProgram(GLShaders::PARTICLE_VERTEX, GLShaders::PARTICLE_FRAGMENT, gles);
    if (m_shadowProgram == 0 || m_lineProgram == 0 || m_uiProgram == 0 || m_particleProgram == 0) {
        return false;
    }
    // The units agree with DrawUI, which binds each batch's image to unit 0 and the font atlas to
    // unit 1.
    glUseProgram(m_uiProgram);
    glUniform1i(glGetUniformLocation(m_uiProgram, "u_image"), 0);
    glUniform1i(glGetUniformLocation(m_uiProgram, "u_font"), 1);

    // The shadow pass has its own instance buffer, because its casters are a different list from
    // the main pass's and are uploaded in the same frame, after the main one.
    glGenBuffers(1, &m_instanceBuffer);
    glGenBuffers(1, &m_shadowInstanceBuffer);
    for (int m = 0; m < MESH_ID_COUNT; ++m) {
        const MeshData& data = MeshLibrary::Get(static_cast<MeshId>(m));
        MeshBuffers& mb = m_meshes[m];
        glGenVertexArrays(1, &mb.vao);
        glBindVertexArray(mb.vao);
        glGenBuffers(1, &mb.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, mb.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // Attributes 0 and 1 read the mesh's own vertices, and their pointers stay fixed because
        // the vertex array remembers the buffer bound when each pointer was set.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &mb.ibo);
        // The index buffer binding is part of the vertex array, so binding the array is enough at
        // draw time. The 16-bit indices match the GL_UNSIGNED_SHORT in DrawMeshBatch.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mb.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mb.indexCount = static_cast<int>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        // Locations 2 to 5 take the model matrix and 6 the colour, advancing once per instance.
        // Their pointers are left to BindMeshInstances, since they move with each batch.
        for (GLuint a = 2; a <= 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }

    glGenVertexArrays(1, &m_lineVao);
    glBindVertexArray(m_lineVao);
    // Line vertices are drawn from the start of the buffer, so these pointers can be set once.
    // DrawLines replaces the buffer's storage but keeps its name, and the pointers stay valid.
    glGenBuffers(1, &m_lineBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), Offset(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), Offset(offsetof(LineVertex, color)));

    glGenVertexArrays(1, &m_uiVao);
    glBindVertexArray(m_uiVao);
    glGenBuffers(1, &m_uiBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiBuffer);
    // All seven attributes advance per instance and nothing is fed per vertex, so the four
    // vertices of a quad see the same values and the shader has to tell the corners apart itself.
    // BindUIInstances sets the pointers.
    for (GLuint a = 0; a < 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }

    glGenVertexArrays(1, &m_particleVao);
    glBindVertexArray(m_particleVao);
    glGenBuffers(1, &m_particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleBuffer);
    // Set up like the UI quads: per-instance data only, with the pointers set for each batch in
    // DrawParticles.
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    // Stands in for an image wherever a UI batch has no texture or names one that is not in
    // m_textures.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minification filter expects mipmaps; on a texture with a single level it would
    // make the texture incomplete, and sampling it would not give white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &m_fontTexture);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    // The atlas has one byte per pixel, and by default GL expects rows to start at multiples of
    // four bytes. A 510-pixel row would be read as 512 bytes and the glyphs would come out
    // slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (m_font != nullptr) {
        const FontAtlasBitmap& bitmap = m_font->Bitmap();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, bitmap.width, bitmap.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     bitmap.pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // Without a font, a single zero texel keeps the sampler on unit 1 complete. It has no
        // mipmaps, hence the plain linear minification.
        const uint8_t empty = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

    glGetIntegerv(GL_MAX_SAMPLES, &m_maxSamples);
    QualitySettings& quality = QualitySettings::Current();
    // Done before the listener is added, so this call does not go through it. The frame's pixel
    // count is filled in by EnsureTargets once a size is known.
    quality.SetRendererCapabilities({IsSoftwareRenderer(), m_maxSamples, 0});
    // A new MSAA level takes effect at the next frame, when the targets are made again.
    m_qualityListener = quality.AddListener([this](const QualitySettings&) { m_targetsStale = true; });
    // GL keeps an error until it is asked for, so this one check covers the calls above that
    // report nothing themselves.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::Error(fmt::format("GL error 0x{:x} while setting up the renderer", error));
        return false;
    }
    return true;
}

// Needs the context the objects were made in to be current. GL ignores the name 0 in these delete
// calls, so objects that were not created, such as the shadow map when no frame had shadows, need
// no test.
GLRenderer::~GLRenderer() {
    // The listener captures this renderer, so it has to go before the renderer does; a later
    // quality change would otherwise write to freed memory.
    if (m_qualityListener != 0) {
        QualitySettings::Current().RemoveListener(m_qualityListener);
    }
    for (MeshBuffers& mb : m_meshes) {
        glDeleteVertexArrays(1, &mb.vao);
        glDeleteBuffers(1, &mb.vbo);
        glDeleteBuffers(1, &mb.ibo);
    }
    glDeleteVertexArrays(1, &m_lineVao);
    glDeleteVertexArrays(1, &m_uiVao);
    glDeleteVertexArrays(1, &m_particleVao);
    const unsigned buffers[] = {m_instanceBuffer, m_shadowInstanceBuffer, m_lineBuffer, m_uiBuffer, m_particleBuffer};
    glDeleteBuffers(5, buffers);
    for (const auto& [id, texture] : m_textures) {
        glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteTextures(1, &m_fontTexture);
    glDeleteTextures(1, &m_shadowTexture);
    glDeleteFramebuffers(1, &m_shadowFramebuffer);
    glDeleteFramebuffers(1, &m_frameBuffer);
    glDeleteRenderbuffers(1, &m_colorBuffer);
    glDeleteRenderbuffers(1, &m_depthBuffer);
    for (int f = 0; f < SHADOW_FILTER_COUNT; ++f) {
        if (f != static_cast<int>(ShadowFilter::Bilinear)) {
            glDeleteProgram(m_meshPrograms[f]); // Bilinear shares Hard's
        }
    }
    glDeleteProgram(m_shadowProgram);
    glDeleteProgram(m_lineProgram);
    glDeleteProgram(m_uiProgram);
    glDeleteProgram(m_particleProgram);
}

// Makes the multisampled framebuffer fit the frame's size and the current quality, or removes it
// when one sample is enough. Afterwards m_frameBuffer tells Render where to draw: nonzero means
// the multisampled buffer, zero the caller's target. The framebuffer binding may have changed on
// return, so Render binds again.
void GLRenderer::EnsureTargets(int width, int height) {
    if (!m_targetsStale && width == m_frameWidth && height == m_frameHeight) {
        return;
    }
    m_targetsStale = false;
    m_frameWidth = width;
    m_frameHeight = height;
    // The automatic MSAA level depends on the frame's size; a change notifies the listener, which only
    // marks the targets stale again: they are made below with the new level.
    QualitySettings& quality = QualitySettings::Current();
    RendererCapabilities caps = quality.rendererCapabilities();
    // The cast comes before the multiplication, so the product is computed in 64 bits: 1920x1080
    // gives 2073600.
    caps.framePixels = static_cast<int64_t>(width) * height;
    quality.SetRendererCapabilities(caps);
    // Cleared a second time because the call above may have run the listener. Left set, the flag
    // would make the next frame allocate the same targets again.
    m_targetsStale = false;
    // One sample per pixel needs no buffer of its own: the frame draws straight into the target.
    const int wanted = std::min(QualitySettings::Current().antiAliasing(), m_maxSamples);
    if (wanted <= 1) {
        DeleteTargets();
        m_samples = 0;
        return;
    }
    // The names are kept when the size or level changes; only the storage behind them is replaced
    // in the loop below.
    if (m_frameBuffer == 0) {
        glGenFramebuffers(1, &m_frameBuffer);
        glGenRenderbuffers(1, &m_colorBuffer);
        glGenRenderbuffers(1, &m_depthBuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    // Fall back to fewer samples when the driver refuses, then to drawing straight into the target.
    for (int samples = wanted; samples >= 2; samples /= 2) {
        glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            m_samples = samples;
            return;
        }
    }
    Log::Error("Cannot create the multisampled frame buffer; drawing straight into the target");
    DeleteTargets();
    m_samples = 0;
}

// Does nothing when there are no targets. The names are set back to 0 because Render and
// EnsureTargets take a nonzero m_frameBuffer to mean the targets exist.
void GLRenderer::DeleteTargets() {
    if (m_frameBuffer == 0) {
        return;
    }
    // Deleting the bound framebuffer would make GL fall back to framebuffer 0, which need not be
    // the caller's target.
    glBindFramebuffer(GL_FRAMEBUFFER, m_target);
    glDeleteFramebuffers(1, &m_frameBuffer);
    glDeleteRenderbuffers(1, &m_colorBuffer);
    glDeleteRenderbuffers(1, &m_depthBuffer);
    m_frameBuffer = 0;
    m_colorBuffer = 0;
    m_depthBuffer = 0;
}

// Draws one frame into the framebuffer bound on entry and leaves that one bound. With MSAA the
// target does not hold the picture until Resolve has run.
void GLRenderer::Render(const DrawList& list, int width, int height) {
    ENGINE_FAIL_COND(width <= 0 || height <= 0);
    // WarmUp calls Render itself and goes through the same m_plan, so it has to be finished before
    // this frame's plan is built.
    if (!m_warmedUp) {
        WarmUp(width, height);
    }
    m_plan.Build(list, m_font, width, height, ShadowSettings::FromQuality(QualitySettings::Current()));
    // Comes after Build, which lays out the text and may meet new characters; uploaded earlier,
    // their glyphs would be absent from this frame's texture.
    UploadNewGlyphs();
    UploadMeshInstances();

    // Asked before EnsureTargets and DrawShadowMap, which bind framebuffers of their own. The
    // target can be the window's framebuffer or one the caller made.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    m_target = static_cast<unsigned>(target);
    m_targetWidth = width;
    m_targetHeight = height;
    EnsureTargets(width, height);
    // The mesh shader samples the map, so it must be filled before the scene, and it has a
    // framebuffer and viewport of its own, so the scene's are set after it.
    DrawShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer != 0 ? m_frameBuffer : m_target);
    BeginScenePass(m_plan.Viewport(), list.camera.clearColor, width, height);

    // Everything is premultiplied by the shaders.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Opaque meshes write the depth that lines, world particles and canvases are tested against
    // without writing any themselves. The calls for world particles and world canvases also upload
    // the instances used by the later screen calls, so they have to run first, even in a frame
    // with nothing in the world.
    DrawMeshes(list);
    DrawLines();
    DrawParticles(width, height, ParticleLayer::World);
    DrawUI(list, width, height, true);
    glViewport(0, 0, width, height); // the screen UI covers the whole target, bars included
    DrawUI(list, width, height, false);
    DrawParticles(width, height, ParticleLayer::ScreenOverlay);
    // Unbound so that an index buffer bound by other code later does not end up in one of our
    // vertex arrays.
    glBindVertexArray(0);

    glBindFramebuffer(GL_FRAMEBUFFER, m_target);
    // Hand the frame to the driver now; the resolve, which has to wait for the drawing to finish, comes
    // when the frame is presented or read back.
    glFlush();
    // Without a multisampled buffer the frame is already in the target and Resolve has nothing to
    // copy.
    m_resolvePending = m_frameBuffer != 0;
    m_hasFrame = true;
}

// Sends the rows of the atlas that changed since the last call, then rebuilds the mipmaps, because
// small text samples the lower levels and would miss the new glyphs there.
void GLRenderer::UploadNewGlyphs() {
    int first = 0;
    int end = 0;
    if (m_font == nullptr || !m_font->TakeDirtyRows(first, end)) {
        return;
    }
    // Characters met for the first time this frame (names in other scripts): only their rows go up.
    const FontAtlasBitmap& bitmap = m_font->Bitmap();
    // The atlas stays on unit 1, and unit 0 is selected again at the end because CreateTexture and
    // EnsureShadowMap bind to whichever unit is active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The end row is exclusive: first = 64 and end = 96 upload 32 rows, starting 64 full rows into
    // the bitmap.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, bitmap.width, end - first, GL_RED, GL_UNSIGNED_BYTE,
                    bitmap.pixels.data() + static_cast<size_t>(first) * static_cast<size_t>(bitmap.width));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
}

// Copies the multisampled frame into the target, averaging the samples. The flag makes a second
// call for the same frame free. Like Render, it leaves the target bound.
void GLRenderer::Resolve() {
    if (!m_resolvePending) {
        return;
    }
    m_resolvePending = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_target);
    // Both rectangles are the same because a multisampled blit may not scale. The target's size
    // equals the buffer's, since Render passes the same width and height to EnsureTargets.
    glBlitFramebuffer(0, 0, m_targetWidth, m_targetHeight, 0, 0, m_targetWidth, m_targetHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_target);
}

void GLRenderer::WarmUp(int width, int height) {
    // Drivers (software GL above all) build a shader variant for each state a program is drawn with: blend,
    // depth, sample count, the bound textures' sampling. Throwaway frames with every kind of draw the game
    // makes build them all now instead of at the first frame that needs one.
    m_warmedUp = true;
    DrawList list;
    // The box is opaque and the sphere half transparent, so that both kinds of mesh batch can
    // occur: depth written without blending, and blending without depth writes.
    list.meshes.push_back({MeshId::Box, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 5.0f)), glm::vec4(1.0f)});
    list.meshes.push_back({MeshId::Sphere, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 6.0f)),
                           glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)});
    list.lines.push_back({{glm::vec3(-1.0f, 0.0f, 5.0f), glm::vec3(1.0f, 0.0f, 5.0f)}, 0.1f, glm::vec4(1.0f)});
    // Particles of each blend and layer, facing the camera and stretched.
    for (const ParticleBlend blend : {ParticleBlend::Alpha, ParticleBlend::Additive}) {
        for (const ParticleLayer layer : {ParticleLayer::World, ParticleLayer::ScreenOverlay}) {
            for (const bool stretched : {false, true}) {
                ParticleQuad quad;
                quad.position =
                    layer == ParticleLayer::World ? glm::vec3(0.0f, 0.0f, 5.0f) : glm::vec3(4.0f, 4.0f, 0.0f);
                quad.size = layer == ParticleLayer::World ? glm::vec2(0.5f) : glm::vec2(4.0f);
                quad.stretch = stretched ? glm::vec3(0.5f, 0.0f, 0.0f) : glm::vec3(0.0f);
                quad.blend = blend;
                quad.layer = layer;
                quad.sprite = stretched ? ParticleSprite::Streak : ParticleSprite::SoftRound;
                list.particles.push_back(quad);
            }
        }
    }
    // Sprite-like textures under ids of their own, so the ids handed out to callers stay as they were. A
    // software rasteriser's variants also depend on whether each side of a texture is a power of two, and
    // its mipmap generation on which side's chain reaches an odd size (an 180x128 texture made mid-play
    // without the 6x4 here cost an 80 ms frame): the game's sprites come in every kind (256x256,
    // 256x192, 192x192, 180x128).
    const uint8_t pixels[6 * 6 * 4] = {255};
    const TextureId before = m_nextTexture;
    std::vector<TextureId> sprites;
    for (const glm::ivec2 size : {glm::ivec2(4, 4), glm::ivec2(4, 6), glm::ivec2(6, 4), glm::ivec2(6, 6)}) {
        const TextureId created = CreateTexture(size.x, size.y, pixels);
        // The ids count down from the largest value, far from those CreateTexture hands out
        // counting up. Only the map entry moves; the GL texture behind it stays, so erasing the
        // old id loses nothing.
        const TextureId id = ~TextureId{0} - static_cast<TextureId>(sprites.size());
        m_textures[id] = m_textures[created];
        m_textures.erase(created);
        sprites.push_back(id);
    }
    // The entries under the four ids just used have been erased, so the counter can go back
    // without two textures sharing an id.
    m_nextTexture = before;
    // The same commands go once to the screen and once to a canvas, which DrawUI draws with
    // different depth state and matrices. Each clip push has its pop, so the stack ends balanced.
    auto addUI = [&](auto&& add) {
        UIRoundedRectCmd rect;
        rect.rect = {{0.0f, 0.0f}, {8.0f, 8.0f}};
        rect.cornerRadius = 2.0f;
        rect.outlineWidth = 1.0f;
        add(rect);
        for (TextureId sprite : sprites) {
            UIImageCmd image;
            image.rect = {{0.0f, 0.0f}, {8.0f, 8.0f}};
            image.texture = sprite;
            add(image);
        }
        UITextCmd text;
        text.text = "Ag";
        text.position = {0.0f, 4.0f};
        add(std::move(text));
        add(UIPushClipCmd{{{0.0f, 0.0f}, {4.0f, 4.0f}}});
        add(UIPopClipCmd{});
    };
    addUI([&list](auto command) { list.AddUI(std::move(command)); });
    WorldCanvas canvas;
    canvas.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 5.0f));
    addUI([&canvas](auto command) { canvas.Add(std::move(command)); });
    list.canvases.push_back(std::move(canvas));
    // With the shadow pass of the current settings (the depth-only program, the mesh program of their filter,
    // the map's sampling), then without one (the mesh program frames with no shadow pass use).
    Render(list, width, height);
    // Meshes and lines stay in the list, so the second frame repeats their draws with the other
    // mesh program; the UI and particle draws were covered by the first.
    list.light.direction = glm::vec3(0.0f, 1.0f, 0.0f);
    list.ui.clear();
    list.canvases.clear();
    list.particles.clear();
    Render(list, width, height);
    // The resolve is part of the warm-up too. glFinish waits for all of it, so the cost is paid
    // here and not in the frame that follows.
    Resolve();
    glFinish();
    for (TextureId sprite : sprites) {
        DestroyTexture(sprite);
    }
}

// Replaces the whole buffer each frame, which lets the driver hand out new storage while the GPU
// still reads the old. With no instances the old contents stay, and DrawMeshes has no batches to
// read them.
void GLRenderer::UploadMeshInstances() {
    const auto& instances = m_plan.MeshInstances();
    if (instances.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
}

// Makes the depth texture and its framebuffer on first use and again when the size changes, and
// switches the sampling when only the filter changes. Changes the texture and framebuffer
// bindings.
void GLRenderer::EnsureShadowMap(int size, bool linear) {
    if (m_shadowTexture == 0 || m_shadowSize != size) {
        if (m_shadowTexture == 0) {
            glGenTextures(1, &m_shadowTexture);
            glGenFramebuffers(1, &m_shadowFramebuffer);
        }
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling then returns the result of a comparison instead of a depth: 1 where the
        // looked-up depth is less than or equal to the stored one, which means lit, and 0 where
        // something lies nearer to the light.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture, 0);
        // The framebuffer holds depth only. Without a colour attachment, the draw and read buffers
        // have to be turned off for it to be complete on desktop GL 3.3.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        m_shadowComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!m_shadowComplete) {
            Log::Error(fmt::format("Cannot create a {0}x{0} shadow map; drawing without shadows", size));
        }
        // Stored even after a failure, so the same size is not tried and logged again each frame;
        // m_shadowComplete keeps the pass off until another size is asked for.
        m_shadowSize = size;
        m_shadowLinear = !linear; // set below
    }
    if (m_shadowLinear != linear) {
        // Linear sampling of a compared depth texture weighs the four nearest comparisons.
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        m_shadowLinear = linear;
    }
}

// Draws the plan's casters into the depth map as seen from the light. Whether that happened is
// left in m_shadowDrawn, which DrawMeshes reads, so a disabled pass or an incomplete map ends in a
// frame without shadows.
void GLRenderer::DrawShadowMap() {
    const ShadowView& shadow = m_plan.Shadow();
    m_shadowDrawn = false;
    if (!shadow.enabled) {
        return;
    }
    // Hard samples the nearest texel; the other filters use linear sampling.
    EnsureShadowMap(shadow.mapSize, shadow.filter != ShadowFilter::Hard);
    if (!m_shadowComplete) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
    glViewport(0, 0, shadow.mapSize, shadow.mapSize);
    // The depth mask also governs glClear, so it has to be on before the map is cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(m_shadowProgram);
    glUniformMatrix4fv(glGetUniformLocation(m_shadowProgram, "u_lightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(shadow.lightViewProj));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // The faces turned away from the light are stored: a lit face then lies a whole body's depth in front of
    // what it is compared with, so it never shades itself, while the outline of the shadow is the same.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    const auto& casters = m_plan.ShadowInstances();
    glBindBuffer(GL_ARRAY_BUFFER, m_shadowInstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casters.size() * sizeof(MeshInstance)), casters.data(),
                 GL_STREAM_DRAW);
    for (const MeshBatch& batch : m_plan.ShadowBatches()) {
        DrawMeshBatch(batch);
    }
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    m_shadowDrawn = true;
}

// Instances of the bound GL_ARRAY_BUFFER, from the batch's first.
void GLRenderer::DrawMeshBatch(const MeshBatch& batch) {
    const MeshBuffers& mb = m_meshes[static_cast<int>(batch.mesh)];
    glBindVertexArray(mb.vao);
    // The same vertex array serves the shadow and main passes because the pointers are set again
    // for each batch, from the buffer the caller bound. Binding a vertex array leaves
    // GL_ARRAY_BUFFER as it was.
    BindMeshInstances(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, mb.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(batch.count));
}

// Draws the mesh batches in the plan's order with the program of the current shadow filter. Needs
// DrawShadowMap to have run in this frame, since m_shadowDrawn decides whether the map is sampled.
void GLRenderer::DrawMeshes(const DrawList& list) {
    const auto& batches = m_plan.MeshBatches();
    if (batches.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const ShadowView& shadow = m_plan.Shadow();
    // When no map was drawn, the None program is used even if the plan asked for a filter, so an
    // old or incomplete map is not sampled.
    const ShadowFilter filter = m_shadowDrawn ? shadow.filter : ShadowFilter::None;
    const unsigned program = m_meshPrograms[static_cast<int>(filter)];
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(m_plan.ViewProj()));
    glm::vec3 direction = list.light.direction;
    // Normalizing a zero vector would divide by zero and send NaN to the shader; a missing
    // direction becomes light from straight above.
    direction = glm::dot(direction, direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0.0f, -1.0f, 0.0f);
    glUniform3fv(glGetUniformLocation(program, "u_lightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(glGetUniformLocation(program, "u_lightColor"), 1, glm::value_ptr(list.light.color));
    glUniform3fv(glGetUniformLocation(program, "u_ambient"), 1, glm::value_ptr(list.light.ambient));
    if (filter != ShadowFilter::None) {
        // Light clip space (-1..1) to map coordinates and depth (0..1).
        const glm::mat4 toMap =
            glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        // Scales by 0.5 and then adds 0.5, so -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
        const glm::mat4 shadowMatrix = toMap * shadow.lightViewProj;
        glUniformMatrix4fv(glGetUniformLocation(program, "u_shadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        // A texel can be wider on one axis of the light's box; the larger side keeps the offset
        // sufficient on both. Texels of 0.02 by 0.05 give an offset of 1.5 x 0.05 = 0.075 world
        // units.
        const float texel = std::max(shadow.texelWorld.x, shadow.texelWorld.y);
        glUniform1f(glGetUniformLocation(program, "u_shadowNormalOffset"), SHADOW_NORMAL_OFFSET_TEXELS * texel);
        const float inverseSize = 1.0f / static_cast<float>(shadow.mapSize);
        glUniform2f(glGetUniformLocation(program, "u_shadowTexel"), inverseSize, inverseSize);
        // fade = (depth / distance - 0.8) × 5 with depth = dot(world - camera, forward): 0 up to 80 % of the distance,
        // 1 at the distance.
        const float scale = 5.0f / std::max(shadow.distance, 1e-3f);
        // The formula is folded into one vec4 so that the shader needs a single dot product. For a
        // distance of 50 the scale is 0.1: a point at depth 40 gives 4 - 4 = 0 and one at depth 50
        // gives 5 - 4 = 1. The lower bound on the distance avoids a division by zero.
        const glm::vec3 forward = shadow.cameraForward * scale;
        glUniform4f(glGetUniformLocation(program, "u_shadowFade"), forward.x, forward.y, forward.z,
                    -glm::dot(shadow.cameraPosition, forward) - 4.0f);
        glActiveTexture(GL_TEXTURE0 + SHADOW_TEXTURE_UNIT);
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        // DrawUI and the texture functions expect unit 0 to be active.
        glActiveTexture(GL_TEXTURE0);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind clockwise seen from outside, and the left-handed projection keeps that on screen.
    glFrontFace(GL_CW);
    for (const MeshBatch& batch : batches) {
        if (batch.blended) {
            // Blended meshes are tested against depth but do not write it, so one does not hide
            // another blended surface drawn after it.
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        DrawMeshBatch(batch);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// The plan has already turned the lines into triangles, so their thickness does not depend on
// glLineWidth, which many drivers limit to 1.
void GLRenderer::DrawLines() {
    const auto& vertices = m_plan.LineVertices();
    if (vertices.empty()) {
        return;
    }
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glUseProgram(m_lineProgram);
    glUniformMatrix4fv(glGetUniformLocation(m_lineProgram, "u_viewProj"), 1, GL_FALSE,
                       glm::value_ptr(m_plan.ViewProj()));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // A line's triangles may face either way, so culling would drop some of them.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glDepthMask(GL_TRUE);
}

// Draws the batches of one layer. World particles use the camera and the depth buffer; overlay
// particles are placed in pixels over the finished screen. The World call has to come first in a
// frame because it uploads the instances of both.
void GLRenderer::DrawParticles(int width, int height, ParticleLayer layer) {
    const auto& batches = m_plan.ParticleBatches();
    if (batches.empty()) {
        return;
    }
    const bool world = layer == ParticleLayer::World;
    // The upload does not depend on which layers have batches, so a frame with overlay particles
    // alone still gets its data from the World call.
    if (world) {
        // One upload for both layers.
        const auto& instances = m_plan.ParticleInstances();
        glBindBuffer(GL_ARRAY_BUFFER, m_particleBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(ParticleInstance)),
                     instances.data(), GL_STREAM_DRAW);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_particleProgram);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleBuffer);
    // For the overlay the view is the identity and the projection maps pixels to clip space with
    // the origin at the bottom left: on a 1280-pixel target, x = 640 lands in the middle at 0.
    const glm::mat4 view = world ? m_plan.View() : glm::mat4(1.0f);
    const glm::mat4 projection =
        world ? m_plan.Projection() : glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    glUniformMatrix4fv(glGetUniformLocation(m_particleProgram, "u_view"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(glGetUniformLocation(m_particleProgram, "u_projection"), 1, GL_FALSE,
                       glm::value_ptr(projection));
    glUniform1f(glGetUniformLocation(m_particleProgram, "u_flat"), world ? 0.0f : 1.0f);
    const GLint spriteLocation = glGetUniformLocation(m_particleProgram, "u_sprite");
    const GLint additiveLocation = glGetUniformLocation(m_particleProgram, "u_additive");
    for (const ParticleBatch& batch : batches) {
        if (batch.layer != layer) {
            continue;
        }
        glUniform1i(spriteLocation, static_cast<GLint>(batch.sprite));
        glUniform1f(additiveLocation, batch.blend == ParticleBlend::Additive ? 1.0f : 0.0f);
        const size_t base = static_cast<size_t>(batch.first) * sizeof(ParticleInstance);
        // The three vec4s are read at bytes 0, 16 and 32 of an instance and the single height
        // float after them. The pointers move to the batch's first instance, as in
        // BindMeshInstances.
        for (GLuint a = 0; a < 3; ++a) {
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                  Offset(base + a * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              Offset(base + offsetof(ParticleInstance, height)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
    }
    glDepthMask(GL_TRUE);
}

// An unknown id, for example of a texture destroyed while a list still names it, gives the white
// texture instead of an error.
unsigned GLRenderer::BoundTexture(TextureId id) const {
    const auto it = m_textures.find(id);
    return it != m_textures.end() ? it->second : m_whiteTexture;
}

// Draws either the batches of world canvases or those of the screen. The canvas call must come
// first in a frame, since it uploads the instances of both. The list has to be the one the plan
// was built from, because batches refer to its canvases by index.
void GLRenderer::DrawUI(const DrawList& list, int width, int height, bool worldCanvases) {
    const auto& batches = m_plan.UIBatches();
    if (batches.empty()) {
        return;
    }
    if (worldCanvases) {
        // One upload for the whole frame, shared by the canvas and screen passes.
        const auto& instances = m_plan.UIInstances();
        glBindBuffer(GL_ARRAY_BUFFER, m_uiBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(UIInstance)), instances.data(),
                     GL_STREAM_DRAW);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // UI elements of one canvas lie in one plane and draw in order, so they must not write depth.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_uiProgram);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiBuffer);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glActiveTexture(GL_TEXTURE0);
    const GLint matrixLocation = glGetUniformLocation(m_uiProgram, "u_matrix");
    const glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    // Not a canvas index, so the first canvas batch drawn loads its matrix; after that the uniform
    // is set only when the canvas changes.
    int boundCanvas = -2;
    for (const UIBatch& batch : batches) {
        if ((batch.canvas >= 0) != worldCanvases) {
            continue;
        }
        if (batch.canvas != boundCanvas) {
            // A canvas goes through its model matrix and then the camera. The screen uses pixels
            // from the bottom left, so x = 960 on a 1920-pixel target maps to 0.
            const glm::mat4 matrix =
                batch.canvas >= 0 ? m_plan.ViewProj() * list.canvases[static_cast<size_t>(batch.canvas)].model : screen;
            glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, glm::value_ptr(matrix));
            boundCanvas = batch.canvas;
        }
        // Unit 0 is active here, so changing the image leaves the font atlas on unit 1.
        glBindTexture(GL_TEXTURE_2D, batch.texture != 0 ? BoundTexture(batch.texture) : m_whiteTexture);
        BindUIInstances(batch.first);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
    }
    glDepthMask(GL_TRUE);
}

// Reads a rectangle of the last frame as tightly packed RGBA bytes, bottom row first, with x and y
// counted from the bottom left. The rectangle must lie inside the last rendered target. The output
// is emptied first, so old pixels do not survive a rejected call.
bool GLRenderer::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    rgba.clear();
    ENGINE_FAIL_COND_V(!m_hasFrame, false);
    ENGINE_FAIL_COND_V(
        x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > m_targetWidth || y + height > m_targetHeight, false);
    // A multisampled frame is still in its own buffer until this copy, and glReadPixels cannot
    // read from a multisampled framebuffer.
    Resolve();
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return glGetError() == GL_NO_ERROR;
}

// Uploads RGBA pixels with a full mipmap chain and returns an id for them, or 0 for bad arguments;
// DrawUI takes 0 as no texture. GL copies the pixels during the call, so the caller may free them
// afterwards. Changes the texture bound to the active unit.
TextureId GLRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    ENGINE_FAIL_COND_V(width <= 0 || height <= 0 || rgba == nullptr, 0);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Callers get a number of our own and not the GL name, so a stale id leads to the white
    // texture and not to some other GL object that reuses the name.
    const TextureId id = m_nextTexture++;
    m_textures[id] = texture;
    return id;
}

// Unknown ids are ignored, so destroying a texture twice does no harm. UI batches that still name
// the id are drawn with the white texture through BoundTexture.
void GLRenderer::DestroyTexture(TextureId id) {
    const auto it = m_textures.find(id);
    if (it == m_textures.end()) {
        return;
    }
    glDeleteTextures(1, &it->second);
    m_textures.erase(it);
}

}  // namespace engine
