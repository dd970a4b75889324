/*
 * Turns pointer events on a scene's map tag into selecting the scene or sending squads to it, and
 * draws the tag's symbols. The pointer handlers choose a gesture by the configured control type
 * and end in InteractWithScene or ShowSceneInformationPanel, which both select through
 * InvokeSceneOnClick, where quick repeats are dropped. The countdown in currentTimeToShow links
 * the held, up and released handlers. BuildSymbolSlots has to run before UpdateTag can show
 * symbols, since UpdateTag only switches, fills and scales the slots made there.
 */
#include "incidents/marker/SceneTag.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "app/config/Config.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "model/duty/GameManager.h"

Seam<ISceneTagActions> SceneTag::actions{"SceneTag::actions"};
SeamFn<std::vector<std::shared_ptr<engine::Sprite>>(std::int32_t sceneType, const IncidentScene* model)>
    SceneTag::symbolsFor{"SceneTag::symbolsFor"};
SeamFn<void(SceneTag& tag, const std::string* name)> SceneTag::tooltip{"SceneTag::tooltip"};

namespace {

// Read from the configuration at each event, so a changed control setting applies from the next
// one.
bool Classic() {
    return Config::instance().playerConfig.preferredControlsType == MobileControlsType::Classic;
}

}  // namespace

bool ISceneTagActions::InManagement() const {
    const GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == GameManager::GameMode::MANAGEMENT;
}

void ISceneTagActions::Select(Scene& scene, bool showInfoPanel) { scene.OnClick(showInfoPanel, false); }

ISceneTagActions& SceneTag::Actions() { return actions.Get(); }

IUnitScene* SceneTag::TaggedScene() { return scene.Get(); }

float SceneTag::GetOrder() const { return transform() ? transform()->position().z : 0.0f; }

void SceneTag::LeftMouseButtonUp() {
    if (Classic()) {
        ShowSceneInformationPanel();
        return;
    }
    // The difference is the time held so far: 0.06 s sends, while 0.2 s neither sends nor opens
    // the panel. This has to run before LeftMouseButtonReleased refills the countdown, or a long
    // hold would also read as a tap.
    if (TimeToShow - currentTimeToShow < 0.1f) InteractWithScene();
}

void SceneTag::MouseOver() {
    // A scene whose report left its title empty would open an empty window.
    if (!tooltipName || tooltipName->empty() || hidden) return;
    tooltipShown_ = true;
    tooltip(*this, &*tooltipName);
}

void SceneTag::MouseOut() {
    // The window is shared, so only a tag that opened it may close it. The flag also makes a
    // second call, such as OnDisable after a pointer exit, do nothing.
    if (!tooltipShown_) return;
    tooltipShown_ = false;
    tooltip(*this, nullptr);
}

// A tag that goes while its tooltip is open gets no pointer exit.
void SceneTag::OnDisable() { MouseOut(); }

void SceneTag::SetTooltipTitle(const std::string& shownTitle) {
    std::string upper = shownTitle;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    tooltipName = std::move(upper);
}

void SceneTag::RightMouseButtonClick() {
    if (Classic()) InteractWithScene();
}

void SceneTag::LeftMouseButtonHeld() {
    if (Classic()) return;
    const bool before = currentTimeToShow > 0;
    // Unscaled time keeps the hold working while the game is paused or sped up. With 0.01 s left,
    // a 0.016 s frame crosses zero and opens the panel; on the next frame `before` is false.
    currentTimeToShow -= engine::Time::unscaledDeltaTime();
    // Opens once per hold, on the frame the hold time runs out.
    if (before && currentTimeToShow <= 0) ShowSceneInformationPanel();
}

void SceneTag::LeftMouseButtonReleased(IClickable* /*under*/) { currentTimeToShow = TimeToShow; }

void SceneTag::InteractWithScene() {
    if (Actions().InManagement()) return;
    InvokeSceneOnClick(false);
    // Fetched only after the selection has run, because that runs other code and the scene may be
    // gone by then.
    Scene* target = scene.Get();
    if (hidden || !target) return;
    Actions().SendSelectedSquads(*target);
}

void SceneTag::ShowSceneInformationPanel() {
    if (hidden) return;
    InvokeSceneOnClick(true);
}

