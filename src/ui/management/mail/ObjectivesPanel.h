#pragma once
// The objectives tab of the management screen: one card per objective of
// the game that is not hidden (its title, description, state, the duties
// left and a progress bar; completed and failed ones carry a ribbon), under
// three filter tabs (all, in progress, completed). Opening the tab marks the
// listed objectives as seen and announces them, and shows the in-progress tab.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/game/LevelDataExtensions.h"
#include "model/story/GenericObjective.h"
#include "ui/toolkit/lists/ListElement.h"
#include "ui/toolkit/lists/ListView.h"
#include "ui/toolkit/looks/UiToggler.h"

class ObjectiveLabel : public ListElement<std::shared_ptr<GenericObjective>> {
public:
    static constexpr const char* kTemplate = "ObjectiveLabel";
    // The smallest value the bar draws, so that a little progress still shows.
    static constexpr float MIN_WIDTH = 10;
    ObjectiveLabel();

    std::shared_ptr<engine::Text> titleText, objectiveText, dutiesLeftText, statusText, progressText;
    std::shared_ptr<engine::Image> background, checkmarkTicked, checkmarkUnticked, ribbonSuccess, ribbonFailure;
    std::shared_ptr<engine::Image> progressBarImage;
    std::shared_ptr<engine::Slider> progressBar;

    void UpdateElementData(const std::shared_ptr<GenericObjective>& objective) override;
    void SetProgress(const std::shared_ptr<GenericObjective>& objective);
    void Success();
    void Failure();
    // The duties an objective in progress has left on the game's current duty.
    static int32_t DutiesLeft(const GenericObjective& objective);
    // The bar's value and its percentage text for a progress (1 is all done).
    static float BarValue(float progress);
    static std::string PercentText(float progress);

private:
    // A card is reused for other objectives: each binding starts from the
    // in-progress look.
    void ResetLook();
};

class ObjectivesPanel : public SceneSingleton<ObjectivesPanel>,
                        public ListView<std::shared_ptr<GenericObjective>, ObjectiveLabel> {
public:
    enum Filter { ALL = 0, IN_PROGRESS = 1, COMPLETED = 2 };
    // Each opening, with the objectives that have cards.
    static inline ChangeEvent<const std::vector<std::shared_ptr<GenericObjective>>&> OnObjectivePanelShown;

    ObjectivesPanel() { TemplateName = ObjectiveLabel::kTemplate; }
    // Made with their buttons; one shown at a time.
    std::unique_ptr<UiToggler> allToggle, uncompletedToggle, completedToggle;
    UiToggleGroup tabs;
    int filter = ALL;

    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<GenericObjective>& objective) const override;

    void Awake() override;
    void OnDestroy() override;
    // The game's objectives, newest first.
    void UpdateObjectives();
    // A change of the objectives: listed in the given order.
    void UpdateThisList(const std::vector<std::shared_ptr<GenericObjective>>& objectives);
    void SetObjectivesAsSeen();
    // The filter follows the tab shown.
    void UpdateToggleState();
    // The tab opened: the newest list, marked seen and announced, on the in-progress tab.
    void OnShown();
    std::vector<std::shared_ptr<GenericObjective>> Listed() const { return listed_; }

    static ObjectivesPanel* Build(engine::GameObject& host, engine::Widget& frame);

private:
    void Show(std::vector<std::shared_ptr<GenericObjective>> objectives);
    std::vector<std::shared_ptr<GenericObjective>> listed_;
    std::vector<engine::Subscription> subscriptions_;
};
