#include "engine/render/GlRenderDevice.h"

#include <GL/glcorearb.h>
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The entry points, found through SDL once a context is current.
#define CR_GL_FUNCTIONS(X)                                          \
    X(PFNGLGETSTRINGPROC, GetString)                                \
    X(PFNGLGETERRORPROC, GetError)                                  \
    X(PFNGLENABLEPROC, Enable)                                      \
    X(PFNGLDISABLEPROC, Disable)                                    \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                \
    X(PFNGLVIEWPORTPROC, Viewport)                                  \
    X(PFNGLSCISSORPROC, Scissor)                                    \
    X(PFNGLCLEARCOLORPROC, ClearColor)                              \
    X(PFNGLCLEARPROC, Clear)                                        \
    X(PFNGLREADPIXELSPROC, ReadPixels)                              \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                            \
    X(PFNGLFINISHPROC, Finish)                                      \
    X(PFNGLCREATESHADERPROC, CreateShader)                          \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                          \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                        \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                            \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                  \
    X(PFNGLDELETESHADERPROC, DeleteShader)                          \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                        \
    X(PFNGLATTACHSHADERPROC, AttachShader)                          \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)              \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                            \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                          \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                        \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                              \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)              \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                  \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                              \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                        \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                              \
    X(PFNGLBUFFERDATAPROC, BufferData)                              \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                        \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                    \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)              \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                    \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)    \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)            \
    X(PFNGLDRAWELEMENTSBASEVERTEXPROC, DrawElementsBaseVertex)      \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                          \
    X(PFNGLGENTEXTURESPROC, GenTextures)                            \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                      \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                            \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                        \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                              \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                        \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                    \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)              \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                    \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)          \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)

struct GlFunctions {
#define CR_GL_DECLARE(type, name) type name = nullptr;
    CR_GL_FUNCTIONS(CR_GL_DECLARE)
#undef CR_GL_DECLARE
    // The name of the first missing one, or empty.
    std::string Load() {
#define CR_GL_LOAD(type, name)                                                          \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                   \
    if (!name) return "gl" #name;
        CR_GL_FUNCTIONS(CR_GL_LOAD)
#undef CR_GL_LOAD
        return {};
    }
};
GlFunctions gl;

// The context whose objects may still be deleted (0: none). A copy made on a
// context that is gone is dropped, never deleted through another one.
unsigned g_liveContext = 0;
unsigned g_nextSerial = 0;

struct GlTextureCopy : DeviceCopy {
    unsigned context = 0;
    GLuint texture = 0, framebuffer = 0;
    int width = 0, height = 0;
    std::uint64_t revision = ~std::uint64_t{0};
    FilterMode filter = FilterMode::Bilinear;
    // Every texel's alpha is 255 (a render target's never counts as such).
    bool opaque = false;
    ~GlTextureCopy() override {
        if (context != g_liveContext || context == 0) return;
        if (framebuffer) gl.DeleteFramebuffers(1, &framebuffer);
        if (texture) gl.DeleteTextures(1, &texture);
    }
};

struct KeptVertex {
    float x, y, z;
    Color32 color;
    float u, v;
};

struct GlMeshCopy : DeviceCopy {
    unsigned context = 0;
    // What the mesh looked like when last seen: a change starts the count again.
    std::uint64_t revision = 0, checksum = 0, checkedTarget = 0;
    const void* vertexData = nullptr;
    std::size_t vertexCount = 0, colorCount = 0, uvCount = 0;
    int unchanged = 0;
    bool uploaded = false, invalid = false;
    bool opaqueColors = false;  // every vertex colour's alpha is 255
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<std::size_t, std::size_t>> subMeshes;  // first index, count
    ~GlMeshCopy() override {
        if (context != g_liveContext || context == 0) return;
        if (vao) gl.DeleteVertexArrays(1, &vao);
        if (vbo) gl.DeleteBuffers(1, &vbo);
        if (ibo) gl.DeleteBuffers(1, &ibo);
    }
};

