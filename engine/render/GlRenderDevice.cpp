/*
 * Draws triangles through an OpenGL 3.3 core context, by two routes. Loose triangles gather in a
 * pending batch that grows while texture, blending, shading and effects stay the same, and
 * FlushStream turns it into one draw call; meshes that hold still are uploaded once and drawn from
 * buffers of their own. A change of target, clip, shading, effects or program flushes the batch
 * first, or waiting draws would take on the new state. Textures and meshes carry their GL objects
 * in deviceCopy, tagged with the serial of the context that made them; small pictures share atlas
 * pages.
 */
#include "engine/render/GlRenderDevice.h"

#include <GL/glcorearb.h>
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/DriverCalls.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReplacementShaders.h"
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
    X(PFNGLUNIFORM1FVPROC, Uniform1fv)                              \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                  \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                              \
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
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                        \
    X(PFNGLCOPYTEXSUBIMAGE2DPROC, CopyTexSubImage2D)                \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                        \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                    \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)              \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                    \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)          \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)      \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// The entry points that do work on the calling thread (draws, copies,
// clears, compiles): each is called through a timing scope, so what the
// driver spends on this thread is told apart from the game's own work. The
// others only record state; reading the thread's clock around them would
// cost more than they do, so they count as the game's own.
constexpr bool Timed(std::string_view name) {
    // Names are compared whole and without the "gl" prefix, at compile time, so the choice costs
    // nothing per call. An entry point added to the table above that does heavy work has to be
    // listed here as well, or its time counts as the game's own.
    for (std::string_view heavy : {"Clear", "ReadPixels", "Finish", "CompileShader", "LinkProgram", "DrawArrays",
                                   "DrawElements", "DrawElementsBaseVertex", "BufferData", "BufferSubData",
                                   "TexImage2D", "TexSubImage2D", "CopyTexSubImage2D", "BlitFramebuffer"})
        if (name == heavy) return true;
    return false;
}

// Declared without a body: the one below matches plain function pointers, and any other type in
// the table fails to compile instead of being wrapped wrongly.
template <typename F, bool timed>
struct GlEntry;
template <typename R, typename... A, bool timed>
struct GlEntry<R (*)(A...), timed> {
    // Null until GlFunctions::Load has filled it, and the call operator does not test it, so
    // nothing may be called through gl before Load has reported success.
    R (*fn)(A...) = nullptr;
    R operator()(A... a) const {
        if constexpr (timed) {
            DriverCalls::Scope inDriver;
            return fn(a...);
        } else {
            return fn(a...);
        }
    }
};

// The table is expanded twice, once to declare a member for each entry and once to look it up, so
// a new entry point needs a single new line in CR_GL_FUNCTIONS.
struct GlFunctions {
#define CR_GL_DECLARE(type, name) GlEntry<type, Timed(#name)> name;
    CR_GL_FUNCTIONS(CR_GL_DECLARE)
#undef CR_GL_DECLARE
    // The name of the first missing one, or empty.
    std::string Load() {
// The lookup returns from Load at the first name that is not found, leaving later pointers as they
// were. A context has to be current by then, which is why Init makes it so first.
#define CR_GL_LOAD(type, name)                                                          \
    name.fn = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                \
    if (!name.fn) return "gl" #name;
        CR_GL_FUNCTIONS(CR_GL_LOAD)
#undef CR_GL_LOAD
        return {};
    }
};
GlFunctions gl;

// The context whose objects may still be deleted (0: none). A copy made on a
// context that is gone is dropped, never deleted through another one.
unsigned g_liveContext = 0;
// Raised before use, so the first device gets serial 1 and 0 stays free to mean no context.
unsigned g_nextSerial = 0;

}  // namespace

// Pictures up to this side share atlas pages of kAtlasSide (one set of pages
// per filter mode); larger ones and render targets keep a texture of their own.
constexpr int kAtlasSide = 4096, kAtlasMaxPicture = 1024, kAtlasPadding = 1;

// One shared texture and the packer that hands out its space. The struct does not free its
// texture: the device's destructor deletes the textures of the pages while the context still
// exists.
struct GlAtlasPage {
    GLuint texture = 0;
    FilterMode filter = FilterMode::Bilinear;
    ShelfPacker packer{kAtlasSide, kAtlasSide, kAtlasPadding};
};
// Pages are held by pointer because each GlTextureCopy keeps the bare address of its page; growing
// the vector must not move them.
struct GlRenderDevice::AtlasPages {
    std::vector<std::unique_ptr<GlAtlasPage>> pages;
};

// What this device keeps for one texture, owned by the texture through deviceCopy. A picture can
// sit in a page, have a texture of its own, or both at once; in the last case the two are brought
// up to date separately, which is why there are two revisions and two filters.
struct GlTextureCopy : DeviceCopy {
    unsigned context = 0;
    // Its own texture (always for a render target or a large picture; for an
    // atlas picture only once a draw samples beyond its edges).
    GLuint texture = 0, framebuffer = 0;
    int width = 0, height = 0;
    // The all-ones start value stands for "nothing uploaded yet", so a picture with any ordinary
    // revision is seen as changed on first use.
    std::uint64_t revision = ~std::uint64_t{0}, ownRevision = ~std::uint64_t{0};
    FilterMode filter = FilterMode::Bilinear, ownFilter = FilterMode::Bilinear;
    // Every texel's alpha is 255 (a render target's never counts as such).
    bool opaque = false;
    GlAtlasPage* page = nullptr;  // the atlas page holding it, if any
    AtlasRegion region;
    ~GlTextureCopy() override {
        // The texture may outlive the device, so the page pointer and the GL names are used only
        // while the context that made them is the live one. After the device is gone its pages are
        // gone too, and page would point at freed memory.
        if (context != g_liveContext || context == 0) return;
        if (page) page->packer.Release(region);
        if (framebuffer) gl.DeleteFramebuffers(1, &framebuffer);
        if (texture) gl.DeleteTextures(1, &texture);
    }
};

namespace {

// Vertex layout of the kept buffers: position in the mesh's own space, colour as four bytes, then
// texture coordinates. The attribute pointers set in DrawKept take their offsets from this struct,
// so fields can move here without another change, but their types must fit the counts and types
// given there.
struct KeptVertex {
    float x, y, z;
    Color32 color;
    float u, v;
};

// What the device knows of one mesh: a fingerprint to notice changes, a count of draws without
// change, and the buffers once the mesh has earned them. The buffers survive a change of the mesh
// and are refilled, not made again.
struct GlMeshCopy : DeviceCopy {
    unsigned context = 0;
    // What the mesh looked like when last seen: a change starts the count again.
    std::uint64_t revision = 0, checksum = 0, checkedTarget = 0;
    // Compared as an address and not read through: a reallocated vertex array shows up as a change
    // even where the sizes match.
    const void* vertexData = nullptr;
    std::size_t vertexCount = 0, colorCount = 0, uvCount = 0;
    int unchanged = 0;
    // invalid remembers a failed validation, so a broken mesh is turned away at once on later
    // draws until its fingerprint changes.
    bool uploaded = false, invalid = false;
    bool opaqueColors = false;  // every vertex colour's alpha is 255
    bool uvInside = true;       // every texture coordinate within 0..1
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<std::size_t, std::size_t>> subMeshes;  // first index, count
    ~GlMeshCopy() override {
        if (context != g_liveContext || context == 0) return;
        if (vao) gl.DeleteVertexArrays(1, &vao);
        if (vbo) gl.DeleteBuffers(1, &vbo);
        if (ibo) gl.DeleteBuffers(1, &ibo);
    }
};

// Takes positions in pixels from the viewport's top left, y down. In a viewport of 800 by 600 the
// point (0, 0) lands at (-1, 1) and (800, 600) at (1, -1). The texture's v is turned over in the
// same way, because stream vertices count it from the top while rows are uploaded bottom first.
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

// Mesh coordinates already count v from the bottom, so v is not turned over as in the stream's
// shader. With uUvRect at (0, 0, 1, 1) they pass unchanged; a rectangle of (0.5, 0.25, 0.1, 0.1)
// sends the picture's middle to (0.55, 0.3).
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform vec4 uTint;
uniform vec4 uUvRect;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = uMvp * vec4(aPos, 1.0);
    vColor = aColor * uTint;
    // Where the picture sits in its texture (all of it, or its atlas place).
    vUv = uUvRect.xy + aUv * uUvRect.zw;
}
)";

