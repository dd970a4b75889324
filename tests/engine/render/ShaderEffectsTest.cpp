// The shader values that move a draw's edges: OpenGL draws them, whether a
// mesh streams or is kept on the card; SDL's renderer has no shaders and
// draws the items whole.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderScene.h"
#include "engine/render/ReplacementShaders.h"
#include "engine/render/ShaderEffects.h"
#include "engine/render/Texture.h"
#include "engine/render/TransparencySort.h"
#include "tests/engine/ui/VirtualDisplay.h"

namespace engine {
namespace {

using testing::SystemLibraryLeaksIgnored;

// The globals go back as they were.
struct GlobalsKept {
    // A copy, not a reference: it holds the globals as they were when the guard was constructed,
    // so the guard must be declared before the first global is set. The destructor also runs when
    // a fatal assertion or a skip returns early.
    MaterialPropertyBlock saved = Shader::Globals();
    ~GlobalsKept() { Shader::Globals() = saved; }
};

// In pixels. The camera shows 10 world units across, so one unit is 200 / 10 = 20 pixels: the 8
// unit quad covers pixels 20 to 180 and leaves a black rim.
constexpr int kSide = 200;

// One white quad of 8 world units over black, seen from above by a camera
// of half height 5 into a square target.
struct QuadScene {
    QuadScene() {
        target = std::make_shared<RenderTexture>(kSide, kSide);
        camera = std::make_shared<Camera>(Camera::TopDown({0, 0, 0}, 5, true));
        camera->backgroundColor = {0, 0, 0, 1};
        camera->targetTexture = target;
        scene.AddCamera(camera);
        quad = std::make_shared<MeshRenderer>();
        quad->mesh = std::make_shared<Mesh>(Mesh::Quad());
        quad->SetMaterial(std::make_shared<Material>("quad"));
        // The turn about x lays the quad flat, its local y becoming world z; the scale of 8 then
        // makes it reach from -4 to 4 on both ground axes.
        quad->localToWorldMatrix = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(90, 0, 0), {8, 8, 1});
        scene.Add(quad);
    }
    // Renders one frame and reads the target back. Each call counts as a frame for the device, so
    // repeated calls on an unchanged scene take its mesh from streamed to kept. A failed read is
    // reported but does not stop the test.
    std::shared_ptr<Texture2D> Draw(RenderDevice& device) {
        scene.Render(device);
        auto shot = std::make_shared<Texture2D>(1, 1);
        EXPECT_TRUE(device.ReadPixels(target.get(), *shot));
        return shot;
    }
    // The brightness (0..255) drawn at a world point of the ground.
    static int At(const Texture2D& shot, const Camera& camera, float x, float z) {
        // The screen point is used directly as a pixel index into the target: x 1 gives 100 + 20 =
        // 120. One channel is enough because the scenes probed here are black, white or grey.
        const Vector3 p = camera.WorldToScreenPoint({x, 0, z});
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)).g;
    }
    RenderScene scene;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<RenderTexture> target;
    std::shared_ptr<MeshRenderer> quad;
    std::vector<std::shared_ptr<Renderer>> kept;  // what a case adds (the scene holds them weakly)
};

// The bounds are inclusive. A point must lie on the quad, within -4..4, because the SDL run
// expects white at the same point even where OpenGL expects 0..5.
struct Probe {
    float x, z;
    int lo, hi;  // the brightness expected there on OpenGL
};

// A row of the table: setUp changes a fresh scene, and the globals if it needs to, before the
// first draw, and runs once for each device.
struct Case {
    const char* what;
    std::function<void(QuadScene&)> setUp;
    std::vector<Probe> probes;
};