constexpr const char* kStreamVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uViewport;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = vec4(aPos.x / uViewport.x * 2.0 - 1.0, 1.0 - aPos.y / uViewport.y * 2.0, 0.0, 1.0);
    vColor = aColor;
    vUv = vec2(aUv.x, 1.0 - aUv.y);
}
)";

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform vec4 uTint;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vColor = aColor * uTint;
    vUv = aUv;
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uShaded;
uniform vec4 uBase, uRed, uGreen, uBlue;
out vec4 outColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uShaded != 0) {
        float sum = t.r + t.g + t.b;
        // Channels that add up to more than one share it.
        vec3 c = sum > 1.0 ? t.rgb / sum : t.rgb;
        vec4 shaded = uBase * (1.0 - min(sum, 1.0)) + uRed * c.r + uGreen * c.g + uBlue * c.b;
        t = vec4(shaded.rgb, t.a * shaded.a);
    }
    outColor = vColor * t;
}
)";

// Untextured draws get a program of their own: a software rasteriser runs
// a branch's texture fetch for every fragment even where it is not taken.
constexpr const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

GLuint Compile(GLenum type, const char* source, std::string& log) {
    GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        gl.GetShaderInfoLog(s, sizeof text, nullptr, text);
        log = text;
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vertex, const char* fragment, std::string& log) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertex, log);
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fragment, log) : 0;
    if (!f) {
        if (v) gl.DeleteShader(v);
        return 0;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, v);
    gl.AttachShader(p, f);
    gl.LinkProgram(p);
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        gl.GetProgramInfoLog(p, sizeof text, nullptr, text);
        log = text;
        gl.DeleteProgram(p);
        return 0;
    }
    return p;
}

float Clamp01(float f) { return Mathf::Clamp01(f); }

}  // namespace

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(SDL_Window* window, std::string* why) {
    auto fail = [why](const std::string& what) -> std::unique_ptr<GlRenderDevice> {
        if (why) *why = what;
        return nullptr;
    };
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return fail("the window has no OpenGL surface");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice());
    device->window_ = window;
    device->context_ = context;
    if (!device->Init(why)) return nullptr;
    return device;
}

bool GlRenderDevice::Init(std::string* why) {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        if (why) *why = std::string("cannot make the OpenGL context current: ") + SDL_GetError();
        return false;
    }
    if (const std::string missing = gl.Load(); !missing.empty()) {
        if (why) *why = "the OpenGL driver lacks " + missing;
        return false;
    }
    serial_ = ++g_nextSerial;
    g_liveContext = serial_;
    std::string log;
    streamProgram_ = Link(kStreamVertex, kFragment, log);
    meshProgram_ = streamProgram_ ? Link(kMeshVertex, kFragment, log) : 0;
    flatStreamProgram_ = meshProgram_ ? Link(kStreamVertex, kFlatFragment, log) : 0;
    flatMeshProgram_ = flatStreamProgram_ ? Link(kMeshVertex, kFlatFragment, log) : 0;
    if (!flatMeshProgram_) {
        if (why) *why = "the shaders do not build: " + log;
        return false;
    }
    streamViewport_ = gl.GetUniformLocation(streamProgram_, "uViewport");
    meshMvp_ = gl.GetUniformLocation(meshProgram_, "uMvp");
    meshTint_ = gl.GetUniformLocation(meshProgram_, "uTint");
    flatStreamViewport_ = gl.GetUniformLocation(flatStreamProgram_, "uViewport");
    flatMeshMvp_ = gl.GetUniformLocation(flatMeshProgram_, "uMvp");
    flatMeshTint_ = gl.GetUniformLocation(flatMeshProgram_, "uTint");
    for (GLuint p : {streamProgram_, meshProgram_}) {
        gl.UseProgram(p);
        gl.Uniform1i(gl.GetUniformLocation(p, "uTexture"), 0);
        gl.Uniform1i(gl.GetUniformLocation(p, "uShaded"), 0);
    }
    for (int i = 0; i < 2; ++i) {
        const GLuint p = i == 0 ? streamProgram_ : meshProgram_;
        ShadingUniforms& u = shadingUniforms_[i];
        u.shaded = gl.GetUniformLocation(p, "uShaded");
        u.base = gl.GetUniformLocation(p, "uBase");
        u.red = gl.GetUniformLocation(p, "uRed");
        u.green = gl.GetUniformLocation(p, "uGreen");
        u.blue = gl.GetUniformLocation(p, "uBlue");
        u.serial = 0;
    }

    gl.GenVertexArrays(1, &streamVao_);
    gl.GenBuffers(1, &streamVbo_);
    gl.GenBuffers(1, &streamIbo_);
    gl.BindVertexArray(streamVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    constexpr GLsizei stride = sizeof(DeviceVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DeviceVertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(DeviceVertex, color)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DeviceVertex, u)));
    gl.BindVertexArray(0);

    // SDL's blend mode: colour over, alpha added under. A draw whose every
    // fragment has alpha 1 turns it off: blending then copies the source,
    // and a copy spares the driver reading the target back.
    gl.Enable(GL_BLEND);
    blending_ = true;
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // No depth buffer, as on the SDL device: what lies beyond the camera's
    // depth range is drawn, not clipped.
    gl.Enable(GL_DEPTH_CLAMP);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SDL_GL_SetSwapInterval(1);
    EndTarget();
    return true;
}

