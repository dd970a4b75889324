#pragma once
// The reputation entry of the top bar: the total of this duty's changes, and
// its drop panel with a three-line summary of the newest changes and a list
// of up to nine. Debug changes refresh the total without being listed.
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "model/game/ReputationInfo.h"
#include "ui/toolkit/lists/ListView.h"

class GameManager;

struct ReputationColors {
    engine::Color colorAdd{0, 1, 0, 1};
    engine::Color colorRemove{1, 0, 0, 1};
    engine::Color neutral{13 / 255.0f, 240 / 255.0f, 190 / 255.0f, 1};

    // "+2.5" in colorAdd above 0; otherwise the change truncated to a whole
    // number, colorRemove below 0 and neutral at 0.
    std::string ValueText(float change) const;
    engine::Color ValueColor(float change) const;
};

class ReputationLabel : public ListElement<std::shared_ptr<ReputationInfo>> {
public:
    static constexpr const char* kTemplate = "ReputationLabel";
    explicit ReputationLabel(std::string widgetName = kTemplate) : ListElement(std::move(widgetName)) {}

    std::shared_ptr<engine::Text> incidentName, reputationChange;
    ReputationColors colors;

    void UpdateElementData(const std::shared_ptr<ReputationInfo>& info) override;
    static std::shared_ptr<engine::Widget> BuildTemplate();
};

class ReputationLayerList : public ListView<std::shared_ptr<ReputationInfo>, ReputationLabel> {
public:
    struct SummaryLine {
        std::shared_ptr<engine::Widget> line;
        std::shared_ptr<engine::Text> text, textValue;
    };

    ReputationLayerList();
    ~ReputationLayerList() override;

    ReputationColors colors;
    std::shared_ptr<engine::Button> buttonOpen;
    std::shared_ptr<engine::Text> allReputation;
    int maxAmountOfMessages = 9;
    std::shared_ptr<engine::Widget> noReputationChangeObj;
    float curentReputation = 0;
    std::deque<std::shared_ptr<ReputationInfo>> queueReputationInfo;
    std::shared_ptr<engine::Widget> _reputationTooltipAll;
    SummaryLine summary[3];

    // The other drop panels' closing, and the top-bar flag of the opening,
    // set by the duty interface.
    std::function<void()> closeOtherDropPanels;

    // Subscribes to the changes and the duty end, binds the open button.
    void Start(GameManager* duty);
    void UpdateReputation(const ReputationInfo& info);
    void OpenReputationList();
    void HideReputationTopBotomObject();
    void UpdateList2();
    void OnDutyEnded();
    bool CanWaitTimeUpdateElement() const override { return false; }

private:
    std::vector<std::shared_ptr<ReputationInfo>> Listed() const;
    // Both end with the list; a subscription to a duty controller already
    // gone is simply dropped.
    engine::Subscription changed_, dutyEnded_;
};