// Each case draws on SDL's renderer (the quad whole: every probe white) and
// on OpenGL three times (streamed, streamed again, kept on the card).
void RunCases(const std::vector<Case>& cases) {
    // Declared before the displays are created, so it is destroyed after them. The skips and fatal
    // assertions below return from this function only, not from the test that called it; a test
    // should therefore do nothing after RunCases.
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    SystemLibraryLeaksIgnored ignore;
    Camera::SetScreenSize(640, 480);
    // SDL goes first, so its checks have already run when a machine without an OpenGL 3.3 context
    // skips the rest.
    for (DisplayDevice kind : {DisplayDevice::Sdl, DisplayDevice::Gl}) {
        DisplayOptions options;
        options.width = 640;
        options.height = 480;
        options.device = kind;
        auto display = Display::Create(options);
        ASSERT_TRUE(display);
        GlRenderDevice* gl = display->Gl();
        if (kind == DisplayDevice::Gl && !gl) GTEST_SKIP() << "no OpenGL 3.3 core context here";
        for (const Case& c : cases) {
            // One guard and one scene per case: a centre or extent set globally by one case would
            // otherwise hide parts of the next case's quad, and a fresh scene brings a mesh that
            // has not been drawn yet.
            GlobalsKept globals;
            QuadScene scene;
            c.setUp(scene);
            // The scene must stay unchanged between the passes for the third to draw a kept mesh.
            // The names only label failures; a larger GlRenderDevice::kFramesBeforeKept would need
            // more passes here.
            for (const char* pass : {"streamed", "streamed again", "kept"}) {
                const auto shot = scene.Draw(display->Device());
                for (const Probe& p : c.probes) {
                    const int seen = QuadScene::At(*shot, *scene.camera, p.x, p.z);
                    if (kind == DisplayDevice::Sdl) {
                        EXPECT_GE(seen, 250) << "sdl, " << c.what << " at " << p.x << "," << p.z;
                    } else {
                        EXPECT_TRUE(seen >= p.lo && seen <= p.hi)
                            << pass << ", " << c.what << " at " << p.x << "," << p.z << ": " << seen << " not in "
                            << p.lo << ".." << p.hi;
                    }
                }
                // SDL has no streamed and kept paths to compare, so one pass is enough.
                if (kind == DisplayDevice::Sdl) break;
            }
        }
        if (gl) {
            // Shows that the kept path was really taken; without it the third pass could have
            // streamed like the first two and still matched.
            EXPECT_GT(gl->stats().keptDraws, 0u);
        }
    }
}

// A point of the ground shows while its distance from the centre is within the extent. In the
// first case the centre is (1, 1) and the extent 2: (2.5, 1) is 1.5 away and stays white, (3.5, 1)
// is 2.5 away and goes black.
TEST(ShaderEffects, TheRevealHidesWhatLiesOutsideItsCircle) {
    RunCases({
        {"the global extent",
         [](QuadScene& s) {
             s.quad->material()->properties.SetFloat(ShaderProperty::Reveal, 1);
             Shader::SetGlobalVector(ShaderProperty::GlobalCenter, {1, 0, 1, 1});
             Shader::SetGlobalFloat(ShaderProperty::GlobalExtent, 2);
         },
         {{1, 1, 250, 255}, {2.5f, 1, 250, 255}, {1, -0.5f, 250, 255}, {3.5f, 1, 0, 5}, {-1.5f, 1, 0, 5},
          {-3, -3, 0, 5}}},
        {"the material's own extent over the global one",
         [](QuadScene& s) {
             // The Reveal value is not set here: an extent on the material is enough to turn the
             // effect on. (3, 0) is 3 from the centre, inside 3.5 but far outside the global 0.5,
             // so it is white only if the material's value wins; (3, 3) is about 4.24 away and
             // hidden.
             s.quad->material()->properties.SetFloat(ShaderProperty::Extent, 3.5f);
             Shader::SetGlobalVector(ShaderProperty::GlobalCenter, {0, 0, 0, 1});
             Shader::SetGlobalFloat(ShaderProperty::GlobalExtent, 0.5f);
         },
         {{3, 0, 250, 255}, {0, -3, 250, 255}, {3, 3, 0, 5}}},
        {"an extent that shows all", [](QuadScene& s) {
             s.quad->material()->properties.SetFloat(ShaderProperty::Reveal, 1);
             Shader::SetGlobalVector(ShaderProperty::GlobalCenter, {0, 0, 0, 1});
             // The effect stays switched on, but no distance exceeds the extent, so even points
             // near the corners, almost 5 units from the centre, are drawn.
             Shader::SetGlobalFloat(ShaderProperty::GlobalExtent, kUnbounded);
         },
         {{3.5f, 3.5f, 250, 255}, {-3.5f, -3.5f, 250, 255}}},
        // The camera's sort draws the higher quad first: the reveal stays
        // with the quad that has it.
        {"the reveal's draw put after another by the camera's sort",
         [](QuadScene& s) {
             // Both quads go in the transparent queue so that the camera's sort orders them
             // against each other.
             s.quad->material()->renderQueue = Material::kTransparentQueue;
             s.quad->material()->properties.SetFloat(ShaderProperty::Reveal, 1);
             Shader::SetGlobalVector(ShaderProperty::GlobalCenter, {1, 0, 1, 1});
             Shader::SetGlobalFloat(ShaderProperty::GlobalExtent, 2);
             auto higher = std::make_shared<MeshRenderer>();
             higher->mesh = std::make_shared<Mesh>(Mesh::Quad());
             higher->SetMaterial(std::make_shared<Material>("higher"));
             higher->material()->renderQueue = Material::kTransparentQueue;
             // Covers -3.75..-2.25 on both axes, about 5.7 units from the reveal's centre at its
             // middle. If the reveal slipped to this quad, (-3, -3) would go black and (3.5, 1) on
             // the large quad would turn white.
             higher->localToWorldMatrix = Matrix4x4::TRS({-3, 1, -3}, Quaternion::Euler(90, 0, 0), {1.5f, 1.5f, 1});
             s.scene.Add(higher);
             // Without this the quad would be destroyed when the lambda returns, before the first
             // draw.
             s.kept.push_back(higher);
             SetTransparencySort(s.camera, {TransparencySortMode::CustomAxis, {0, 1, 0}});
         },
         {{1, 1, 250, 255}, {3.5f, 1, 0, 5}, {-3, -3, 250, 255}}},
        {"no centre: nothing hides", [](QuadScene& s) {
             s.quad->material()->properties.SetFloat(ShaderProperty::Reveal, 1);
             // Clearing comes before the extent is set, as it drops every global, the centre
             // included. The extent of 0.1 would hide (3.5, 3.5) around any centre near the
             // middle, so white there shows that a missing centre turns the effect off.
             Shader::Globals().Clear();
             Shader::SetGlobalFloat(ShaderProperty::GlobalExtent, 0.1f);
         },
         {{3.5f, 3.5f, 250, 255}, {0, 0, 250, 255}}},
    });
}

