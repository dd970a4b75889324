#pragma once
// The squads tab of the management screen: one editor row per squad, the last
// squad of the game's list on top, filtered by service and district; with the
// pieces the squad rows and shops share: the squad-row base with its free-seat
// markers, the squad filter buttons and the shops' sort drop-down base.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/area/DistrictFwd.h"
#include "engine/core/Event.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollView.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/catalogue/ManagementObject.h"
#include "model/squads/Squad.h"
#include "ui/duty/root/FilterButton.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/squads/NewSquadLabel.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"

// The squad filter buttons: the dot marks the service the squads (or, for a
// shop button, the shops) are filtered by.
class SquadFilterButton : public FilterButton {
public:
    explicit SquadFilterButton(ObjectType mode, bool isShop = false);
    bool isShop = false;
    std::shared_ptr<engine::Widget> SelectionDot;
    bool used = false;
    void Trigger() override;
    void HandleFilterChange(bool filterSquads, ObjectType mode, District* district);

private:
    engine::Subscription filter_;
};

class SquadsPanel : public SceneSingleton<SquadsPanel>,
                    public ListView<std::shared_ptr<Squad>, NewSquadLabel>,
                    public ISquadsPanel {
public:
    using ObjectType = ManagementObject::ObjectType;
    ObjectType filterMode = ObjectType::NONE;
    // The district of the last squad filter event (none: all districts).
    std::optional<int64_t> districtId;
    std::shared_ptr<engine::ScrollView> scrollRect;
    static inline bool turnOffWhatNotInViewEnabel = true;
    // How often the list was scrolled to the bottom (now and two frames later).
    int scrolledToBottom = 0;
    std::vector<std::unique_ptr<SquadFilterButton>> filterButtons;

    SquadsPanel() { TemplateName = NewSquadLabel::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<Squad>& squad) const override;

    void Awake() override;
    void OnDestroy() override;

    void UpdateSquadList(const std::vector<std::shared_ptr<Squad>>& squads, bool scrollDown);
    void Filter(bool filterSquads, ObjectType mode, District* district);
    void ClearAllWarningMassages();
    INewSquadLabel* GetNewSquadLabel(const std::shared_ptr<Squad>& squad) override;
    NewSquadLabel* RowOfSquad(const std::shared_ptr<Squad>& squad) const { return RowOf(squad); }
    engine::ScrollView* GetScrollRect() const { return scrollRect.get(); }
    void TurnOffWhatNotInView();
    static bool IsOnRectTransform(const engine::Rect& rect, engine::Vector2 point);

    // Builds the panel's list into the shell's squads frame (on the shell's object).
    static SquadsPanel* Build(engine::GameObject& host, engine::Widget& frame);

private:
    engine::Routine ScrollToBottomLater(std::weak_ptr<engine::ScrollView> scroll);
    std::vector<engine::Subscription> subscriptions_;
};

// The base of the shops' sort drop-downs: the options are the texts of the
// order names (an underscore read as a blank where asked), and a change of
// the value announces the order.
class SortOrderSelector {
public:
    virtual ~SortOrderSelector() = default;
    std::shared_ptr<engine::Dropdown> dropdown;
    std::vector<std::string> orders;
    int dropDownValueBeforeDisable = 0;

    virtual std::vector<std::string> GetSortType() const = 0;
    virtual bool ReplaceFloorSign() const { return false; }
    virtual void OnOrderChange(int index) = 0;

    void Init(std::shared_ptr<engine::Dropdown> dropdown);
    void GetOrdersNamesFromLeManager();
    void Start() { OnOrderChange(dropdown ? dropdown->value() : 0); }
    void OnDisable() { dropDownValueBeforeDisable = dropdown ? dropdown->value() : 0; }
    void OnEnable();
};