// Channel shading of a texel, shared by the plain and the effect programs.
#define CR_CHANNEL_SHADING                                                             \
    "uniform int uShaded;\n"                                                           \
    "uniform vec4 uBase, uRed, uGreen, uBlue;\n"                                       \
    "vec4 Shade(vec4 t) {\n"                                                           \
    "    if (uShaded == 0) return t;\n"                                                \
    "    float sum = t.r + t.g + t.b;\n"                                               \
    /* Channels that add up to more than one share it. */                              \
    "    vec3 c = sum > 1.0 ? t.rgb / sum : t.rgb;\n"                                  \
    "    vec4 shaded = uBase * (1.0 - min(sum, 1.0)) + uRed * c.r + uGreen * c.g + uBlue * c.b;\n" \
    "    return vec4(shaded.rgb, t.a * shaded.a);\n"                                   \
    "}\n"

// With shading on, a texel's red, green and blue act as weights for four colours. Red 0.6 and
// green 0.6 add up to 1.2, so each is scaled to 0.5 and the base colour drops out; red 0.25 alone
// leaves the base three quarters. With shading off the texel passes through.
constexpr const char* kFragment = "#version 330 core\n"
                                  "in vec4 vColor;\n"
                                  "in vec2 vUv;\n"
                                  "uniform sampler2D uTexture;\n" CR_CHANNEL_SHADING
                                  "out vec4 outColor;\n"
                                  "void main() {\n"
                                  "    outColor = vColor * Shade(texture(uTexture, vUv));\n"
                                  "}\n";

// Draws whose material moves their edges: the reveal's circle, a tile's
// blend with its neighbours, a road's stretch. A fragment finds its place on
// the draw's flat mesh from its window position (exact for a flat mesh under
// any camera), so the stream's vertices need nothing more than they carry.
constexpr const char* kEffectFragment =
    "#version 330 core\n"
    "in vec4 vColor;\n"
    "in vec2 vUv;\n"
    "uniform sampler2D uTexture;\n"
    "uniform int uTextured;\n" CR_CHANNEL_SHADING
    "uniform vec4 uViewportGl;\n"
    "uniform mat3 uNdcToPlane;\n"
    "uniform vec3 uPlaneOrigin, uPlaneAcross, uPlaneAlong;\n"
    "uniform int uReveal, uTile, uTraffic;\n"
    "uniform vec4 uRevealAt;\n"
    "uniform float uTileValues[9];\n"
    "uniform vec4 uTrafficRange;\n"
    "out vec4 outColor;\n"
    "void main() {\n"
    "    vec2 ndc = (gl_FragCoord.xy - uViewportGl.xy) / uViewportGl.zw * 2.0 - 1.0;\n"
    "    vec3 h = uNdcToPlane * vec3(ndc, 1.0);\n"
    "    vec2 ab = h.xy / h.z;\n"
    "    if (uReveal != 0) {\n"
    "        vec3 world = uPlaneOrigin + ab.x * uPlaneAcross + ab.y * uPlaneAlong;\n"
    "        if (distance(world, uRevealAt.xyz) > uRevealAt.w) discard;\n"
    "    }\n"
    "    vec4 t = uTextured != 0 ? Shade(texture(uTexture, vUv)) : vec4(1.0);\n"
    "    vec4 c = vColor * t;\n"
    "    if (uTile != 0) {\n"
    // Values: centre, N, E, W, S, NE, NW, SE, SW. From the tile's middle
    // towards an edge the value goes half way to that neighbour's, towards a
    // corner to the mean of the four around it.
    "        vec2 f = clamp(ab, 0.0, 1.0) - 0.5;\n"
    "        float side = f.x >= 0.0 ? uTileValues[2] : uTileValues[3];\n"
    "        float ahead = f.y >= 0.0 ? uTileValues[1] : uTileValues[4];\n"
    "        float corner = f.y >= 0.0 ? (f.x >= 0.0 ? uTileValues[5] : uTileValues[6])\n"
    "                                  : (f.x >= 0.0 ? uTileValues[7] : uTileValues[8]);\n"
    "        vec2 w = abs(f);\n"
    "        float v = (1.0 - w.x) * (1.0 - w.y) * uTileValues[0] + w.x * (1.0 - w.y) * side +\n"
    "                  (1.0 - w.x) * w.y * ahead + w.x * w.y * corner;\n"
    "        c.a = t.a * clamp(v, 0.0, 1.0);\n"
    "    }\n"
    "    if (uTraffic != 0) {\n"
    "        float v = vUv.y;\n"
    "        if (v < uTrafficRange.x || v > uTrafficRange.y) discard;\n"
    "        float up = uTrafficRange.z > 0.0 ? clamp((v - uTrafficRange.x) / uTrafficRange.z, 0.0, 1.0) : 1.0;\n"
    "        float down = uTrafficRange.w > 0.0 ? clamp((uTrafficRange.y - v) / uTrafficRange.w, 0.0, 1.0) : 1.0;\n"
    "        c.a *= min(up, down);\n"
    "    }\n"
    "    outColor = c;\n"
    "}\n";

// The blur: a triangle over the whole viewport, a separable pass of nine
// binomial taps, and the band's mix of the sharp and the blurred picture.
constexpr const char* kQuadVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The weights of all nine taps add up to the divisor: 70 + 2 * (56 + 28 + 8 + 1) = 256, so an even
// colour keeps its brightness. uStep points along one axis per pass, and the farthest tap lies
// four steps away.
constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uStep;
out vec4 outColor;
void main() {
    const float w[5] = float[](70.0, 56.0, 28.0, 8.0, 1.0);
    vec4 sum = texture(uTexture, vUv) * w[0];
    for (int k = 1; k < 5; ++k)
        sum += (texture(uTexture, vUv + uStep * float(k)) + texture(uTexture, vUv - uStep * float(k))) * w[k];
    outColor = sum / 256.0;
}
)";