// The quad spans -4..4: its middle is the tile's value, a point near an
// edge half way to the neighbour's, near a corner the mean of the four.
TEST(ShaderEffects, ATileBlendsItsValueWithItsNeighbours) {
    // The returned lambda copies the initializer_list but not the array behind it, which lives
    // only until the end of the full expression. The cases must therefore be built inside the
    // RunCases call, as below; a list stored in a variable first would be left pointing at a dead
    // array.
    auto tile = [](std::initializer_list<std::pair<const char*, float>> values) {
        return [values](QuadScene& s) {
            MaterialPropertyBlock block;
            // Every tile value starts at 0, so a case names only those that burn and the
            // neighbours it leaves out count as out.
            for (const char* name : ShaderProperty::TileValues) block.SetFloat(name, 0);
            for (const auto& [name, v] : values) block.SetFloat(name, v);
            s.quad->SetPropertyBlock(block);
        };
    };
    // With a straight blend (3.8, 0) lies 0.95 of the way to the edge: 1 - 0.95 / 2 = 0.525 of the
    // tile's value remains, about 134 of 255. At a corner both axes count, 0.525 * 0.525, about
    // 70. A lone burning corner neighbour gives 0.475 * 0.475, about 58, to the point beside it.
    RunCases({
        {"alone", tile({{"_V", 1}}),
         {{0, 0, 245, 255}, {3.8f, 0, 120, 145}, {-3.8f, 0, 120, 145}, {0, 3.8f, 120, 145}, {3.8f, 3.8f, 55, 80}}},
        {"with a burning east neighbour", tile({{"_V", 1}, {"_V_E", 1}}),
         {{0, 0, 245, 255}, {3.8f, 0, 245, 255}, {-3.8f, 0, 120, 145}}},
        {"with a burning north neighbour", tile({{"_V", 1}, {"_V_N", 1}}),
         {{0, 3.8f, 245, 255}, {0, -3.8f, 120, 145}}},
        {"out, beside a burning south-west corner", tile({{"_V_SW", 1}}),
         {{0, 0, 0, 5}, {-3.8f, -3.8f, 45, 72}, {3.8f, 3.8f, 0, 5}}},
    });
}

