/*
 * Controls a blur and a replacement shader on the map camera, and finds label texts by a widget's
 * place in the tree. CameraBlur reacts to the info and shop events, while RenderWithShader follows
 * its own enabled state. Both act on the camera that MapCamera draws with and do nothing while
 * there is none; the blur is then tried again at the next toggle, the shader at the next Update.
 */
#include "services/visuals/VisualHelpers.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/state/LEManager.h"
#include "city/view/MapCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ReplacementShaders.h"
#include "engine/render/ShaderEffects.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "ui/management/controller/ManagementController.h"

// ---- blur band -------------------------------------------------------------------------

void CameraBlur::SetToggles(bool infoOpen, bool shopOpen) {
    leftToggled = infoOpen;
    rightToggled = shopOpen;
    skip = !leftToggled && !rightToggled;
    // The band covers the side or sides that are open: info alone gives 0 to 0.5, shop alone 0.5
    // to 1, both 0 to 1, and neither an empty band at 0.
    start = leftToggled ? 0.0f : (rightToggled ? 0.5f : 0.0f);
    end = rightToggled ? 1.0f : (leftToggled ? 0.5f : 0.0f);
    engine::Shader::SetGlobalFloat(engine::ShaderProperty::ScreenBlurStart, start);
    engine::Shader::SetGlobalFloat(engine::ShaderProperty::ScreenBlurEnd, end);
    engine::Shader::SetGlobalFloat(engine::ShaderProperty::ScreenBlurBorder, BlurBorder);
    ApplyBlur();
}

void CameraBlur::ApplyBlur() {
    // The map camera draws through its copy of the engine camera.
    auto* map = GetComponent<MapCamera>();
    if (!map || !map->DrawnCamera()) return;
    if (skip) {
        engine::SetCameraBlur(map->DrawnCamera(), std::nullopt);
        return;
    }
    // A BlurSize set on the material takes precedence over the built-in size.
    const float size = EffectMaterial ? EffectMaterial->properties.FindFloat(engine::ShaderProperty::BlurSize).value_or(kBlurSize)
                                      : kBlurSize;
    engine::CameraBlurPass pass;
    pass.iterations = Iterations;
    pass.radius = size;
    engine::SetCameraBlur(map->DrawnCamera(), pass);
}

void CameraBlur::Awake() {
    // Each handler passes on the other side's stored state, so closing the info panel leaves an
    // open shop blurred. The handlers hold this object by plain pointer, which is why OnDestroy
    // must disconnect them.
    info_ = ManagementController::InfoToggled.Subscribe(
        [this](InfoType info) { SetToggles(info != InfoType::NONE, rightToggled); });
    shop_ = ManagementController::ShopToggled.Subscribe(
        [this](ShopType shop) { SetToggles(leftToggled, shop != ShopType::NONE); });
}

void CameraBlur::OnDestroy() {
    info_.Disconnect();
    shop_.Disconnect();
    // Forces ApplyBlur to remove the pass whatever the toggles say; otherwise the camera would
    // stay blurred after this component is gone.
    skip = true;
    ApplyBlur();
}

// ---- labels ----------------------------------------------------------------------------

std::string AutoInternationalize::KeyOf(const engine::Widget& widget) {
    std::vector<std::string> names;
    for (const engine::Widget* w = &widget; w; w = w->parent()) {
        std::string name;
        for (char c : w->name)
            if (c != ' ' && c != '(' && c != ')') name += c;
        // The walk goes from the widget up to the root, so each name is put in front. A "Title
        // (1)" inside "Main Panel" becomes "MainPanel.Title1"; renaming or moving a widget
        // therefore changes its key.
        names.insert(names.begin(), name);
    }
    std::string key;
    for (const std::string& name : names) key += (key.empty() ? "" : ".") + name;
    return key;
}

void AutoInternationalize::Apply(engine::Widget& widget) {
    if (auto* text = dynamic_cast<engine::Text*>(&widget)) text->SetText(LEManager::Get(KeyOf(widget)));
}

// ---- replacement shader -------------------------------------------------------------------------

void RenderWithShader::RegisterShaders() {
    // Textured surfaces show the plain texture without the vertex colour, others the vertex colour
    // alone. The input names have to match the outputs of the vertex shader it is paired with.
    engine::ReplacementShaders::Register("Unlit", "#version 330 core\n"
                                                  "in vec4 vColor;\n"
                                                  "in vec2 vUv;\n"
                                                  "uniform sampler2D uTexture;\n"
                                                  "uniform int uTextured;\n"
                                                  "out vec4 outColor;\n"
                                                  "void main() {\n"
                                                  "    outColor = uTextured != 0 ? texture(uTexture, vUv) : vColor;\n"
                                                  "}\n");
}

void RenderWithShader::Apply() {
    auto* map = GetComponent<MapCamera>();
    if (!map || !map->DrawnCamera()) return;
    const std::optional<std::string> wanted = replaced ? std::optional<std::string>(ReplaceShader) : std::nullopt;
    // The camera is touched only on a change. applied_ is recorded after the call, so a request
    // made without a camera stays pending.
    if (wanted == applied_) return;
    engine::SetCameraReplacementShader(map->DrawnCamera(), wanted);
    applied_ = wanted;
}

void RenderWithShader::OnEnable() {
    engine::Log::Info("Replacement shader ON");
    replaced = true;
    Apply();
}

// Repeating this catches a camera that appears after OnEnable and a ReplaceShader name changed
// while enabled.
void RenderWithShader::Update() { Apply(); }

void RenderWithShader::OnDisable() {
    engine::Log::Info("Replacement shader OFF");
    // Must be cleared before Apply, which then asks for no shader and so removes the replacement.
    replaced = false;
    Apply();
}
