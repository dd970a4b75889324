#pragma once
// Fragment shaders by name that a camera may draw everything with in place
// of its materials' own. The library that owns a shader registers it in its
// install; the OpenGL device compiles a name on its first use and again once
// it is registered anew. SDL's renderer has no shaders and draws as it would.
//
// A replacement's fragment source gets vColor (the vertex colour times the
// draw's tint) and vUv, the sampler uTexture and uTextured (0 for a draw
// without a texture), and writes outColor.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Camera;

struct ReplacementShader {
    std::string fragment;
    // Changes each time the name is registered: what was compiled from the
    // older source is stale.
    std::uint64_t revision = 0;
};

namespace ReplacementShaders {
void Register(const std::string& name, std::string fragment);
// Null for a name never registered.
const ReplacementShader* Find(const std::string& name);
}  // namespace ReplacementShaders

// The shader a camera draws everything with (none: its materials' own). Held
// weakly, as a camera's blur.
void SetCameraReplacementShader(const std::shared_ptr<Camera>& camera, std::optional<std::string> name);
std::optional<std::string> CameraReplacementShaderOf(const Camera& camera);

}  // namespace engine