GlRenderDevice::~GlRenderDevice() {
    if (serial_ && g_liveContext == serial_) {
        GLuint buffers[] = {streamVbo_, streamIbo_};
        gl.DeleteBuffers(2, buffers);
        gl.DeleteVertexArrays(1, &streamVao_);
        gl.DeleteProgram(streamProgram_);
        gl.DeleteProgram(meshProgram_);
        gl.DeleteProgram(flatStreamProgram_);
        gl.DeleteProgram(flatMeshProgram_);
        g_liveContext = 0;
    }
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

std::string GlRenderDevice::Describe() const {
    auto text = [](GLenum what) {
        const GLubyte* s = gl.GetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

void GlRenderDevice::WindowSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
}

void GlRenderDevice::ApplyTarget() {
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const int x = static_cast<int>(viewport_.x), w = static_cast<int>(viewport_.width);
    const int h = static_cast<int>(viewport_.height);
    // GL counts rows from the bottom.
    const int y = targetHeight_ - static_cast<int>(viewport_.y) - h;
    gl.Viewport(x, y, w, h);
    gl.Disable(GL_SCISSOR_TEST);
}

bool GlRenderDevice::BindTarget(RenderTexture* target, int& w, int& h) {
    if (!target) {
        framebuffer_ = 0;
        WindowSize(w, h);
        return true;
    }
    TextureName(target);
    auto* copy = static_cast<GlTextureCopy*>(target->deviceCopy.get());
    if (!copy || !copy->framebuffer) return false;
    framebuffer_ = copy->framebuffer;
    w = copy->width;
    h = copy->height;
    return true;
}

void GlRenderDevice::BeginTarget(RenderTexture* target, Rect viewport, std::optional<Color> clear) {
    int w = 0, h = 0;
    if (!BindTarget(target, w, h)) {
        Log::Error(fmt::format("Cannot draw into '{}': no framebuffer", target ? target->name : ""));
        BindTarget(nullptr, w, h);
    }
    targetWidth_ = w;
    targetHeight_ = h;
    viewport_ = viewport;
    ++targetSerial_;
    ApplyTarget();
    if (clear) {
        const int x = static_cast<int>(viewport.x), vw = static_cast<int>(viewport.width);
        const int vh = static_cast<int>(viewport.height);
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(x, h - static_cast<int>(viewport.y) - vh, vw, vh);
        // Eight-bit steps, as the SDL device fills.
        auto q = [](float f) { return static_cast<float>(static_cast<int>(Clamp01(f) * 255.0f + 0.5f)) / 255.0f; };
        gl.ClearColor(q(clear->r), q(clear->g), q(clear->b), q(clear->a));
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.Disable(GL_SCISSOR_TEST);
    }
}

void GlRenderDevice::EndTarget() {
    int w = 0, h = 0;
    BindTarget(nullptr, w, h);
    targetWidth_ = w;
    targetHeight_ = h;
    viewport_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    ApplyTarget();
}

void GlRenderDevice::SetClip(const Rect* clip) {
    if (!clip) {
        gl.Disable(GL_SCISSOR_TEST);
        return;
    }
    const int x = static_cast<int>(viewport_.x + clip->x), w = static_cast<int>(clip->width);
    const int h = static_cast<int>(clip->height);
    const int top = static_cast<int>(viewport_.y + clip->y);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(x, targetHeight_ - top - h, std::max(w, 0), std::max(h, 0));
}

void GlRenderDevice::ClearWindow(Color32 c) {
    EndTarget();
    gl.ClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

void GlRenderDevice::Present() {
    SDL_GL_SwapWindow(window_);
    presentedFrameCalls_ = callsSincePresent_;
    callsSincePresent_ = 0;
}

void GlRenderDevice::Finish() { gl.Finish(); }

unsigned GlRenderDevice::TextureName(Texture* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
    auto* copy = static_cast<GlTextureCopy*>(texture->deviceCopy.get());
    auto* picture = dynamic_cast<Texture2D*>(texture);
    if (copy && (copy->context != serial_ || copy->width != texture->width() || copy->height != texture->height())) {
        texture->deviceCopy.reset();
        copy = nullptr;
    }
    if (!copy) {
        // A picture whose pixels are gone has nothing to upload.
        if (picture && picture->UploadPixels().empty()) return 0;
        auto made = std::make_unique<GlTextureCopy>();
        made->context = serial_;
        made->width = texture->width();
        made->height = texture->height();
        gl.GenTextures(1, &made->texture);
        gl.BindTexture(GL_TEXTURE_2D, made->texture);
        // Clamped edges, as SDL's textures are.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (!picture) {
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, made->width, made->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          nullptr);
            gl.GenFramebuffers(1, &made->framebuffer);
            gl.BindFramebuffer(GL_FRAMEBUFFER, made->framebuffer);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->texture, 0);
            const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
            // A new target starts clear, as SDL's do.
            gl.Disable(GL_SCISSOR_TEST);
            gl.ClearColor(0, 0, 0, 0);
            gl.Clear(GL_COLOR_BUFFER_BIT);
            gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
            if (status != GL_FRAMEBUFFER_COMPLETE) {
                Log::Error(fmt::format("Cannot make a framebuffer for '{}' ({:#x})", texture->name, status));
                gl.DeleteFramebuffers(1, &made->framebuffer);
                made->framebuffer = 0;
            }
        }
        copy = made.get();
        texture->deviceCopy.reset(std::move(made));
    }
    gl.BindTexture(GL_TEXTURE_2D, copy->texture);
    if (picture && copy->revision != picture->revision() && !picture->UploadPixels().empty()) {
        // Rows bottom to top, as GL counts them: v = 0 at the top samples the last row.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, copy->width, copy->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      picture->UploadPixels().data());
        const auto& pixels = picture->UploadPixels();
        copy->opaque = std::all_of(pixels.begin(), pixels.end(), [](Color32 c) { return c.a == 255; });
        copy->revision = picture->revision();
        ++stats_.textureUploads;
        picture->Uploaded();
    }
    if (!picture && copy->revision == ~std::uint64_t{0}) {
        // SDL samples its render targets at the nearest pixel whatever the
        // filter mode says; so does this device, for the same pictures.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        copy->revision = 0;
    } else if (picture && copy->filter != texture->filterMode) {
        const GLint f = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        copy->filter = texture->filterMode;
    }
    return copy->texture;
}

