#pragma once
// The tutorial's text panel and the screen slots it can stand in. Showing
// the panel moves it under the slot's container and opens it; hiding shrinks
// it to nothing (then it takes no clicks). The open and close run on real
// time: tutorials stop the game clock while they talk.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

enum class TutorialPanelScreenPositions {
    NONE = 0,
    LEFT = 1,
    TOP_LEFT = 2,
    RIGHT = 3,
    DOWN = 4,
    UP = 5,
    MIDDLE = 6,
    CALL = 7,
    TOP1_Android = 8,
    TOP2_Android = 9,
    TOP3_Android = 10,
};

// One slot's place on the screen: a child of the panel's container.
class TutorialScreenContainer : public engine::Widget {
public:
    explicit TutorialScreenContainer(std::string name = "Slot") : engine::Widget(std::move(name)) {}
    TutorialPanelScreenPositions screenPosition = TutorialPanelScreenPositions::NONE;
    TutorialPanelScreenPositions GetScreenPosition() const { return screenPosition; }
};

class TutorialPanel : public engine::Panel {
public:
    explicit TutorialPanel(std::string name = "TutorialPanel") : engine::Panel(std::move(name)) { SetTicks(true); }

    // The name of a slot's container child ("middle" for the slots without one of their own).
    static const char* ContainerName(TutorialPanelScreenPositions slot);

    std::shared_ptr<engine::Text> Text, Title;
    // Its children are the slot containers (an ancestor of the panel once
    // shown, so not held here).
    engine::Widget* PanelContainer = nullptr;
    std::shared_ptr<engine::Widget> tutorialWindow;
    std::shared_ptr<engine::Image> maskSprite;
    std::map<TutorialPanelScreenPositions, engine::Widget*> allTutorialScreenContainers;

    // The slot containers from the container's children; the mask shown.
    void Create();
    void InitContainers();
    void ShowPanel(TutorialPanelScreenPositions slot, const std::string& text);
    void HidePanel();
    // The slot's container rectangle, none when the container has no such child.
    engine::Widget* GetRect(TutorialPanelScreenPositions slot) const;

    // 0 closed .. 1 open.
    float Scale() const { return scale_; }
    bool IsOpen() const { return opening_; }
    float TimeSinceOpened() const { return sinceOpened_; }

    void Tick(float deltaTime) override;

    static constexpr float kAnimationSeconds = 0.2f;

private:
    float scale_ = 0;
    bool opening_ = false;
    float sinceOpened_ = 0;
};
