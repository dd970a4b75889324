/*
 * Draws a scene-type icon by filling fixed symbol slots, of which one holder's group is shown at a
 * time. The scene and incident overloads turn a type into an icon set through sceneTypeIcons and
 * pass it to the main UpdateIcon. That one compares it with lastRespons and skips the work when
 * nothing changed.
 */
#include "ui/toolkit/pictures/UISceneIcon.h"

#include "engine/render/Texture.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"

SeamFn<ResponseSceneTypeIcons(std::int32_t)> UISceneIcon::sceneTypeIcons{"UISceneIcon::sceneTypeIcons"};

namespace {

std::shared_ptr<engine::Image> Inert(engine::Widget& parent, const std::string& name) {
    auto image = parent.AddChild<engine::Image>(name);
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// Where each slot sits in its holder, in design units from the icon's
// centre: one symbol in the middle, two side by side, three as a triangle.
constexpr engine::Vector2 kSlotPlace[6] = {{0, 0}, {-12.8f, 0}, {12.8f, 0}, {0, 9}, {-15.25f, -9}, {15.25f, -9}};

}  // namespace

// Creation order is drawing order: background, frame, then the symbol holders on top.
UISceneIcon::UISceneIcon(std::string widgetName) : engine::Widget(std::move(widgetName)) {
    background = Inert(*this, "Background");
    background->Stretch();
    frame = Inert(*this, "Frame");
    frame->Stretch();
    frame->SetActive(false);
    for (int h = 0; h < 3; ++h) {
        SymbolContainers[h] = AddChild<engine::Widget>("Symbols" + std::to_string(h + 1));
        SymbolContainers[h]->Stretch();
        SymbolContainers[h]->SetActive(false);
    }
    // Slot 0 belongs to the first holder, 1 and 2 to the second, 3 to 5 to the third, so switching
    // one holder shows or hides a whole layout.
    const int holderOf[6] = {0, 1, 1, 2, 2, 2};
    for (int slot = 0; slot < 6; ++slot) {
        Symbols[slot] = Inert(*SymbolContainers[holderOf[slot]], "Symbol" + std::to_string(slot));
        Symbols[slot]->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        Symbols[slot]->SetAnchoredPosition(kSlotPlace[slot]);
    }
}

void UISceneIcon::Put(int slot, const std::shared_ptr<engine::Sprite>& sprite, float factor) {
    engine::Image& image = *Symbols[slot];
    image.SetSprite(sprite);
    // Natural size, then scaled; without a picture the slot draws nothing.
    const engine::Vector2 natural = sprite ? engine::Vector2{sprite->rect.width, sprite->rect.height} : engine::Vector2{};
    image.SetSizeDelta(natural * factor);
    image.SetActive(sprite != nullptr);
}

void UISceneIcon::UpdateIcon(const ResponseSceneTypeIcons& icons) {
    // Sprites compare by pointer. inGame and changeSize are not compared, so set them before the
    // update.
    if (lastRespons && *lastRespons == icons) return;
    lastRespons = icons;
    background->SetSprite(inGame ? icons.backGroundInGame : icons.backGround);
    background->preserveAspect = true;
    for (auto& holder : SymbolContainers) holder->SetActive(false);
    // A list shorter than the layout needs yields null, and that slot stays empty.
    const auto symbol = [&](std::size_t i) {
        return i < icons.symbolIcons.size() ? icons.symbolIcons[i] : std::shared_ptr<engine::Sprite>();
    };
    switch (icons.backgroundType) {
        case 0:
            SymbolContainers[0]->SetActive(true);
            Put(0, symbol(0), changeSize * 0.8f);
            break;
        case 1:
            SymbolContainers[1]->SetActive(true);
            Put(1, symbol(0), changeSize * 0.6f);
            Put(2, symbol(1), changeSize * 0.6f);
            break;
        case 2:
            SymbolContainers[2]->SetActive(true);
            // The second symbol goes on top, the first lower left and the third lower right.
            Put(3, symbol(1), changeSize * 0.5f);
            Put(4, symbol(0), changeSize * 0.5f);
            Put(5, symbol(2), changeSize * 0.5f);
            break;
        default: break;
    }
    // Offsets grow with the symbols: at changeSize 2, slot 1 moves from -12.8 to -25.6.
    for (int slot = 0; slot < 4; ++slot) Symbols[slot]->SetAnchoredPosition(kSlotPlace[slot] * changeSize);
    // The lower two of the three-symbol layout; the top one keeps its place.
    Symbols[5]->SetAnchoredPosition({15.25f * changeSize, -9 * changeSize});
    Symbols[4]->SetAnchoredPosition({-15.25f * changeSize, -9 * changeSize});
}

void UISceneIcon::UpdateIcon(const Scene& scene) { UpdateIcon(sceneTypeIcons(scene.sceneType())); }

void UISceneIcon::UpdateIcon(const Incident& incident) {
    std::int32_t type = 0;
    // Shared bits count once: types 1, 4 and 4 combine to 5. An incident without scenes asks for
    // type 0.
    for (Scene* scene : incident.GetScenes()) type |= scene->sceneType();
    UpdateIcon(sceneTypeIcons(type));
}

void UISceneIcon::OnActiveChanged() {
    if (!activeSelf()) lastRespons.reset();
}
