#pragma once
// The presentation around the top bar's four drop panels: a drop panel that
// reports being shown and hidden, one bar entry whose button highlight is on
// exactly while its panel is shown, and the backing under the bar that grows
// to the height of the panel being opened.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

class SpeedButton;

class TopPanelObject : public engine::Panel {
public:
    explicit TopPanelObject(std::string widgetName = "TopPanelObject") : engine::Panel(std::move(widgetName)) {}
    engine::Event<> OnEnableAction;
    engine::Event<> OnDisableAction;
    float Height() const { return sizeDelta.y; }

protected:
    void OnActiveChanged() override;
};

class TopPanelInfoController;

class TopPanel {
public:
    enum class TopInformationType : int32_t { None = 0, Weather = 1, Reputation = 2, Time = 3, Radio = 4 };

    TopPanel(TopInformationType type, std::shared_ptr<TopPanelObject> panel, std::shared_ptr<engine::Widget> highlight);

    TopInformationType Type() const { return type; }
    engine::Widget* HighlightObj() const { return highlightObj.get(); }
    float Height() const { return topPanelObject ? topPanelObject->Height() : 0.0f; }

    TopInformationType type;
    std::shared_ptr<TopPanelObject> topPanelObject;
    std::shared_ptr<engine::Widget> highlightObj;
    std::shared_ptr<engine::Button> openPanelBtn;
    std::shared_ptr<SpeedButton> openSpeedPanelBtn;

    void EnableHighlightObj();
    void DisableHighlightObj();

private:
    engine::Subscription enabled_, disabled_;
};

class TopPanelInfoController : public engine::Panel {
public:
    using TopInformationType = TopPanel::TopInformationType;
    explicit TopPanelInfoController(std::string widgetName = "TopPanelInfoController")
        : engine::Panel(std::move(widgetName)) {
        SetTicks(true);
    }

    std::shared_ptr<TopPanel> weatherTopInfo, reputationTopInfo, timeTopInfo, radioTopInfo;
    float animationSpeed = 100;

    // Binds the entries' buttons (beside their other listeners) to ShowPanel,
    // and the panels' hiding to the backing: once a panel has closed, by its
    // button or another way, and none is shown, the backing folds away.
    void Bind();
    // Starts a growth from 0 to that entry's panel height; a growth already
    // running goes on beside it.
    void ShowPanel(TopInformationType type);
    // None for None; an out-of-range error naming "type" for another value.
    TopPanel* GetTopPanel(TopInformationType type) const;
    std::size_t RunningGrowths() const { return growths_.size(); }

    void Tick(float deltaTime) override;

private:
    bool Grow(TopPanel& entry, float deltaTime);
    struct Growth {
        TopPanel* entry;
        bool steppedThisFrame;
    };
    std::vector<Growth> growths_;
    engine::Subscription timeHold_;
    std::vector<engine::Subscription> panelHidden_;
    bool panelClosed_ = false;
};