// The weight runs across the width only: 0 shows the sharp picture, 1 the blurred one. With a
// start of 0.25 and a border of 0.05 it rises from 0 at 0.20 through one half at 0.25 to 1 at
// 0.30. A border of 0 makes a hard step, as smoothstep is undefined for equal edges.
constexpr const char* kBandFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform sampler2D uBlurred;
uniform vec3 uBand;
out vec4 outColor;
float Rise(float edge, float border, float x) {
    return border > 0.0 ? smoothstep(edge - border, edge + border, x) : step(edge, x);
}
void main() {
    // A side at the screen's edge does not fade.
    float w = 1.0;
    if (uBand.x > 0.0) w *= Rise(uBand.x, uBand.z, vUv.x);
    if (uBand.y < 1.0) w *= 1.0 - Rise(uBand.y, uBand.z, vUv.x);
    outColor = mix(texture(uTexture, vUv), texture(uBlurred, vUv), w);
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

// Returns 0 on failure with the driver's message in log, cut to what fits the buffer; the failed
// shader is deleted here, so the caller has nothing to release.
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

// Builds both stages and joins them, or returns 0 with nothing left behind. The fragment stage is
// not tried after a failed vertex stage, so log keeps the message of the first failure.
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
    // The linked program needs the shader objects no longer. While attached they are merely marked
    // for deletion and go together with the program, so this holds for the failure path below too.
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

GlRenderDevice::GlRenderDevice() = default;

// Picks the program pair that later draws use in place of the built-in ones, or returns to those
// for a null name. False means the name is unknown or its shader does not build; replacement_ is
// then null and drawing goes on with the built-in programs.
bool GlRenderDevice::UseReplacementShader(const std::string* name) {
    // Draws waiting on the stream keep the program they were handed with.
    FlushStream();
    replacement_ = nullptr;
    if (!name) return true;
    const ReplacementShader* shader = ReplacementShaders::Find(*name);
    if (!shader) return false;
    ReplacementPrograms& programs = replacementPrograms_[*name];
    // Programs are built on first use and again when the shader's revision moves on. The new
    // revision is stored before the build, so a shader that fails is logged once and then refused
    // quietly until it changes.
    if (programs.revision != shader->revision) {
        for (GLuint p : {programs.stream, programs.mesh})
            if (p) gl.DeleteProgram(p);
        programs = {};
        programs.revision = shader->revision;
        std::string log;
        programs.stream = Link(kStreamVertex, shader->fragment.c_str(), log);
        programs.mesh = programs.stream ? Link(kMeshVertex, shader->fragment.c_str(), log) : 0;
        // Testing the mesh program covers both, since it is linked only after the stream program
        // succeeded. Half a pair is thrown away, so later code can rely on having both programs or
        // neither.
        if (!programs.mesh) {
            if (programs.stream) gl.DeleteProgram(programs.stream);
            programs.stream = 0;
            Log::Error(fmt::format("The replacement shader {} does not build: {}", *name, log));
        } else {
            programs.viewport = gl.GetUniformLocation(programs.stream, "uViewport");
            programs.streamTextured = gl.GetUniformLocation(programs.stream, "uTextured");
            programs.mvp = gl.GetUniformLocation(programs.mesh, "uMvp");
            programs.tint = gl.GetUniformLocation(programs.mesh, "uTint");
            programs.uvRect = gl.GetUniformLocation(programs.mesh, "uUvRect");
            programs.meshTextured = gl.GetUniformLocation(programs.mesh, "uTextured");
            // Sampler settings belong to each program and last as long as it does, so choosing
            // texture unit 0 once after the build is enough.
            for (GLuint p : {programs.stream, programs.mesh}) {
                gl.UseProgram(p);
                gl.Uniform1i(gl.GetUniformLocation(p, "uTexture"), 0);
            }
        }
    }
    if (!programs.mesh) return false;
    replacement_ = &programs;
    return true;
}

// The waiting batch is drawn first so that it counts in this reading and not in the next. The
// count starts again from zero, so a second reader in the same frame would see only what came
// after the first.
std::size_t GlRenderDevice::TakeFrameDrawCalls() {
    FlushStream();
    const std::size_t n = frameDrawCalls_;
    frameDrawCalls_ = 0;
    return n;
}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(SDL_Window* window, std::string* why) {
    auto fail = [why](const std::string& what) -> std::unique_ptr<GlRenderDevice> {
        if (why) *why = what;
        return nullptr;
    };
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return fail("the window has no OpenGL surface");
    // The attributes take effect when the next context is created, so they have to be set before
    // SDL_GL_CreateContext. Without the core profile and version a driver may hand out an older
    // context on which the shaders do not compile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice());
    // Window and context are handed to the device before Init runs, so a failing Init needs no
    // clean-up here: destroying the device deletes the context. The window stays with the caller
    // in either case.
    device->window_ = window;
    device->context_ = context;
    if (!device->Init(why)) return nullptr;
    return device;
}

// Prepares a fresh context: entry points, programs, uniform locations, the stream's buffers and
// the fixed state. False leaves the reason in why; what was already made is released by the
// destructor.
bool GlRenderDevice::Init(std::string* why) {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        if (why) *why = std::string("cannot make the OpenGL context current: ") + SDL_GetError();
        return false;
    }
    if (const std::string missing = gl.Load(); !missing.empty()) {
        if (why) *why = "the OpenGL driver lacks " + missing;
        return false;
    }
    // The serial is taken only after the entry points have loaded. If Load fails it stays 0 and
    // the destructor skips its GL calls, which could go through null pointers; if the shaders
    // fail, it is set and the programs built so far are deleted.
    serial_ = ++g_nextSerial;
    g_liveContext = serial_;
    atlas_ = std::make_unique<AtlasPages>();
    std::string log;
    // Each link runs only if the one before succeeded, so log holds the first failure and the last
    // program alone tells whether the whole chain was built. A new program has to join the chain
    // the same way to be covered by that one test.
    streamProgram_ = Link(kStreamVertex, kFragment, log);
    meshProgram_ = streamProgram_ ? Link(kMeshVertex, kFragment, log) : 0;
    flatStreamProgram_ = meshProgram_ ? Link(kStreamVertex, kFlatFragment, log) : 0;
    flatMeshProgram_ = flatStreamProgram_ ? Link(kMeshVertex, kFlatFragment, log) : 0;
    effectStreamProgram_ = flatMeshProgram_ ? Link(kStreamVertex, kEffectFragment, log) : 0;
    effectMeshProgram_ = effectStreamProgram_ ? Link(kMeshVertex, kEffectFragment, log) : 0;
    blurProgram_ = effectMeshProgram_ ? Link(kQuadVertex, kBlurFragment, log) : 0;
    bandProgram_ = blurProgram_ ? Link(kQuadVertex, kBandFragment, log) : 0;
    if (!bandProgram_) {
        if (why) *why = "the shaders do not build: " + log;
        return false;
    }
    streamViewport_ = gl.GetUniformLocation(streamProgram_, "uViewport");
    meshMvp_ = gl.GetUniformLocation(meshProgram_, "uMvp");
    meshTint_ = gl.GetUniformLocation(meshProgram_, "uTint");
    meshUvRect_ = gl.GetUniformLocation(meshProgram_, "uUvRect");
    flatStreamViewport_ = gl.GetUniformLocation(flatStreamProgram_, "uViewport");
    flatMeshMvp_ = gl.GetUniformLocation(flatMeshProgram_, "uMvp");
    flatMeshTint_ = gl.GetUniformLocation(flatMeshProgram_, "uTint");
    effectStreamViewport_ = gl.GetUniformLocation(effectStreamProgram_, "uViewport");
    effectMeshMvp_ = gl.GetUniformLocation(effectMeshProgram_, "uMvp");
    effectMeshTint_ = gl.GetUniformLocation(effectMeshProgram_, "uTint");
    effectMeshUvRect_ = gl.GetUniformLocation(effectMeshProgram_, "uUvRect");
    blurStep_ = gl.GetUniformLocation(blurProgram_, "uStep");
    bandBand_ = gl.GetUniformLocation(bandProgram_, "uBand");
    // The flat programs sample nothing and are left out. A program that lacks one of these
    // uniforms, as the blur has no uShaded, gives location -1, which GL ignores without an error.
    for (GLuint p : {streamProgram_, meshProgram_, effectStreamProgram_, effectMeshProgram_, blurProgram_, bandProgram_}) {
        gl.UseProgram(p);
        gl.Uniform1i(gl.GetUniformLocation(p, "uTexture"), 0);
        gl.Uniform1i(gl.GetUniformLocation(p, "uShaded"), 0);
    }
    gl.UseProgram(bandProgram_);
    // The band program reads two pictures at once: the sharp one from unit 0 and the blurred one
    // from unit 1, where BlurViewport binds them.
    gl.Uniform1i(gl.GetUniformLocation(bandProgram_, "uBlurred"), 1);
    // Index 0 is the stream's effect program and 1 the mesh's; ApplyEffects is called with the
    // same numbers.
    for (int i = 0; i < 2; ++i) {
        const GLuint p = i == 0 ? effectStreamProgram_ : effectMeshProgram_;
        EffectUniforms& u = effectUniforms_[i];
        u.textured = gl.GetUniformLocation(p, "uTextured");
        u.viewportGl = gl.GetUniformLocation(p, "uViewportGl");
        u.ndcToPlane = gl.GetUniformLocation(p, "uNdcToPlane");
        u.origin = gl.GetUniformLocation(p, "uPlaneOrigin");
        u.across = gl.GetUniformLocation(p, "uPlaneAcross");
        u.along = gl.GetUniformLocation(p, "uPlaneAlong");
        u.reveal = gl.GetUniformLocation(p, "uReveal");
        u.revealAt = gl.GetUniformLocation(p, "uRevealAt");
        u.tile = gl.GetUniformLocation(p, "uTile");
        u.tileValues = gl.GetUniformLocation(p, "uTileValues");
        u.traffic = gl.GetUniformLocation(p, "uTraffic");
        u.trafficRange = gl.GetUniformLocation(p, "uTrafficRange");
    }
    // The order here fixes the numbers handed to ApplyShading: 0 stream, 1 mesh, 2 effect stream,
    // 3 effect mesh. Changing it means changing those calls as well.
    for (int i = 0; i < 4; ++i) {
        const GLuint p = i == 0 ? streamProgram_ : i == 1 ? meshProgram_ : i == 2 ? effectStreamProgram_ : effectMeshProgram_;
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
    // The vertex array records the attribute layout and the index buffer bound below, so a flush
    // needs only to bind it again. The array buffer binding is not part of that record, which is
    // why FlushStream binds streamVbo_ itself before uploading.
    gl.BindVertexArray(streamVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    constexpr GLsizei stride = sizeof(DeviceVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DeviceVertex, x)));
    gl.EnableVertexAttribArray(1);
    // Colours are stored as bytes and normalised: 255 reaches the shader as 1.0, and 0 as 0.0.
    gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(DeviceVertex, color)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DeviceVertex, u)));
    // Unbound at once, since binding another index buffer while this array is bound would replace
    // the stream's own in its record.
    gl.BindVertexArray(0);

    // SDL's blend mode: colour over, alpha added under. A draw whose every
    // fragment has alpha 1 turns it off: blending then copies the source,
    // and a copy spares the driver reading the target back.
    gl.Enable(GL_BLEND);
    // A mirror of the GL state that SetBlending compares against; it has to agree with the Enable
    // above from the start, or the first switch would be skipped.
    blending_ = true;
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // No depth buffer, as on the SDL device: what lies beyond the camera's
    // depth range is drawn, not clipped.
    gl.Enable(GL_DEPTH_CLAMP);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SDL_GL_SetSwapInterval(1);
    // Sets the window as target with its full size and viewport, so the device can draw before any
    // BeginTarget.
    EndTarget();
    return true;
}