void GlRenderDevice::DrawTriangles(Texture* texture, const std::vector<DeviceVertex>& v, const int* indices,
                                   std::size_t indexCount) {
    if (v.empty() || indexCount == 0) return;
    gl.ActiveTexture(GL_TEXTURE0);
    const GLuint name = TextureName(texture);
    SetBlending(!(TextureOpaque(texture, name) &&
                  std::all_of(v.begin(), v.end(), [](const DeviceVertex& d) { return d.color.a == 255; })));
    if (name) {
        gl.UseProgram(streamProgram_);
        gl.Uniform2f(streamViewport_, viewport_.width, viewport_.height);
        ApplyShading(0);
    } else {
        gl.UseProgram(flatStreamProgram_);
        gl.Uniform2f(flatStreamViewport_, viewport_.width, viewport_.height);
    }
    gl.BindVertexArray(streamVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);

    const std::size_t vertexBytes = v.size() * sizeof(DeviceVertex), indexBytes = indexCount * sizeof(int);
    // Appended to the frame's stream; a full buffer is orphaned (the driver
    // keeps the old storage for the draws still pending) and started again.
    if (vboUsed_ + vertexBytes > vboCapacity_ || iboUsed_ + indexBytes > iboCapacity_) {
        vboCapacity_ = std::max<std::size_t>({vboCapacity_, vertexBytes * 2, std::size_t{4} << 20});
        iboCapacity_ = std::max<std::size_t>({iboCapacity_, indexBytes * 2, std::size_t{2} << 20});
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity_), nullptr, GL_STREAM_DRAW);
        vboUsed_ = iboUsed_ = 0;
    }
    // The base vertex needs a whole number of vertices before it.
    vboUsed_ = (vboUsed_ + sizeof(DeviceVertex) - 1) / sizeof(DeviceVertex) * sizeof(DeviceVertex);
    gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vboUsed_), static_cast<GLsizeiptr>(vertexBytes), v.data());
    gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(iboUsed_), static_cast<GLsizeiptr>(indexBytes),
                     indices);
    gl.DrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(iboUsed_), static_cast<GLint>(vboUsed_ / sizeof(DeviceVertex)));
    vboUsed_ += vertexBytes;
    iboUsed_ += indexBytes;
    gl.BindVertexArray(0);
    ++stats_.streamDraws;
    ++frameDrawCalls_;
    ++callsSincePresent_;
}

