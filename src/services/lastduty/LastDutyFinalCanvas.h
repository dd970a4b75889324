#pragma once
// The closing screen after the story's last duty: the ending line, an
// invitation to the maker's game Velsharrow with a button to its store
// page, and a continue button. Inside a cut-scene, continue ends the
// cut-scene (whose end goes on with the game); on its own it hides itself.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Canvas;
class Text;
class Widget;
}  // namespace engine

class LastDutyFinalCanvas : public engine::Component {
public:
    static constexpr const char* kCanvasName = "LastDutyFinalCanvas";
    static constexpr int kSortingOrder = 960;
    static constexpr const char* kPromotedGame = "Velsharrow";
    // The promoted game's store page; nothing opens while it is empty.
    static inline std::string storePageUrl;

    // The screen's canvas and widgets with this component on a new object
    // below `parent` (inactive until the object is).
    static LastDutyFinalCanvas* Create(engine::GameObject* parent, bool inCutscene);

    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::Widget> screen;
    std::shared_ptr<engine::Text> continuedText, promoText;
    std::shared_ptr<engine::Button> storeBtn, continueBtn;
    bool inCutscene = true;

    void OnContinueClickAction();
    void OnStoreClickAction();
    static void OpenUrl(const std::string& url);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