// GL objects are deleted only if this device's context is the live one, and before the context
// itself goes. Names that are still 0, after an Init that stopped early or when no blur was ever
// drawn, are ignored by the delete calls.
GlRenderDevice::~GlRenderDevice() {
    if (serial_ && g_liveContext == serial_) {
        GLuint buffers[] = {streamVbo_, streamIbo_};
        gl.DeleteBuffers(2, buffers);
        gl.DeleteVertexArrays(1, &streamVao_);
        gl.DeleteProgram(streamProgram_);
        gl.DeleteProgram(meshProgram_);
        gl.DeleteProgram(flatStreamProgram_);
        gl.DeleteProgram(flatMeshProgram_);
        for (GLuint p : {effectStreamProgram_, effectMeshProgram_, blurProgram_, bandProgram_}) gl.DeleteProgram(p);
        for (const auto& [name, programs] : replacementPrograms_)
            for (GLuint p : {programs.stream, programs.mesh})
                if (p) gl.DeleteProgram(p);
        gl.DeleteFramebuffers(3, blurFramebuffers_);
        gl.DeleteTextures(3, blurTextures_);
        if (atlas_)
            for (const auto& page : atlas_->pages) gl.DeleteTextures(1, &page->texture);
        if (copyFramebuffer_) gl.DeleteFramebuffers(1, &copyFramebuffer_);
        // From here on the copies held by textures and meshes that outlive the device drop their
        // GL names without a call, as their context no longer matches.
        g_liveContext = 0;
    }
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

std::string GlRenderDevice::Describe() const {
    // GetString may give null, which must not reach std::string.
    auto text = [](GLenum what) {
        const GLubyte* s = gl.GetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

// The drawable size in pixels, which on a high-density screen is larger than the window's size.
// The floor of one keeps divisions by the size and pixel buffers valid for a window without area.
void GlRenderDevice::WindowSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
}

// Puts the recorded framebuffer and viewport into GL. In a target 720 rows high, a viewport at y =
// 100 and 200 high starts at GL row 720 - 100 - 200 = 420. The clip is dropped in GL and in clip_
// together, so a clip has to be set again after each change of target.
void GlRenderDevice::ApplyTarget() {
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const int x = static_cast<int>(viewport_.x), w = static_cast<int>(viewport_.width);
    const int h = static_cast<int>(viewport_.height);
    // GL counts rows from the bottom.
    const int y = targetHeight_ - static_cast<int>(viewport_.y) - h;
    gl.Viewport(x, y, w, h);
    gl.Disable(GL_SCISSOR_TEST);
    clip_.reset();
}

// Looks up the framebuffer and its size and records it in framebuffer_; binding it in GL is left
// to the caller. A null target means the window. On failure framebuffer_, w and h are not touched.
bool GlRenderDevice::BindTarget(RenderTexture* target, int& w, int& h) {
    if (!target) {
        framebuffer_ = 0;
        WindowSize(w, h);
        return true;
    }
    // Called for its effect: a render target used for the first time gets its texture and
    // framebuffer here, and one whose size changed gets new ones.
    TextureName(target);
    auto* copy = static_cast<GlTextureCopy*>(target->deviceCopy.get());
    if (!copy || !copy->framebuffer) return false;
    framebuffer_ = copy->framebuffer;
    w = copy->width;
    h = copy->height;
    return true;
}

// Starts drawing into a render target, or the window for null, within viewport, whose y counts
// from the top. What was waiting belongs to the previous target and is drawn there first, before
// any of the fields change.
void GlRenderDevice::BeginTarget(RenderTexture* target, Rect viewport, std::optional<Color> clear) {
    FlushStream();
    int w = 0, h = 0;
    if (!BindTarget(target, w, h)) {
        Log::Error(fmt::format("Cannot draw into '{}': no framebuffer", target ? target->name : ""));
        // The frame goes on into the window, so later draws and the matching EndTarget find a
        // valid target.
        BindTarget(nullptr, w, h);
    }
    targetWidth_ = w;
    targetHeight_ = h;
    viewport_ = viewport;
    // A new serial makes DrawKept look at each mesh's contents again the first time it is drawn
    // into this target.
    ++targetSerial_;
    ApplyTarget();
    if (clear) {
        const int x = static_cast<int>(viewport.x), vw = static_cast<int>(viewport.width);
        const int vh = static_cast<int>(viewport.height);
        // GL's clear covers the whole framebuffer whatever the viewport, so a scissor confines it.
        // It is turned off again afterwards because ApplyTarget has just recorded that no clip is
        // set.
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(x, h - static_cast<int>(viewport.y) - vh, vw, vh);
        // Eight-bit steps, as the SDL device fills.
        auto q = [](float f) { return static_cast<float>(static_cast<int>(Clamp01(f) * 255.0f + 0.5f)) / 255.0f; };
        gl.ClearColor(q(clear->r), q(clear->g), q(clear->b), q(clear->a));
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.Disable(GL_SCISSOR_TEST);
    }
}

// Back to the whole window, unclipped, after drawing what still waits for the old target. It is
// harmless to call without a BeginTarget, as Init and ClearWindow do.
void GlRenderDevice::EndTarget() {
    FlushStream();
    int w = 0, h = 0;
    BindTarget(nullptr, w, h);
    targetWidth_ = w;
    targetHeight_ = h;
    viewport_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    ApplyTarget();
}

// The clip is measured from the viewport's top left, not the target's; null lifts it. Waiting
// triangles were made under the old clip and are drawn before it changes.
void GlRenderDevice::SetClip(const Rect* clip) {
    // The same clip again leaves the waiting draws to merge.
    if (clip ? clip_ && clip_->x == clip->x && clip_->y == clip->y && clip_->width == clip->width &&
                   clip_->height == clip->height
             : !clip_)
        return;
    FlushStream();
    clip_ = clip ? std::optional<Rect>(*clip) : std::nullopt;
    if (!clip) {
        gl.Disable(GL_SCISSOR_TEST);
        return;
    }
    // With a target 720 high, a viewport at y = 10 and a clip at y = 20 that is 100 high, top is
    // 30 and the scissor starts at GL row 720 - 30 - 100 = 590. Negative sizes become 0 below,
    // since GL refuses them and would keep the old scissor.
    const int x = static_cast<int>(viewport_.x + clip->x), w = static_cast<int>(clip->width);
    const int h = static_cast<int>(clip->height);
    const int top = static_cast<int>(viewport_.y + clip->y);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(x, targetHeight_ - top - h, std::max(w, 0), std::max(h, 0));
}

// Going through EndTarget first makes the window the target and lifts the clip, so the clear
// reaches every pixel.
void GlRenderDevice::ClearWindow(Color32 c) {
    FlushStream();
    EndTarget();
    gl.ClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

// Triangles still waiting belong to this frame and must be drawn before the swap. The swap goes
// through SDL and not through a timed entry point, hence the scope of its own.
void GlRenderDevice::Present() {
    FlushStream();
    {
        DriverCalls::Scope inDriver;
        SDL_GL_SwapWindow(window_);
    }
    // The finished frame's count is kept apart from the running one, so it can be read at any time
    // during the next frame.
    presentedFrameCalls_ = callsSincePresent_;
    callsSincePresent_ = 0;
}

void GlRenderDevice::Finish() {
    FlushStream();
    gl.Finish();
}

namespace {

// Works on the texture currently bound. Neither filter uses mipmaps: the textures made here have a
// single level, and GL's default minifying filter would treat them as incomplete.
void SetFilter(FilterMode mode) {
    const GLint f = mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

// Leaves the new texture bound, which callers build on. Null pixels reserve the storage with
// undefined content, for atlas pages, render targets and copies that are filled later; that case
// is not counted as an upload.
GLuint MakeTexture(int width, int height, const void* pixels, FilterMode filter) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    // Clamped edges, as SDL's textures are.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SetFilter(filter);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (pixels) DriverCalls::CountUpload(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4);
    return name;
}

// The picture with its border of edge texels, written into its page.
void UploadToPage(const GlAtlasPage& page, const AtlasRegion& r, const std::vector<Color32>& pixels,
                  std::vector<Color32>& scratch) {
    const int p = kAtlasPadding, w = r.width + 2 * p, h = r.height + 2 * p;
    scratch.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the edge texels into the border. For a picture 4 texels wide with a
        // border of 1, columns 0 to 5 of the output read source columns 0, 0, 1, 2, 3, 3. A
        // bilinear sample at the picture's edge then mixes in its own colour and not the
        // neighbour's.
        const int sy = std::clamp(y - p, 0, r.height - 1);
        const Color32* row = &pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(r.width)];
        Color32* out = &scratch[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        for (int x = 0; x < w; ++x) out[x] = row[std::clamp(x - p, 0, r.width - 1)];
    }
    gl.BindTexture(GL_TEXTURE_2D, page.texture);
    // The region names the picture without its border, so the upload starts one border width
    // before it, and the packer has to leave that room around each region.
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, r.x - p, r.y - p, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
    DriverCalls::CountUpload(scratch.size() * sizeof(Color32));
}

}  // namespace

// Tries the pages of the wanted filter in the order they were made and starts a new page when none
// has room. On success copy points at its page and region, but the pixels are not there yet; on
// failure copy is unchanged.
bool GlRenderDevice::PlaceInAtlas(GlTextureCopy& copy, FilterMode filter) {
    for (auto& page : atlas_->pages) {
        // The filter is a property of the whole page texture, so pictures with different filters
        // cannot share one.
        if (page->filter != filter) continue;
        if (auto r = page->packer.Insert(copy.width, copy.height)) {
            copy.page = page.get();
            copy.region = *r;
            return true;
        }
    }
    auto page = std::make_unique<GlAtlasPage>();
    page->filter = filter;
    page->texture = MakeTexture(kAtlasSide, kAtlasSide, nullptr, filter);
    // The page joins the list only once the picture fits. If even an empty page is too small, its
    // texture is deleted here, as nothing else would know of it.
    auto r = page->packer.Insert(copy.width, copy.height);
    if (!r) {
        gl.DeleteTextures(1, &page->texture);
        return false;
    }
    copy.page = page.get();
    copy.region = *r;
    atlas_->pages.push_back(std::move(page));
    return true;
}

// Brings a texture's GL side up to date and leaves it bound, returning its name. The steps depend
// on their order: drop a copy that no longer fits, make one, move it if the filter changed, upload
// new pixels, then choose between page and own texture. A non-null region on return means the name
// is a shared page and coordinates must be mapped into that region. 0 means there is nothing to
// sample, and the draw goes untextured.
unsigned GlRenderDevice::TextureName(Texture* texture, bool atlasAllowed, const AtlasRegion** region) {
    if (region) *region = nullptr;
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
    auto* copy = static_cast<GlTextureCopy*>(texture->deviceCopy.get());
    auto* picture = dynamic_cast<Texture2D*>(texture);
    // A copy from another context or of another size cannot be reused; its destructor frees the
    // page space or the GL objects if they are still valid.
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
        made->filter = texture->filterMode;
        // Both sides have to fit the limit: 1024 by 1024 may go into a page, while 1025 by 10 gets
        // a texture of its own.
        const bool small = made->width <= kAtlasMaxPicture && made->height <= kAtlasMaxPicture;
        if (!picture || !small || !PlaceInAtlas(*made, texture->filterMode)) {
            made->texture = MakeTexture(made->width, made->height, nullptr,
                                        picture ? texture->filterMode : FilterMode::Bilinear);
            made->ownFilter = texture->filterMode;
        }
        if (!picture) {
            FlushStream();  // the clear below lifts the clip for a moment
            gl.GenFramebuffers(1, &made->framebuffer);
            gl.BindFramebuffer(GL_FRAMEBUFFER, made->framebuffer);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made->texture, 0);
            const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
            // A new target starts clear, as SDL's do.
            gl.Disable(GL_SCISSOR_TEST);
            gl.ClearColor(0, 0, 0, 0);
            gl.Clear(GL_COLOR_BUFFER_BIT);
            if (clip_) gl.Enable(GL_SCISSOR_TEST);
            gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
            if (status != GL_FRAMEBUFFER_COMPLETE) {
                Log::Error(fmt::format("Cannot make a framebuffer for '{}' ({:#x})", texture->name, status));
                gl.DeleteFramebuffers(1, &made->framebuffer);
                made->framebuffer = 0;
            }
            // SDL samples its render targets at the nearest pixel whatever the
            // filter mode says; so does this device, for the same pictures.
            SetFilter(FilterMode::Point);
            made->revision = 0;
        }
        copy = made.get();
        texture->deviceCopy.reset(std::move(made));
    }
    if (picture && copy->page && copy->filter != texture->filterMode) {
        // Moved to a page of the new filter; with its pixels gone it keeps
        // a texture of its own, copied out of the page.
        if (!picture->UploadPixels().empty()) {
            // Waiting draws carry coordinates into the old region. They have to be drawn before
            // the space is released, because the packer may give it to another picture straight
            // away.
            FlushStream();
            copy->page->packer.Release(copy->region);
            copy->page = nullptr;
            if (PlaceInAtlas(*copy, texture->filterMode)) copy->revision = ~std::uint64_t{0};
        } else {
            OwnCopy(*copy, *picture);
            copy->page->packer.Release(copy->region);
            copy->page = nullptr;
        }
        copy->filter = texture->filterMode;
        // Reached when no page took the picture and it had no texture of its own. Resetting the
        // revisions makes the block below upload the pixels into the new, still empty texture.
        if (!copy->page && !copy->texture) {
            copy->texture = MakeTexture(copy->width, copy->height, nullptr, texture->filterMode);
            copy->ownFilter = texture->filterMode;
            copy->revision = copy->ownRevision = ~std::uint64_t{0};
        }
    }
    // A picture uploads again when its revision differs from the one last sent. If its pixels have
    // been given up there is nothing to send, and the copy keeps showing what it had.
    if (picture && copy->revision != picture->revision() && !picture->UploadPixels().empty()) {
        const auto& pixels = picture->UploadPixels();
        // Rows bottom to top, as GL counts them: v = 0 at the top samples the last row.
        if (copy->page) {
            // Draws waiting on the stream sample the page as it was.
            if (pendingKey_.texture == copy->page->texture) FlushStream();
            UploadToPage(*copy->page, copy->region, pixels, uploadScratch_);
        }
        if (copy->texture) {
            gl.BindTexture(GL_TEXTURE_2D, copy->texture);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, copy->width, copy->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          pixels.data());
            DriverCalls::CountUpload(pixels.size() * sizeof(Color32));
            copy->ownRevision = picture->revision();
        }
        // Worked out at upload, while the pixels are at hand, so that each draw can ask whether
        // blending is needed without looking at them again.
        copy->opaque = std::all_of(pixels.begin(), pixels.end(), [](Color32 c) { return c.a == 255; });
        copy->revision = picture->revision();
        ++stats_.textureUploads;
        picture->Uploaded();
    }
    // A page may be sampled only when the caller has made sure that the coordinates stay within
    // the picture; anything beyond 0 to 1 would land on a neighbour.
    if (copy->page && atlasAllowed) {
        if (region) *region = &copy->region;
        gl.BindTexture(GL_TEXTURE_2D, copy->page->texture);
        return copy->page->texture;
    }
    // The picture is in a page but this draw may sample past its edges, so it also gets a texture
    // of its own, where clamping works. The page copy stays for other draws.
    if (copy->page && picture) OwnCopy(*copy, *picture);
    gl.BindTexture(GL_TEXTURE_2D, copy->texture);
    if (picture && copy->ownFilter != texture->filterMode) {
        SetFilter(texture->filterMode);
        copy->ownFilter = texture->filterMode;
    }
    return copy->texture;
}

