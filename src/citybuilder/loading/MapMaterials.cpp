#include "citybuilder/loading/MapMaterials.h"

#include <memory>
#include <string>

#include "engine/render/ChannelShading.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ShaderEffects.h"
#include "engine/render/Texture.h"

namespace MapMaterials {

namespace {

engine::Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

void Add(const char* name, engine::Color color, int queue, std::shared_ptr<engine::Texture> texture = nullptr) {
    engine::MaterialLibrary::Register(name, [name, color, queue, texture] {
        auto m = std::make_shared<engine::Material>(name);
        m->SetColor(color);
        m->renderQueue = queue;
        if (texture) m->SetMainTexture(texture);
        return m;
    });
}

// The background's texture: a plain fog colour, so that it looks the same
// however often it is meant to repeat.
std::shared_ptr<engine::Texture> FogTexture() {
    auto t = std::make_shared<engine::Texture2D>(4, 4);
    t->name = "BorderFogTexture";
    t->SetPixels32(std::vector<engine::Color32>(16, engine::Color32{188, 194, 204, 255}));
    return t;
}

}  // namespace

void Register() {
    using engine::Material;
    // The map's pictures come into view with the city's reveal.
    engine::MaterialLibrary::Register(kMapTile, [] {
        auto m = std::make_shared<engine::Material>(kMapTile);
        m->SetColor(engine::Color::White());
        m->properties.SetFloat(engine::ShaderProperty::Reveal, 1);
        return m;
    });
    // The data style's pictures carry water in red, green areas in green and
    // roads and buildings in blue over black land; a device that colours by
    // channel (OpenGL) draws them in the look style's land, green and
    // building colours, with a deeper sea.
    engine::MaterialLibrary::Register(kMapShader, [] {
        auto m = std::make_shared<engine::Material>(kMapShader);
        m->renderQueue = Material::kGeometryQueue;
        m->properties.SetColor(engine::ShaderProperty::ChannelBase, Rgb(242, 239, 233));
        m->properties.SetColor(engine::ShaderProperty::ChannelRed, Rgb(52, 101, 164));
        m->properties.SetColor(engine::ShaderProperty::ChannelGreen, Rgb(205, 230, 185));
        m->properties.SetColor(engine::ShaderProperty::ChannelBlue, Rgb(217, 208, 199));
        m->properties.SetFloat(engine::ShaderProperty::Reveal, 1);
        return m;
    });
    Add(kBorderFog, Rgb(188, 194, 204), Material::kTransparentQueue);
    Add(kBorderFogBackground, engine::Color::White(), kBackgroundQueue, FogTexture());
    Add(kWater, Rgb(120, 170, 215), kMapShapesQueue);
    Add(kWay, Rgb(250, 250, 245), kMapShapesQueue);
    Add(kGreenArea, Rgb(170, 210, 160), kMapShapesQueue);
    Add(kUnknownMarker, Rgb(255, 0, 255), kMapShapesQueue);
    Add(kBeach, Rgb(240, 225, 170), kMapShapesQueue);
    Add(kUrbanArea, Rgb(225, 220, 210), kMapShapesQueue);
    Add(kTag, engine::Color::White(), Material::kTransparentQueue);
    Add(kAreaSelection, Rgb(255, 255, 255, 70), Material::kTransparentQueue);
    Add(kWaterDistrict, Rgb(90, 140, 200, 90), Material::kTransparentQueue);
    Add(kAreaSelectionWater, Rgb(120, 190, 255, 80), Material::kTransparentQueue);
    Add(kTrafficJam, Rgb(220, 30, 30), Material::kTransparentQueue);
    Add(kTrafficJamFlood, Rgb(40, 110, 230), Material::kTransparentQueue);
    Add(kTrafficDebug, engine::Color::White(), Material::kTransparentQueue);
    Add(kRoadsReveal, engine::Color::White(), Material::kTransparentQueue);
    Add(kTraffic, engine::Color::White(), Material::kTransparentQueue);
}

}  // namespace MapMaterials