void SceneTag::InvokeSceneOnClick(bool showInfoPanel) {
    Scene* target = scene.Get();
    if (!target) return;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // A dropped click leaves the stamp alone: after a selection at 10.0 s, one at 10.4 s is
    // dropped and one at 10.6 s goes through. Another scene is selected at once.
    if (sceneLastClick.Get() == target && timeSceneLastClick && now - *timeSceneLastClick <= 0.5) return;
    try {
        Actions().Select(*target, showInfoPanel);
    } catch (const std::exception& e) {
        // A select that failed is no click to repeat: the next one goes through.
        engine::Log::Error(std::string("try catch sceneOnClick ") + e.what());
        return;
    }
    sceneLastClick = engine::Handle<Scene>(target);
    timeSceneLastClick = now;
}

void SceneTag::ToggleCollider(bool on) {
    if (engine::GameObject* object = gameObject())
        for (auto* collider : object->GetComponents<engine::PlaneCollider>()) collider->SetEnabled(on);
}

// Builds all three layouts up front, so a later change of symbols creates no objects. The side is
// kept because UpdateTag scales pictures by it.
void SceneTag::BuildSymbolSlots(float side) {
    engine::GameObject* object = gameObject();
    if (!object) return;
    symbolSide_ = side;
    // Slot sides and centres across the plate for one, two and three symbols.
    const float sides[3] = {side * 0.75f, side * 0.5f, side * 0.34f};
    // Runs on across the layouts, giving the first slots 0, 1 and 3 that UpdateTag relies on.
    int slot = 0;
    for (int layout = 0; layout < 3; ++layout) {
        engine::GameObject* container =
            engine::GameObject::Create("Symbols" + std::to_string(layout + 1), object->transform()).Get();
        container->transform()->SetLocalPosition({0, 0.002f, 0});
        SymbolContainers[static_cast<std::size_t>(layout)] = container;
        const int count = layout + 1;
        const float s = sides[layout];
        for (int i = 0; i < count; ++i, ++slot) {
            engine::GameObject* picture = engine::GameObject::Create("Symbol", container->transform()).Get();
            // Centres the row on the container with a 5% gap between slots. For two symbols and a
            // side of 0.08, s is 0.04 and the centres lie at -0.021 and 0.021.
            const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * s * 1.05f;
            picture->transform()->SetLocalPosition({x, 0, 0});
            picture->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
            auto* renderer = picture->AddComponent<engine::SpriteRendererComponent>();
            renderer->renderer->sortingOrder = 20;
            Symbols[static_cast<std::size_t>(slot)] = renderer;
        }
        container->SetActive(false);
    }
}

void SceneTag::UpdateTag(Scene& marker) {
    // A non-zero view type takes the place of the scene's real type.
    const std::int32_t type = marker.sceneTypeView ? marker.sceneTypeView : marker.sceneType();
    std::vector<std::shared_ptr<engine::Sprite>> symbols;
    if (symbolsFor) symbols = symbolsFor(type, marker.incidentScene.get());
    // Nulls go before the count, so a missing picture neither picks a wider layout nor leaves a
    // hole in the row.
    std::erase(symbols, nullptr);
    // Symbols past the third are not shown.
    const std::size_t shown = std::min<std::size_t>(symbols.size(), 3);
    static constexpr std::size_t firstSlot[3] = {0, 1, 3};
    for (std::size_t layout = 0; layout < 3; ++layout) {
        engine::GameObject* container = SymbolContainers[layout];
        if (!container) continue;
        const bool on = shown == layout + 1;
        container->SetActive(on);
        if (!on) continue;
        for (std::size_t i = 0; i <= layout; ++i) {
            engine::SpriteRendererComponent* slot = Symbols[firstSlot[layout] + i];
            if (!slot) continue;
            slot->renderer->sprite = symbols[i];
            // Pictures are 100 pixels a map unit: each fills its slot.
            const float side = (layout == 0 ? 0.75f : layout == 1 ? 0.5f : 0.34f) * symbolSide_;
            // The fallback avoids a division by zero. For a slot side of 0.04, a picture 200
            // pixels wide gets a scale of 0.02, which makes its 2 units 0.04 wide.
            const float width = symbols[i]->rect.width > 0 ? symbols[i]->rect.width : 100.0f;
            const float scale = side * 100.0f / width;
            slot->transform()->SetLocalScale({scale, scale, scale});
        }
    }
    if (plainMark) plainMark->SetActive(shown == 0);
}