// Gives a picture that lives in a page a separate texture with the same content, from its pixels
// if they are still held, else copied on the graphics side. In the second case copy.page must be
// set, as the page is then the one place the picture exists.
void GlRenderDevice::OwnCopy(GlTextureCopy& copy, Texture2D& picture) {
    // The separate texture is already as new as the page, so repeated draws beyond the edges cost
    // nothing more.
    if (copy.texture && copy.ownRevision == copy.revision) return;
    const auto& pixels = picture.UploadPixels();
    if (!pixels.empty()) {
        if (!copy.texture) {
            copy.texture = MakeTexture(copy.width, copy.height, pixels.data(), picture.filterMode);
        } else {
            gl.BindTexture(GL_TEXTURE_2D, copy.texture);
            gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, copy.width, copy.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          pixels.data());
            DriverCalls::CountUpload(pixels.size() * sizeof(Color32));
        }
    } else {
        // The pixels went after upload: read them out of the page.
        if (!copy.texture) copy.texture = MakeTexture(copy.width, copy.height, nullptr, picture.filterMode);
        if (!copyFramebuffer_) gl.GenFramebuffers(1, &copyFramebuffer_);
        gl.BindFramebuffer(GL_FRAMEBUFFER, copyFramebuffer_);
        // The page is attached to a helper framebuffer that is kept for later copies, because
        // CopyTexSubImage2D reads from a framebuffer. The region leaves out the border, so exactly
        // the picture's own texels are taken. The current target is bound again afterwards.
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.page->texture, 0);
        gl.BindTexture(GL_TEXTURE_2D, copy.texture);
        gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, copy.region.x, copy.region.y, copy.width, copy.height);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    copy.ownFilter = picture.filterMode;
    copy.ownRevision = copy.revision;
}