// The quad's texture v runs 0 (south, -z) to 1 (north).
TEST(ShaderEffects, ARoadShowsOnlyItsStretchFadingAtItsEnds) {
    // Sets the ends of the stretch and the length of its two ramps, all in units of v, on the
    // renderer's own block. A ramp of 0 makes a hard end.
    auto stretch = [](float lo, float hi, float up, float down) {
        return [=](QuadScene& s) {
            MaterialPropertyBlock block;
            block.SetFloat(ShaderProperty::MinV, lo);
            block.SetFloat(ShaderProperty::MaxV, hi);
            block.SetFloat(ShaderProperty::RampUp, up);
            block.SetFloat(ShaderProperty::RampDown, down);
            s.quad->SetPropertyBlock(block);
        };
    };
    // A point's v is (z + 4) / 8: z -3 is 0.125 and lies outside 0.25..0.75, z 1.8 is 0.725 and
    // lies just inside. The ends may come in either order. With unbounded ends no ramp falls on
    // the quad, so z -3.9 and 3.9 stay white although a ramp length is set.
    RunCases({
        {"a sharp stretch", stretch(0.25f, 0.75f, 0, 0), {{0, 0, 250, 255}, {0, -3, 0, 5}, {0, 3, 0, 5}, {0, 1.8f, 250, 255}}},
        {"given high to low", stretch(0.75f, 0.25f, 0, 0), {{0, 0, 250, 255}, {0, 3, 0, 5}}},
        // v 0.5 is 0.25 past the start: full; v 0.375 half way up its ramp.
        {"ramps", stretch(0.25f, 0.75f, 0.25f, 0.25f), {{0, 0, 245, 255}, {0, -1, 110, 150}, {0, 1, 110, 150}}},
        {"the whole road", stretch(-kUnbounded, kUnbounded, 0.25f, 0.25f),
         {{0, -3.9f, 250, 255}, {0, 3.9f, 250, 255}}},
    });
}

// A sharp black and white edge down the middle of the view: blurred, the
// pixels beside it are grey; outside the band and without a blur they are not.
// A fragment source that paints every draw one colour.
std::string Paint(const char* colour) {
    // The colour is any GLSL vec4 expression, placed unchecked into main. The doubled braces come
    // out of fmt::format as single ones.
    return fmt::format("#version 330 core\nin vec4 vColor;\nin vec2 vUv;\nuniform sampler2D uTexture;\n"
                       "uniform int uTextured;\nout vec4 outColor;\nvoid main() {{ outColor = {}; }}\n",
                       colour);
}

// The registry is shared by the whole process, so these names must stay apart from those of other
// tests, and "registry.never" must not be registered anywhere.
TEST(ReplacementShaders, ANameFindsTheSourceLastRegisteredAndAnUnknownOneNothing) {
    EXPECT_EQ(ReplacementShaders::Find("registry.never"), nullptr);
    ReplacementShaders::Register("registry.paint", Paint("vec4(1.0)"));
    const ReplacementShader* first = ReplacementShaders::Find("registry.paint");
    ASSERT_NE(first, nullptr);
    // Copied out before the second Register, since the entry that first points to may be replaced
    // or overwritten by it.
    const std::uint64_t firstRevision = first->revision;
    ReplacementShaders::Register("registry.paint", Paint("vec4(0.0)"));
    const ReplacementShader* again = ReplacementShaders::Find("registry.paint");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->fragment, Paint("vec4(0.0)"));
    // What a device compiled from the first source is known to be stale.
    EXPECT_NE(again->revision, firstRevision);
    // Neither the earlier failed search nor the registrations have created an entry for the
    // unknown name.
    EXPECT_EQ(ReplacementShaders::Find("registry.never"), nullptr);
}

