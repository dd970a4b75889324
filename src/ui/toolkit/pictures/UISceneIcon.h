#pragma once
// A scene-type icon on the interface: a background shape with one, two or
// three small symbols on it in one of three fixed layouts. It redraws only
// when the icon set changed; hidden, it forgets the set, so that the next
// update always redraws.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/core/Seam.h"

class Scene;
class Incident;

// A scene's icon set, compared by value (backgrounds, layout and symbols).
struct ResponseSceneTypeIcons {
    std::shared_ptr<engine::Sprite> backGround, backGroundInGame;
    // The symbol layout: 0 one symbol, 1 two, 2 three.
    std::int32_t backgroundType = 0;
    std::vector<std::shared_ptr<engine::Sprite>> symbolIcons;
    bool operator==(const ResponseSceneTypeIcons&) const = default;
};

class UISceneIcon : public engine::Widget {
public:
    // The design size the symbols' natural sizes and offsets are meant for.
    static constexpr float kDesignSide = 64;
    explicit UISceneIcon(std::string widgetName = "UISceneIcon");

    std::shared_ptr<engine::Image> background, frame;
    std::array<std::shared_ptr<engine::Widget>, 3> SymbolContainers;
    std::array<std::shared_ptr<engine::Image>, 6> Symbols;
    // Scale of the symbols and their offsets against the design size.
    float changeSize = 1;
    bool inGame = false;
    std::optional<ResponseSceneTypeIcons> lastRespons;

    void UpdateIcon(const ResponseSceneTypeIcons& icons);
    // The set for the scene's type, and for the incident's combined type
    // (the OR of its scenes' types), from the screen's icon table.
    void UpdateIcon(const Scene& scene);
    void UpdateIcon(const Incident& incident);
    // The icon set of a scene type, from the table of the screen that owns it.
    static SeamFn<ResponseSceneTypeIcons(std::int32_t)> sceneTypeIcons;

protected:
    void OnActiveChanged() override;

private:
    void Put(int slot, const std::shared_ptr<engine::Sprite>& sprite, float factor);
};