// Adds triangles to the pending batch; nothing reaches GL until a flush. Indices count from 0
// within v. An empty list returns before the texture is touched, so it neither uploads nor splits
// a batch.
void GlRenderDevice::DrawTriangles(Texture* texture, const std::vector<DeviceVertex>& v, const int* indices,
                                   std::size_t indexCount) {
    if (v.empty() || indexCount == 0) return;
    bool opaqueVertices = true, inside = true;
    // One pass over the vertices answers both questions that decide the draw's state: whether each
    // colour is opaque, and whether each coordinate stays inside the picture.
    for (const DeviceVertex& d : v) {
        opaqueVertices = opaqueVertices && d.color.a == 255;
        inside = inside && d.u >= 0 && d.u <= 1 && d.v >= 0 && d.v <= 1;
    }
    // Beyond its edges a picture samples its own clamped texture, never an
    // atlas neighbour.
    const AtlasRegion* region = nullptr;
    // An effect reads the draw's own texture coordinates: no atlas page.
    const GLuint name = TextureName(texture, inside && !effects_, &region);
    // Blending may be skipped only if no fragment can be transparent. Effects can lower the alpha
    // of a fragment, so they rule that out whatever the texture and the vertices say.
    const bool blend = effects_ || !(TextureOpaque(texture, name) && opaqueVertices);
    CountBlending(blend);
    // Two draws share a batch when their keys are equal. Serials stand in for the shading and
    // effect values, so comparing them is cheap; an untextured draw without effects gets 0 for
    // shading, which its program does not read.
    StreamKey key{name, blend, name || effects_ ? shadingSerial_ : 0, effects_ ? effectsSerial_ : 0};
    if (!pendingIndices_.empty()) {
        // An opaque draw may join blended ones: blending at alpha one copies.
        // A blended one never joins opaque ones, which would then all blend.
        if (pendingKey_.blend && !blend) key.blend = true;
        if (!(key == pendingKey_)) FlushStream();
    }
    pendingKey_ = key;
    // Taken after the possible flush above, which empties the batch. With 8 vertices already
    // waiting, the new draw's index 0 becomes 8.
    const int base = static_cast<int>(pendingVertices_.size());
    if (region) {
        // The stream's v runs down from the top; the page's rows, as the
        // picture's, up from the bottom.
        for (const DeviceVertex& d : v) {
            // v is turned over to look up the page and back again for the stream. A vertex at the
            // picture's top, v = 0, asks Remap for 1, the region's upper end, and the shader's own
            // turn restores that value.
            const Vector2 at = region->Remap({d.u, 1.0f - d.v});
            pendingVertices_.push_back({d.x, d.y, d.color, at.x, 1.0f - at.y});
        }
    } else {
        pendingVertices_.insert(pendingVertices_.end(), v.begin(), v.end());
    }
    // The indices are shifted into the batch's numbering, so many draws can go out with one base
    // vertex.
    for (std::size_t i = 0; i < indexCount; ++i) pendingIndices_.push_back(indices[i] + base);
    ++stats_.streamDraws;
}

// Sends the waiting triangles to GL as one draw call under the state they were added with. Every
// setter that changes such state calls this before it changes anything. It does nothing when no
// indices wait, so calling it once too often is cheap.
void GlRenderDevice::FlushStream() {
    if (pendingIndices_.empty()) return;
    const std::vector<DeviceVertex>& v = pendingVertices_;
    const std::size_t indexCount = pendingIndices_.size();
    SetBlending(pendingKey_.blend);
    // The texture is bound again here by name, since TextureName may have bound others while these
    // draws were waiting.
    gl.ActiveTexture(GL_TEXTURE0);
    // A replacement shader comes first, then effects, then plain textured, then flat. DrawKept
    // follows the same order, so a mesh looks the same by either route.
    if (replacement_) {
        if (pendingKey_.texture) gl.BindTexture(GL_TEXTURE_2D, pendingKey_.texture);
        gl.UseProgram(replacement_->stream);
        gl.Uniform2f(replacement_->viewport, viewport_.width, viewport_.height);
        gl.Uniform1i(replacement_->streamTextured, pendingKey_.texture != 0 ? 1 : 0);
    } else if (pendingKey_.effects) {
        if (pendingKey_.texture) gl.BindTexture(GL_TEXTURE_2D, pendingKey_.texture);
        gl.UseProgram(effectStreamProgram_);
        gl.Uniform2f(effectStreamViewport_, viewport_.width, viewport_.height);
        ApplyShading(2);
        ApplyEffects(0, pendingKey_.texture != 0);
    } else if (pendingKey_.texture) {
        gl.BindTexture(GL_TEXTURE_2D, pendingKey_.texture);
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
        // The new size is the largest of the old one, twice this batch and a floor of 4 MiB for
        // vertices or 2 MiB for indices, so it does not shrink and leaves room for more batches.
        // Both buffers start again together even if only one was full.
        vboCapacity_ = std::max<std::size_t>({vboCapacity_, vertexBytes * 2, std::size_t{4} << 20});
        iboCapacity_ = std::max<std::size_t>({iboCapacity_, indexBytes * 2, std::size_t{2} << 20});
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboCapacity_), nullptr, GL_STREAM_DRAW);
        vboUsed_ = iboUsed_ = 0;
    }
    // The base vertex needs a whole number of vertices before it.
    vboUsed_ = (vboUsed_ + sizeof(DeviceVertex) - 1) / sizeof(DeviceVertex) * sizeof(DeviceVertex);
    DriverCalls::CountUpload(vertexBytes + indexBytes);
    {
        // The upload and its draw: one reading of the clock for the three.
        DriverCalls::Scope inDriver;
        gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vboUsed_), static_cast<GLsizeiptr>(vertexBytes),
                         v.data());
        gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(iboUsed_),
                         static_cast<GLsizeiptr>(indexBytes), pendingIndices_.data());
        // The batch's indices count from 0, and the base vertex moves them to where its vertices
        // were stored: with 300 vertices already in the buffer, index 0 reads vertex 300. The
        // index offset is given in bytes, passed as a pointer as GL expects.
        gl.DrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                                  reinterpret_cast<void*>(iboUsed_),
                                  static_cast<GLint>(vboUsed_ / sizeof(DeviceVertex)));
    }
    // Moving past the data just written keeps later uploads off bytes that the graphics side may
    // still be reading.
    vboUsed_ += vertexBytes;
    iboUsed_ += indexBytes;
    gl.BindVertexArray(0);
    // clear() keeps the capacity, so later batches fill the same memory without allocating.
    pendingVertices_.clear();
    pendingIndices_.clear();
    ++frameDrawCalls_;
    ++callsSincePresent_;
    DriverCalls::CountDraw();
}

// Draws one part of a mesh with its contents checked. False means nothing was drawn and the caller
// has to take another route; the two flags passed on are for batches.
bool GlRenderDevice::DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& mvp, Color tint, Texture* texture) {
    return DrawKept(mesh, subMesh, mvp, tint, texture, false, false);
}

// A combined mesh is drawn as part 0 of a single mesh, with viewProj in the place of a full
// matrix, so its vertices must already be in world space. Its revision is trusted, which saves
// reading all its vertices for every target.
bool GlRenderDevice::DrawBatch(const Mesh& combined, const Matrix4x4& viewProj, Color tint, Texture* texture,
                               bool inAtlasPage) {
    return DrawKept(combined, 0, viewProj, tint, texture, true, inAtlasPage);
}

// Two textures with equal keys can be drawn in one batch. Pictures on the same page give the
// page's address; anything else gives the texture's own. The conditions match those under which
// TextureName keeps a copy in its page, so a copy about to be moved or replaced does not count as
// being there.
const void* GlRenderDevice::BatchTextureKey(const Texture* texture) const {
    const auto* copy = texture ? static_cast<const GlTextureCopy*>(texture->deviceCopy.get()) : nullptr;
    if (copy && copy->context == serial_ && copy->page && copy->width == texture->width() &&
        copy->height == texture->height() && copy->filter == texture->filterMode)
        return copy->page;
    return texture;
}

std::optional<AtlasRegion> GlRenderDevice::AtlasRegionOf(const Texture* texture) const {
    // A key equal to the texture itself means that it is in no page, or that its copy is out of
    // date. Past this test deviceCopy is known to be set, so it can be read without another check.
    if (!texture || BatchTextureKey(texture) == texture) return std::nullopt;
    return static_cast<const GlTextureCopy*>(texture->deviceCopy.get())->region;
}