TEST(ReplacementShaders, ACameraDrawsEverythingWithItsNamedShaderOnOpenGlOnly) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    SystemLibraryLeaksIgnored ignore;
    Camera::SetScreenSize(640, 480);
    ReplacementShaders::Register("device.paint", Paint("vec4(1.0, 0.0, 0.0, 1.0)"));
    // Registered like any other source although it is not valid GLSL; the failure shows only when
    // a device builds it, and the draw must then fall back to the materials.
    ReplacementShaders::Register("device.broken", "#version 330 core\nvoid main() { no such thing; }\n");
    struct Step {
        const char* what;
        // nullopt means no replacement at all, unlike a name that nothing is registered under;
        // both draw white here, by different ways.
        std::optional<std::string> shader;
        std::function<void()> before;
        Color32 gl;  // the quad's middle on OpenGL (SDL's renderer: always white)
    };
    const Color32 white{255, 255, 255, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // The order matters. The third step reuses the name of the second, so a program cached by name
    // alone would stay red. The steps after it expect white, so a name that cannot be used must
    // not leave the blue shader in place.
    const std::vector<Step> steps = {
        {"none", std::nullopt, [] {}, white},
        {"a registered name", "device.paint", [] {}, red},
        {"a name registered anew is compiled again", "device.paint",
         [] { ReplacementShaders::Register("device.paint", Paint("vec4(0.0, 0.0, 1.0, 1.0)")); }, blue},
        {"an unknown name draws as the materials say", "device.never", [] {}, white},
        {"a source that does not build draws as the materials say", "device.broken", [] {}, white},
        {"switched off again", std::nullopt, [] {}, white},
    };
    for (DisplayDevice kind : {DisplayDevice::Sdl, DisplayDevice::Gl}) {
        // The steps leave this name registered as blue; without going back to red here the second
        // device would fail its "a registered name" step.
        ReplacementShaders::Register("device.paint", Paint("vec4(1.0, 0.0, 0.0, 1.0)"));
        DisplayOptions options;
        options.width = 640;
        options.height = 480;
        options.device = kind;
        auto display = Display::Create(options);
        ASSERT_TRUE(display);
        if (kind == DisplayDevice::Gl && !display->Gl()) GTEST_SKIP() << "no OpenGL 3.3 core context here";
        const bool gl = kind == DisplayDevice::Gl;
        // One scene serves all the steps, so a change of shader must also take effect on a mesh
        // that earlier steps have already drawn several times.
        QuadScene scene;
        for (const Step& step : steps) {
            step.before();
            SetCameraReplacementShader(scene.camera, step.shader);
            // Streamed, streamed again, then kept on the card.
            for (int frame = 0; frame < GlRenderDevice::kFramesBeforeKept + 1; ++frame) {
                const auto shot = scene.Draw(display->Device());
                const std::string what = fmt::format("{} {} frame {}", gl ? "gl" : "sdl", step.what, frame);
                // The pixel at world (0, 0), well inside the quad.
                const Color32 middle = shot->GetPixel(kSide / 2, kSide / 2);
                const Color32 want = gl ? step.gl : white;
                EXPECT_EQ(middle.r, want.r) << what;
                EXPECT_EQ(middle.g, want.g) << what;
                EXPECT_EQ(middle.b, want.b) << what;
                // The camera's clear is no draw: it stays black.
                EXPECT_EQ(shot->GetPixel(2, 2).r, 0) << what;
            }
        }
        SetCameraReplacementShader(scene.camera, std::nullopt);
    }
}

