/*
 * Looks named values up by type in a property block, and resolves them for a draw by trying the
 * renderer's block, then the material, then the process-wide globals. The typed finders report a
 * missing name and an unsuitable type alike as "not found", which is what lets the resolvers move
 * on to the next level. Stamps come from one shared counter, so blocks can be told apart across
 * threads.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <string>

namespace engine {

std::uint64_t MaterialPropertyBlock::NextStamp() {
    // Blocks are made on the loaders' threads too.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: only the number's uniqueness matters, and no other data is
    // published through it.
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::optional<float> MaterialPropertyBlock::FindFloat(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return std::nullopt;
}

std::optional<Color> MaterialPropertyBlock::FindColor(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (auto* c = std::get_if<Color>(&it->second)) return *c;
    // Colours and vectors stand in for each other, component by component, so a value set as
    // either is found by both finders.
    if (auto* v = std::get_if<Vector4>(&it->second)) return Color{v->x, v->y, v->z, v->w};
    return std::nullopt;
}

std::optional<Vector4> MaterialPropertyBlock::FindVector(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (auto* v = std::get_if<Vector4>(&it->second)) return *v;
    if (auto* c = std::get_if<Color>(&it->second)) return Vector4{c->r, c->g, c->b, c->a};
    return std::nullopt;
}

std::shared_ptr<Texture> MaterialPropertyBlock::FindTexture(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return nullptr;
    if (auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second)) return *t;
    return nullptr;
}

MaterialPropertyBlock& Shader::Globals() {
    static MaterialPropertyBlock globals;
    return globals;
}

// Every draw resolves its tint and order each frame: the names are strings
// made once, and a block or material without values is not searched.
namespace {
const std::string& ColorName() {
    static const std::string name = ShaderProperty::Color;
    return name;
}
const std::string& TintName() {
    static const std::string name = ShaderProperty::Tint;
    return name;
}
const std::string& RenderOrderName() {
    static const std::string name = ShaderProperty::RenderOrder;
    return name;
}
bool HasValues(const MaterialPropertyBlock* block) { return block && !block->empty(); }
}  // namespace

std::optional<float> ResolvedProperties::Float(const std::string& name) const {
    if (HasValues(block))
        if (auto v = block->FindFloat(name)) return v;
    if (material && HasValues(&material->properties))
        if (auto v = material->properties.FindFloat(name)) return v;
    return Shader::Globals().FindFloat(name);
}

std::optional<Color> ResolvedProperties::ColorValue(const std::string& name) const {
    if (HasValues(block))
        if (auto v = block->FindColor(name)) return v;
    if (material && HasValues(&material->properties))
        if (auto v = material->properties.FindColor(name)) return v;
    return Shader::Globals().FindColor(name);
}

std::shared_ptr<Texture> ResolvedProperties::TextureValue(const std::string& name) const {
    // A stored null texture tests false here, so it cannot hide the material's or the global
    // texture.
    if (HasValues(block))
        if (auto t = block->FindTexture(name)) return t;
    if (material && HasValues(&material->properties))
        if (auto t = material->properties.FindTexture(name)) return t;
    return Shader::Globals().FindTexture(name);
}

// Each factor is resolved on its own, so a block's tint still multiplies the material's colour.
// Colour (1, 0.5, 0, 1) with tint (0.5, 0.5, 1, 0.5) gives (0.5, 0.25, 0, 0.5).
Color ResolvedProperties::EffectiveColor() const {
    Color c = ColorValue(ColorName()).value_or(Color::White());
    Color t = ColorValue(TintName()).value_or(Color::White());
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

int ResolvedProperties::RenderOrder() const {
    if (HasValues(block))
        if (auto v = block->FindFloat(RenderOrderName())) return static_cast<int>(*v);
    if (material && HasValues(&material->properties))
        if (auto v = material->properties.FindFloat(RenderOrderName())) return static_cast<int>(*v);
    return material ? material->renderQueue : Material::kGeometryQueue;
}

}  // namespace engine