// Draws a mesh from buffers on the graphics side once it has stayed the same for long enough. The
// steps are: find or make the copy, compare the mesh with what was last seen, upload if due, then
// draw. True means the part is dealt with, even if it was empty; false means nothing was drawn.
bool GlRenderDevice::DrawKept(const Mesh& mesh, int subMesh, const Matrix4x4& mvp, Color tint, Texture* texture,
                              bool trustRevision, bool inAtlasPage) {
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
    // The cheap comparison: revision, address and sizes. An edit in place that raises no revision
    // passes it, which is what the checksum is for.
    const bool same = copy->revision == mesh.revision() && copy->vertexData == mesh.vertices.data() &&
                      copy->vertexCount == mesh.vertices.size() && copy->colorCount == mesh.colors.size() &&
                      copy->uvCount == mesh.uv.size() && copy->subMeshes.size() == static_cast<std::size_t>(mesh.subMeshCount());
    // Once per target drawn, the arrays' contents too.
    const bool check = !same || (copy->checkedTarget != targetSerial_ && !trustRevision);
    // Noted even when nothing was checked, so a mesh drawn several times into one target is summed
    // once. An edit in place between two such draws is noticed at the next target.
    copy->checkedTarget = targetSerial_;
    const std::uint64_t checksum = check ? MeshContentChecksum(mesh) : copy->checksum;
    // Any difference starts the count of unchanged draws again and marks the buffers as stale. The
    // mesh is then refused until it has settled, unless it is a batch, which is uploaded again at
    // once.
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
        // A batch is built only once its members stood still: kept at once.
        if (++copy->unchanged < kFramesBeforeKept && !trustRevision) return false;
        // Checked before the upload because the indices go to the driver as they are; one beyond
        // the vertices would make it read outside the buffer.
        if (!mesh.Validate().empty()) {
            copy->invalid = true;  // the caller reports it
            return false;
        }
        const std::size_t n = mesh.vertices.size();
        // Colours and coordinates are used only if there is one for each vertex; otherwise all of
        // them are replaced by white and by the fixed coordinate below.
        const bool hasColors = mesh.colors.size() == n, hasUv = mesh.uv.size() == n;
        // Both answers are kept with the buffers, so later draws choose blending and atlas use
        // without going through the vertices.
        copy->opaqueColors =
            !hasColors || std::all_of(mesh.colors.begin(), mesh.colors.end(), [](Color32 c) { return c.a == 255; });
        copy->uvInside = !hasUv || std::all_of(mesh.uv.begin(), mesh.uv.end(), [](Vector2 t) {
            return t.x >= 0 && t.x <= 1 && t.y >= 0 && t.y <= 1;
        });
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
            // The parts lie one after another in a single index buffer, and each remembers where
            // it starts. Parts of 6 and 9 indices are stored as {0, 6} and {6, 9}.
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
        DriverCalls::CountUpload(vertices.size() * sizeof(KeptVertex) + indices.size() * sizeof(std::uint32_t));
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
    // Tested after the upload, when subMeshes is filled in; a number out of range draws nothing
    // and reports false.
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= copy->subMeshes.size()) return false;
    const auto [first, count] = copy->subMeshes[static_cast<std::size_t>(subMesh)];
    // An empty part counts as drawn, so the caller does not try it again by another route.
    if (count == 0) return true;
    // The stream is emptied before the texture is looked up. Triangles added earlier have to
    // appear beneath this mesh, and a flush after the lookup would bind another texture over the
    // one this draw needs.
    FlushStream();
    gl.ActiveTexture(GL_TEXTURE0);
    const AtlasRegion* region = nullptr;
    // A mesh may use a page if its own coordinates stay inside the picture, or if they were
    // already moved into the page. Effects read the coordinates as they are and so need the
    // picture in a texture of its own.
    const GLuint name = TextureName(texture, (copy->uvInside || inAtlasPage) && !effects_, &region);
    // A batch of atlas neighbours comes with its coordinates in the page.
    if (inAtlasPage && !region) return false;
    // The tint multiplies the vertex colours, so its alpha has to be a full 1 as well. A tint of
    // 0.99 blends even if the mesh and its texture are opaque.
    const bool blend = effects_ || !(copy->opaqueColors && tint.a >= 1.0f && TextureOpaque(texture, name));
    CountBlending(blend);
    SetBlending(blend);
    if (replacement_) {
        gl.UseProgram(replacement_->mesh);
        gl.UniformMatrix4fv(replacement_->mvp, 1, GL_FALSE, mvp.m);
        gl.Uniform4f(replacement_->tint, Clamp01(tint.r), Clamp01(tint.g), Clamp01(tint.b), Clamp01(tint.a));
        // Coordinates that are already in the page pass through the whole-texture rectangle (0, 0,
        // 1, 1); mapping them into the region a second time would shrink them into a corner of it.
        const Vector4 r = region && !inAtlasPage ? region->OffsetScale() : Vector4{0, 0, 1, 1};
        gl.Uniform4f(replacement_->uvRect, r.x, r.y, r.z, r.w);
        gl.Uniform1i(replacement_->meshTextured, name != 0 ? 1 : 0);
    } else if (effects_) {
        gl.UseProgram(effectMeshProgram_);
        gl.UniformMatrix4fv(effectMeshMvp_, 1, GL_FALSE, mvp.m);
        gl.Uniform4f(effectMeshTint_, Clamp01(tint.r), Clamp01(tint.g), Clamp01(tint.b), Clamp01(tint.a));
        // With effects on no page is allowed, so the texture is the picture's own and the whole of
        // it is addressed.
        gl.Uniform4f(effectMeshUvRect_, 0, 0, 1, 1);
        ApplyShading(3);
        ApplyEffects(1, name != 0);
    } else {
        gl.UseProgram(name ? meshProgram_ : flatMeshProgram_);
        gl.UniformMatrix4fv(name ? meshMvp_ : flatMeshMvp_, 1, GL_FALSE, mvp.m);
        gl.Uniform4f(name ? meshTint_ : flatMeshTint_, Clamp01(tint.r), Clamp01(tint.g), Clamp01(tint.b),
                     Clamp01(tint.a));
        if (name) {
            ApplyShading(1);
            const Vector4 r = region && !inAtlasPage ? region->OffsetScale() : Vector4{0, 0, 1, 1};
            gl.Uniform4f(meshUvRect_, r.x, r.y, r.z, r.w);
        }
    }
    gl.BindVertexArray(copy->vao);
    // The offset is in bytes: a part that starts at index 6 begins 24 bytes into the buffer.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
    gl.BindVertexArray(0);
    ++stats_.keptDraws;
    ++frameDrawCalls_;
    ++callsSincePresent_;
    DriverCalls::CountDraw();
    return true;
}

// Tells whether every texel a draw can reach has full alpha. It relies on TextureName having run
// for this texture just before: a name other than 0 means that the copy exists.
bool GlRenderDevice::TextureOpaque(Texture* texture, unsigned name) const {
    // Channel shading mixes its colours' alphas into the texel's.
    if (shading_) return false;
    if (!name) return true;  // untextured: the vertex colour alone
    const auto* copy = static_cast<const GlTextureCopy*>(texture->deviceCopy.get());
    // What has been drawn into a render target is not tracked, so it counts as transparent.
    return copy && copy->opaque && !copy->framebuffer;
}

// Counts what each draw needs by itself. An opaque draw that joins a blended batch still counts as
// opaque, so these figures need not match the calls sent to GL.
void GlRenderDevice::CountBlending(bool on) {
    if (on) {
        ++stats_.blendedDraws;
    } else {
        ++stats_.opaqueDraws;
    }
}

void GlRenderDevice::SetBlending(bool on) {
    // Skips the GL call when nothing changes. That works only as long as all switching of GL_BLEND
    // after Init goes through here.
    if (on == blending_) return;
    blending_ = on;
    if (on)
        gl.Enable(GL_BLEND);
    else
        gl.Disable(GL_BLEND);
}

// Copies the same rectangle from a render target into the current one, without scaling or
// blending. False means that the source has no framebuffer or its size differs.
bool GlRenderDevice::CopyFromTarget(RenderTexture& from, Rect viewport) {
    FlushStream();
    TextureName(&from);
    const auto* copy = static_cast<const GlTextureCopy*>(from.deviceCopy.get());
    // Sizes have to match because one set of coordinates serves both sides, and y is turned over
    // with the height of the current target.
    if (!copy || !copy->framebuffer || copy->width != targetWidth_ || copy->height != targetHeight_) return false;
    const int x = static_cast<int>(viewport.x), w = static_cast<int>(viewport.width);
    const int h = static_cast<int>(viewport.height);
    const int y = targetHeight_ - static_cast<int>(viewport.y) - h;  // GL counts rows from the bottom
    // A blit obeys the scissor test, so a clip that is set would cut the copy; the rectangle
    // itself stays in GL and applies again once the test is back on.
    if (clip_) gl.Disable(GL_SCISSOR_TEST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, copy->framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl.BlitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (clip_) gl.Enable(GL_SCISSOR_TEST);
    ++frameDrawCalls_;
    ++callsSincePresent_;
    DriverCalls::CountDraw();
    return true;
}

// Sets the four colours that a texel's channels weigh, or null for plain texels. The batch is
// drawn first, since it reads shading_ at flush time. The serial rises even for equal values, so
// each program takes them over at its next use.
void GlRenderDevice::SetChannelShading(const ChannelShading* shading) {
    FlushStream();
    if (shading)
        shading_ = *shading;
    else
        shading_.reset();
    ++shadingSerial_;
}

// The program with this number has to be in use already, because uniform calls act on the current
// program. Each program remembers the serial it was last given, so unchanged shading costs one
// comparison.
void GlRenderDevice::ApplyShading(int program) {
    ShadingUniforms& u = shadingUniforms_[program];
    if (u.serial == shadingSerial_) return;  // the program holds these values already
    u.serial = shadingSerial_;
    gl.Uniform1i(u.shaded, shading_ ? 1 : 0);
    // With shading off the shader returns before it reads the colours, so the old ones can stay
    // where they are.
    if (!shading_) return;
    auto set = [](int at, Color c) { gl.Uniform4f(at, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)); };
    set(u.base, shading_->base);
    set(u.red, shading_->red);
    set(u.green, shading_->green);
    set(u.blue, shading_->blue);
}