TEST(ShaderEffects, ACameraBlurSoftensWhatItDrawsInItsBand) {
    testing::VirtualDisplay xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no X server and no Xvfb";
    SystemLibraryLeaksIgnored ignore;
    GlobalsKept globals;
    Camera::SetScreenSize(640, 480);
    // Counts the pixels of a row, from inclusive and to exclusive, that are neither nearly black
    // nor nearly white. A hard edge gives at most one, where it falls across a pixel; a blurred
    // edge gives several.
    auto greys = [](const Texture2D& shot, int row, int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x) {
            const int g = shot.GetPixel(x, row).g;
            n += g > 20 && g < 235;
        }
        return n;
    };
    // Start and end are fractions of the view's width from the left: 0..0.5 is the left half.
    struct Band {
        float start, end;
        bool blurLeft, blurRight;  // whether an edge in that half is soft
    };
    for (DisplayDevice kind : {DisplayDevice::Sdl, DisplayDevice::Gl}) {
        DisplayOptions options;
        options.width = 640;
        options.height = 480;
        options.device = kind;
        auto display = Display::Create(options);
        ASSERT_TRUE(display);
        if (kind == DisplayDevice::Gl && !display->Gl()) GTEST_SKIP() << "no OpenGL 3.3 core context here";
        QuadScene scene;
        // Two white columns, one edge in each half of the view (x -2.5 and 2.5).
        scene.quad->localToWorldMatrix = Matrix4x4::TRS({-3.75f, 0, 0}, Quaternion::Euler(90, 0, 0), {2.5f, 12, 1});
        // The right column spans x 2.5..5 as the left one spans -5..-2.5, both taller than the
        // view, so the row read crosses one edge at pixel 50 and one at 150. The local pointer
        // keeps the renderer alive for all the draws below.
        auto right = std::make_shared<MeshRenderer>();
        right->mesh = scene.quad->mesh;
        right->SetMaterial(std::make_shared<Material>("right"));
        right->localToWorldMatrix = Matrix4x4::TRS({3.75f, 0, 0}, Quaternion::Euler(90, 0, 0), {2.5f, 12, 1});
        scene.scene.Add(right);
        const int row = kSide / 2;
        const int leftEdge = static_cast<int>(scene.camera->WorldToScreenPoint({-2.5f, 0, 0}).x);
        const int rightEdge = static_cast<int>(scene.camera->WorldToScreenPoint({2.5f, 0, 0}).x);
        // The reference picture has to be drawn before the blur is set on the camera.
        const auto sharp = scene.Draw(display->Device());
        EXPECT_LE(greys(*sharp, row, leftEdge - 8, leftEdge + 8), 1);
        CameraBlurPass pass;
        pass.iterations = 2;
        pass.radius = 4;
        SetCameraBlur(scene.camera, pass);
        Shader::SetGlobalFloat(ShaderProperty::ScreenBlurBorder, 0.01f);
        // The edges lie at 0.25 and 0.75 of the width, clear of the band ends at 0.5 and the
        // narrow border. The last band is empty: the pass is still set, but nothing may be
        // blurred.
        for (const Band& band : {Band{0, 1, true, true}, Band{0, 0.5f, true, false}, Band{0.5f, 1, false, true},
                                 Band{0, 0, false, false}}) {
            Shader::SetGlobalFloat(ShaderProperty::ScreenBlurStart, band.start);
            Shader::SetGlobalFloat(ShaderProperty::ScreenBlurEnd, band.end);
            const auto shot = scene.Draw(display->Device());
            const bool gl = kind == DisplayDevice::Gl;
            const std::string what = fmt::format("{} band {}..{}", gl ? "gl" : "sdl", band.start, band.end);
            // At least 4 grey pixels in the 16 around an edge count as soft. On SDL the expected
            // side is false for each band, so a blur there would fail too.
            EXPECT_EQ(greys(*shot, row, leftEdge - 8, leftEdge + 8) >= 4, gl && band.blurLeft) << what;
            EXPECT_EQ(greys(*shot, row, rightEdge - 8, rightEdge + 8) >= 4, gl && band.blurRight) << what;
            // Far from the edges the picture stays as it was.
            EXPECT_EQ(shot->GetPixel(10, row).g, sharp->GetPixel(10, row).g) << what;
            // Pixel 10 is in the white column and pixel 100 in the black gap, 40 and 50 pixels
            // from the nearest edge, beyond the reach of this blur.
            EXPECT_EQ(shot->GetPixel(kSide / 2, row).g, sharp->GetPixel(kSide / 2, row).g) << what;
        }
        // A pass with a band of its own (a lens's, the whole view) leaves the globals' band aside.
        pass.band = Vector2{0, 1};
        // The loop left the globals with the empty band 0..0, so softness at both edges can come
        // only from the pass's own band.
        SetCameraBlur(scene.camera, pass);
        {
            const auto shot = scene.Draw(display->Device());
            const bool gl = kind == DisplayDevice::Gl;
            EXPECT_EQ(greys(*shot, row, leftEdge - 8, leftEdge + 8) >= 4, gl) << "own band, left";
            EXPECT_EQ(greys(*shot, row, rightEdge - 8, rightEdge + 8) >= 4, gl) << "own band, right";
        }
        SetCameraBlur(scene.camera, std::nullopt);
        // The global start is still 0, so the band now covers the whole view; the edge stays sharp
        // only because the camera has no pass.
        Shader::SetGlobalFloat(ShaderProperty::ScreenBlurEnd, 1);
        const auto unblurred = scene.Draw(display->Device());
        EXPECT_LE(greys(*unblurred, row, leftEdge - 8, leftEdge + 8), 1) << "a camera without a blur stays sharp";
    }
}

}  // namespace
}  // namespace engine
