#pragma once
// Materials and property blocks. A property is a named float, colour, vector
// or texture. A renderer's block overrides its material's values, and the
// material's values override the global ones.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// Names the drawing code reads.
namespace ShaderProperty {
inline constexpr const char* Color = "_Color";              // multiplies vertex colours
inline constexpr const char* Tint = "_Tint";                // a second multiplier, for per-object tints
inline constexpr const char* MainTex = "_MainTex";
// Scale (x, y) and offset (z, w) of the main texture's coordinates. Stored for
// the material's users; the device clamps texture coordinates, so a texture
// meant to repeat must look the same stretched (a plain colour or noise).
inline constexpr const char* MainTexST = "_MainTex_ST";
inline constexpr const char* Width = "_Width";              // multiplies line widths
inline constexpr const char* RenderOrder = "_RenderOrder";  // overrides the material's render queue
}  // namespace ShaderProperty

class MaterialPropertyBlock {
public:
    using Value = std::variant<float, Color, Vector4, std::shared_ptr<Texture>>;

    MaterialPropertyBlock() = default;
    MaterialPropertyBlock(const MaterialPropertyBlock& other) : values_(other.values_) {}
    MaterialPropertyBlock& operator=(const MaterialPropertyBlock& other) {
        values_ = other.values_;
        Changed();
        return *this;
    }

    void SetFloat(const std::string& name, float v) { Set(name, v); }
    void SetInt(const std::string& name, int v) { Set(name, static_cast<float>(v)); }
    void SetColor(const std::string& name, Color v) { Set(name, v); }
    void SetVector(const std::string& name, Vector4 v) { Set(name, v); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { Set(name, std::move(t)); }

    std::optional<float> FindFloat(const std::string& name) const;
    std::optional<Color> FindColor(const std::string& name) const;
    std::optional<Vector4> FindVector(const std::string& name) const;
    std::shared_ptr<Texture> FindTexture(const std::string& name) const;

    float GetFloat(const std::string& name) const { return FindFloat(name).value_or(0.0f); }
    Color GetColor(const std::string& name) const { return FindColor(name).value_or(Color::Clear()); }
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    bool empty() const { return values_.empty(); }
    void Clear() { values_.clear(), Changed(); }

    // Never the same for two contents, nor for two blocks: every change and
    // every new block takes the next one, so what was read from a block at an
    // address is still right while its stamp is the one read with it.
    std::uint64_t stamp() const { return stamp_; }

private:
    static std::uint64_t NextStamp();
    void Changed() { stamp_ = NextStamp(); }
    // Many owners set their colours every frame: the same value again keeps
    // the stamp, and what was read from the block stays right.
    void Set(const std::string& name, Value v) {
        const auto it = values_.find(name);
        if (it == values_.end()) {
            values_.emplace(name, std::move(v));
        } else if (it->second == v) {
            return;
        } else {
            it->second = std::move(v);
        }
        Changed();
    }

    std::map<std::string, Value, std::less<>> values_;
    std::uint64_t stamp_ = NextStamp();
};

// Values every material falls back to.
class Shader {
public:
    static MaterialPropertyBlock& Globals();
    static void SetGlobalFloat(const std::string& name, float v) { Globals().SetFloat(name, v); }
    static void SetGlobalColor(const std::string& name, Color v) { Globals().SetColor(name, v); }
    static void SetGlobalVector(const std::string& name, Vector4 v) { Globals().SetVector(name, v); }
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> t) {
        Globals().SetTexture(name, std::move(t));
    }
};

class Material {
public:
    // Queue values as the game uses them: geometry 2000, transparent 3000.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    int renderQueue = kGeometryQueue;
    MaterialPropertyBlock properties;

    Color color() const { return properties.FindColor(ShaderProperty::Color).value_or(Color::White()); }
    void SetColor(Color c) { properties.SetColor(ShaderProperty::Color, c); }
    std::shared_ptr<Texture> mainTexture() const { return properties.FindTexture(ShaderProperty::MainTex); }
    void SetMainTexture(std::shared_ptr<Texture> t) { properties.SetTexture(ShaderProperty::MainTex, std::move(t)); }
    Vector2 mainTextureScale() const {
        const Vector4 st = properties.FindVector(ShaderProperty::MainTexST).value_or(Vector4{1, 1, 0, 0});
        return {st.x, st.y};
    }
    void SetMainTextureScale(Vector2 scale) {
        const Vector4 st = properties.FindVector(ShaderProperty::MainTexST).value_or(Vector4{1, 1, 0, 0});
        properties.SetVector(ShaderProperty::MainTexST, {scale.x, scale.y, st.z, st.w});
    }
};

// Looks a value up through block, material and globals.
struct ResolvedProperties {
    const MaterialPropertyBlock* block = nullptr;
    const Material* material = nullptr;

    std::optional<float> Float(const std::string& name) const;
    std::optional<Color> ColorValue(const std::string& name) const;
    std::shared_ptr<Texture> TextureValue(const std::string& name) const;
    // _Color × _Tint, white when neither is set.
    Color EffectiveColor() const;
    int RenderOrder() const;
};

}  // namespace engine