// Sets what moves a draw's edges and the plane on which its fragments are placed. Null, or effects
// with none switched on, turn them off. The flush has to come first: waiting draws with effects
// need effects_ and plane_ as they were.
void GlRenderDevice::SetEffects(const ShaderEffects* effects, const EffectPlane* plane) {
    // Off and staying off: returning early lets ordinary draws go on gathering in one batch.
    if (!effects && !effects_) return;
    FlushStream();
    if (effects && effects->any()) {
        effects_ = *effects;
        plane_ = plane ? *plane : EffectPlane{};
    } else {
        effects_.reset();
    }
    ++effectsSerial_;
}

// Needs the matching effect program in use, 0 for the stream or 1 for meshes. The values come from
// effects_ as it is now, which fits a waiting batch because SetEffects flushes before changing it.
void GlRenderDevice::ApplyEffects(int program, bool textured) {
    EffectUniforms& u = effectUniforms_[program];
    // These two are sent each time: the texture and the viewport can change while the effects stay
    // the same, and the serial below does not cover them.
    gl.Uniform1i(u.textured, textured ? 1 : 0);
    // The viewport in GL's rows, from the bottom.
    gl.Uniform4f(u.viewportGl, viewport_.x, static_cast<float>(targetHeight_) - viewport_.y - viewport_.height,
                 viewport_.width, viewport_.height);
    if (u.serial == effectsSerial_ || !effects_) return;
    u.serial = effectsSerial_;
    const ShaderEffects& e = *effects_;
    gl.UniformMatrix3fv(u.ndcToPlane, 1, GL_FALSE, plane_.ndcToPlane);
    gl.Uniform3f(u.origin, plane_.origin.x, plane_.origin.y, plane_.origin.z);
    gl.Uniform3f(u.across, plane_.across.x, plane_.across.y, plane_.across.z);
    gl.Uniform3f(u.along, plane_.along.x, plane_.along.y, plane_.along.z);
    gl.Uniform1i(u.reveal, e.reveal ? 1 : 0);
    // x, y and z are the circle's centre in the world and w its radius; fragments farther away are
    // discarded.
    if (e.reveal) gl.Uniform4f(u.revealAt, e.reveal->x, e.reveal->y, e.reveal->z, e.reveal->w);
    gl.Uniform1i(u.tile, e.tile ? 1 : 0);
    // Nine values in the order centre, N, E, W, S, NE, NW, SE, SW. At the middle of the east edge
    // the weights are one half each for centre and east, so 1 and 0 give 0.5 there.
    if (e.tile) gl.Uniform1fv(u.tileValues, 9, e.tile->data());
    gl.Uniform1i(u.traffic, e.traffic ? 1 : 0);
    // x and y bound the stretch of v that is drawn, z and w are the lengths over which its two
    // ends fade. With x at 0.2 and z at 0.1, a fragment at v = 0.25 has half its alpha. A length
    // of 0 ends sharply.
    if (e.traffic) gl.Uniform4f(u.trafficRange, e.traffic->x, e.traffic->y, e.traffic->z, e.traffic->w);
}

// Blurs a vertical band of the current viewport. The picture is copied out, blurred to and fro
// between two textures, then mixed with the sharp copy back into the target. start and end are
// fractions of the viewport's width. One iteration makes three draw calls: across, down and the
// final mix.
void GlRenderDevice::BlurViewport(float start, float end, float border, const CameraBlurPass& pass) {
    FlushStream();
    const int w = static_cast<int>(viewport_.width), h = static_cast<int>(viewport_.height);
    const int x = static_cast<int>(viewport_.x), y = targetHeight_ - static_cast<int>(viewport_.y) - h;
    // An empty viewport, band or number of passes leaves the picture as it is, and returns before
    // any GL state is touched.
    if (w <= 0 || h <= 0 || pass.iterations <= 0 || end <= start) return;
    // The textures are kept between calls and made again only when the viewport's size changes.
    // Two viewports of different sizes blurred in turn would rebuild them each time.
    if (blurWidth_ != w || blurHeight_ != h || !blurTextures_[0]) {
        gl.DeleteFramebuffers(3, blurFramebuffers_);
        gl.DeleteTextures(3, blurTextures_);
        for (int i = 0; i < 3; ++i) {
            blurTextures_[i] = MakeTexture(w, h, nullptr, FilterMode::Bilinear);
            gl.GenFramebuffers(1, &blurFramebuffers_[i]);
            gl.BindFramebuffer(GL_FRAMEBUFFER, blurFramebuffers_[i]);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blurTextures_[i], 0);
        }
        blurWidth_ = w;
        blurHeight_ = h;
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    gl.Disable(GL_SCISSOR_TEST);
    SetBlending(false);
    gl.ActiveTexture(GL_TEXTURE0);
    // The sharp picture, then passes along x and y, back and forth.
    gl.BindTexture(GL_TEXTURE_2D, blurTextures_[0]);
    // Reads from the framebuffer that is bound, so framebuffer_ must be bound here; the branch
    // above restores it after making the textures.
    gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, w, h);
    gl.UseProgram(blurProgram_);
    gl.Viewport(0, 0, w, h);
    // The triangle's corners come from gl_VertexID and no attribute is read, but a core context
    // refuses to draw without a vertex array bound.
    gl.BindVertexArray(streamVao_);
    // Four taps lie on each side, so the farthest one sits at the radius: a radius of 8 pixels
    // puts them 2 pixels apart. Dividing by w or h below turns pixels into texture coordinates.
    const float tap = std::max(pass.radius, 0.0f) / 4.0f;
    GLuint from = blurTextures_[0];
    for (int i = 0; i < pass.iterations; ++i)
        for (int axis = 0; axis < 2; ++axis) {
            // Texture 1 receives the passes across and texture 2 the passes down, so no pass reads
            // what it is writing. Texture 0 is left alone, as the final mix still needs the sharp
            // picture.
            const int into = axis == 0 ? 1 : 2;
            gl.BindFramebuffer(GL_FRAMEBUFFER, blurFramebuffers_[into]);
            gl.BindTexture(GL_TEXTURE_2D, from);
            gl.Uniform2f(blurStep_, axis == 0 ? tap / static_cast<float>(w) : 0.0f,
                         axis == 1 ? tap / static_cast<float>(h) : 0.0f);
            gl.DrawArrays(GL_TRIANGLES, 0, 3);
            from = blurTextures_[into];
            ++frameDrawCalls_;
            ++callsSincePresent_;
            DriverCalls::CountDraw();
        }
    // The band back into the target.
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.Viewport(x, y, w, h);
    gl.UseProgram(bandProgram_);
    gl.Uniform3f(bandBand_, start, end, std::max(border, 0.0f));
    gl.ActiveTexture(GL_TEXTURE1);
    // from now names the last result. Unit 0 is made active again afterwards because the rest of
    // the device binds its textures there.
    gl.BindTexture(GL_TEXTURE_2D, from);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, blurTextures_[0]);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
    ++frameDrawCalls_;
    ++callsSincePresent_;
    DriverCalls::CountDraw();
    // Restores the viewport and drops the clip, in GL and in clip_, so a caller that wants one has
    // to set it again. Blending stays off until a later draw asks for it.
    ApplyTarget();
}

// Reads a whole render target, or the window for null, into a texture that takes on its size. It
// waits for the graphics side to finish what was drawn, so it is costly in the middle of a frame.
// into is left unchanged on failure.
bool GlRenderDevice::ReadPixels(RenderTexture* source, Texture2D& into) {
    FlushStream();
    int w = 0, h = 0;
    // BindTarget overwrites framebuffer_, so the current target is remembered and put back, in the
    // field and in GL, before the result is looked at. Viewport and clip are not touched.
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