bool GlRenderDevice::DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& mvp, Color tint, Texture* texture) {
    return DrawKept(mesh, subMesh, mvp, tint, texture, false);
}

bool GlRenderDevice::DrawBatch(const Mesh& combined, const Matrix4x4& viewProj, Color tint, Texture* texture) {
    return DrawKept(combined, 0, viewProj, tint, texture, true);
}

bool GlRenderDevice::DrawKept(const Mesh& mesh, int subMesh, const Matrix4x4& mvp, Color tint, Texture* texture,
                              bool trustRevision) {
    auto* copy = static_cast<GlMeshCopy*>(mesh.deviceCopy.get());
    if (copy && copy->context != serial_) {
        mesh.deviceCopy.reset();
        copy = nullptr;
    }
    if (!copy) {
        auto made = std::make_unique<GlMeshCopy>();
        made->context = serial_;
        copy = made.get();
        mesh.deviceCopy.reset(std::move(made));
    }
    const bool same = copy->revision == mesh.revision() && copy->vertexData == mesh.vertices.data() &&
                      copy->vertexCount == mesh.vertices.size() && copy->colorCount == mesh.colors.size() &&
                      copy->uvCount == mesh.uv.size() && copy->subMeshes.size() == static_cast<std::size_t>(mesh.subMeshCount());
    // Once per target drawn, the arrays' contents too.
    const bool check = !same || (copy->checkedTarget != targetSerial_ && !trustRevision);
    copy->checkedTarget = targetSerial_;
    const std::uint64_t checksum = check ? MeshContentChecksum(mesh) : copy->checksum;
    if (!same || checksum != copy->checksum) {
        copy->checksum = checksum;
        copy->revision = mesh.revision();
        copy->vertexData = mesh.vertices.data();
        copy->vertexCount = mesh.vertices.size();
        copy->colorCount = mesh.colors.size();
        copy->uvCount = mesh.uv.size();
        copy->subMeshes.assign(static_cast<std::size_t>(mesh.subMeshCount()), {0, 0});
        copy->unchanged = 0;
        copy->uploaded = copy->invalid = false;
    }
    if (copy->invalid) return false;
    if (!copy->uploaded) {
        // A mesh rebuilt every frame (a line, a sprite) stays on the stream.
        if (++copy->unchanged < kFramesBeforeKept) return false;
        if (!mesh.Validate().empty()) {
            copy->invalid = true;  // the caller reports it
            return false;
        }
        const std::size_t n = mesh.vertices.size();
        const bool hasColors = mesh.colors.size() == n, hasUv = mesh.uv.size() == n;
        copy->opaqueColors =
            !hasColors || std::all_of(mesh.colors.begin(), mesh.colors.end(), [](Color32 c) { return c.a == 255; });
        std::vector<KeptVertex> vertices(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 p = mesh.vertices[i];
            // Without texture coordinates the SDL path samples the texture's top
            // left: (0, 1) here.
            vertices[i] = {p.x, p.y, p.z, hasColors ? mesh.colors[i] : Color32{255, 255, 255, 255},
                           hasUv ? mesh.uv[i].x : 0.0f, hasUv ? mesh.uv[i].y : 1.0f};
        }
        std::vector<std::uint32_t> indices;
        indices.reserve(mesh.IndexCount());
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const std::vector<int>& t = mesh.GetTriangles(s);
            copy->subMeshes[static_cast<std::size_t>(s)] = {indices.size(), t.size()};
            indices.insert(indices.end(), t.begin(), t.end());
        }
        if (!copy->vao) {
            gl.GenVertexArrays(1, &copy->vao);
            gl.GenBuffers(1, &copy->vbo);
            gl.GenBuffers(1, &copy->ibo);
        }
        gl.BindVertexArray(copy->vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, copy->vbo);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(KeptVertex)), vertices.data(),
                      GL_STATIC_DRAW);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy->ibo);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                      indices.data(), GL_STATIC_DRAW);
        constexpr GLsizei stride = sizeof(KeptVertex);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(KeptVertex, x)));
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                               reinterpret_cast<void*>(offsetof(KeptVertex, color)));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(KeptVertex, u)));
        gl.BindVertexArray(0);
        copy->uploaded = true;
        ++stats_.meshUploads;
    }
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= copy->subMeshes.size()) return false;
    const auto [first, count] = copy->subMeshes[static_cast<std::size_t>(subMesh)];
    if (count == 0) return true;
    gl.ActiveTexture(GL_TEXTURE0);
    const GLuint name = TextureName(texture);
    SetBlending(!(copy->opaqueColors && tint.a >= 1.0f && TextureOpaque(texture, name)));
    gl.UseProgram(name ? meshProgram_ : flatMeshProgram_);
    gl.UniformMatrix4fv(name ? meshMvp_ : flatMeshMvp_, 1, GL_FALSE, mvp.m);
    gl.Uniform4f(name ? meshTint_ : flatMeshTint_, Clamp01(tint.r), Clamp01(tint.g), Clamp01(tint.b),
                 Clamp01(tint.a));
    if (name) ApplyShading(1);
    gl.BindVertexArray(copy->vao);
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
    gl.BindVertexArray(0);
    ++stats_.keptDraws;
    ++frameDrawCalls_;
    ++callsSincePresent_;
    return true;
}

bool GlRenderDevice::TextureOpaque(Texture* texture, unsigned name) const {
    // Channel shading mixes its colours' alphas into the texel's.
    if (shading_) return false;
    if (!name) return true;  // untextured: the vertex colour alone
    const auto* copy = static_cast<const GlTextureCopy*>(texture->deviceCopy.get());
    return copy && copy->opaque && !copy->framebuffer;
}

void GlRenderDevice::SetBlending(bool on) {
    if (on) {
        ++stats_.blendedDraws;
    } else {
        ++stats_.opaqueDraws;
    }
    if (on == blending_) return;
    blending_ = on;
    if (on)
        gl.Enable(GL_BLEND);
    else
        gl.Disable(GL_BLEND);
}

void GlRenderDevice::SetChannelShading(const ChannelShading* shading) {
    if (shading)
        shading_ = *shading;
    else
        shading_.reset();
    ++shadingSerial_;
}

void GlRenderDevice::ApplyShading(int program) {
    ShadingUniforms& u = shadingUniforms_[program];
    if (u.serial == shadingSerial_) return;  // the program holds these values already
    u.serial = shadingSerial_;
    gl.Uniform1i(u.shaded, shading_ ? 1 : 0);
    if (!shading_) return;
    auto set = [](int at, Color c) { gl.Uniform4f(at, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)); };
    set(u.base, shading_->base);
    set(u.red, shading_->red);
    set(u.green, shading_->green);
    set(u.blue, shading_->blue);
}

bool GlRenderDevice::ReadPixels(RenderTexture* source, Texture2D& into) {
    int w = 0, h = 0;
    const GLuint previous = framebuffer_;
    if (!BindTarget(source, w, h)) {
        framebuffer_ = previous;
        return false;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // GL's rows run bottom to top, as the texture's do.
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    framebuffer_ = previous;
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (const GLenum e = gl.GetError(); e != GL_NO_ERROR) {
        Log::Error(fmt::format("Reading pixels failed (GL error {:#x})", e));
        return false;
    }
    into.Resize(w, h);
    into.SetPixels32(pixels);
    into.Apply();
    return true;
}

}  // namespace engine
