#pragma once
// The shop of ready-made squads: catalogue bundles turned into a concrete
// offer of a vehicle, people of the member shop and their gear, with a total
// price. A bundle is offered once career progress unlocks its parts; buying
// it makes a complete new squad in one step.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/game/ProgressData.h"
#include "model/squads/PredefinedSquad.h"
#include "ui/management/members/TeamMemberTag.h"
#include "ui/management/squads/NewSquadLabel.h"
#include "ui/management/shops/VehiclePanel.h"
#include "ui/toolkit/lists/ListView.h"

class District;

// One offered member of a bundle row.
class PredefinedSquadTeamMemberTag : public ListElement<std::shared_ptr<PredefinedSquadTeamMember>> {
public:
    static constexpr const char* kTemplate = "PredefinedTeamMemberTag";
    PredefinedSquadTeamMemberTag();
    std::shared_ptr<engine::Widget> gearGo;
    std::shared_ptr<engine::Image> gearIcon, portrait;
    TagTooltip tooltipTrigger, gearTooltipTrigger;
    // The bundle's vehicle, for the member's efficiencies with it.
    const VehicleType* vehicle = nullptr;
    void UpdateElementData(const std::shared_ptr<PredefinedSquadTeamMember>& offered) override;
};

class PredefinedSquadMembersList
    : public ListView<std::shared_ptr<PredefinedSquadTeamMember>, PredefinedSquadTeamMemberTag> {
public:
    PredefinedSquadMembersList() { TemplateName = PredefinedSquadTeamMemberTag::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<PredefinedSquadTeamMember>&) const override { return false; }
};

class PredefinedSquadLabel : public SquadLabelTemplate<std::shared_ptr<PredefinedSquad>> {
public:
    static constexpr const char* kTemplate = "PredefinedSquadLabel";
    static constexpr int kSeatMarkers = 8;
    PredefinedSquadLabel();

    std::shared_ptr<engine::Text> squadName, squadPrice, speed, transportText, memberSeats;
    std::shared_ptr<engine::Widget> unavailableLabel, membersRoot;
    std::shared_ptr<engine::Image> transportIcon;
    std::vector<std::shared_ptr<PredefinedSquadTeamMember>> teamMembers;
    bool buyable = true;
    bool buttonDefaultMaterial = true;
    TagTooltip infoTooltipTrigger, notEnoughFoundsTooltipTrigger;
    std::unique_ptr<PredefinedSquadMembersList> squadMembersList;

    void UpdateElementData(const std::shared_ptr<PredefinedSquad>& bundle) override;
    void OnSetupElementData() override;
    void OnDespawnElementData() override { updated_ = {}; }
    void ButtonAction() override { BuySquad(); }
    void SetBuyable(bool value);
    void SetAssignButtonMaterial();
    void BuySquad();
    bool CanBuySquad() const;
    // The class a member kind is filled with (exactly that class).
    static const std::type_info& GetMemberClassType(MemberType kind);

private:
    engine::Subscription updated_;
};

class PredefinedSquadsPanel : public SceneSingleton<PredefinedSquadsPanel>,
                              public ListView<std::shared_ptr<PredefinedSquad>, PredefinedSquadLabel> {
public:
    using ObjectType = ManagementObject::ObjectType;
    ObjectType filterMode = ObjectType::NONE;
    bool advancedTeamMembers = false, dog = false, robot = false, squadsUnlocked = false;
    std::vector<std::shared_ptr<PredefinedSquad>> unlockedSquads;
    std::vector<std::shared_ptr<PredefinedSquad>> waitingSquads;
    bool waitingLoaded = false;
    bool sorted = false;

    PredefinedSquadsPanel() { TemplateName = PredefinedSquadLabel::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<PredefinedSquad>& bundle) const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateProgress(ProgressData& progress);
    void CheckPredefinedSquadsAvailability(ProgressData& progress);
    bool CheckIfSomethingChanged(const ProgressData& progress) const;
    void LoadWaitingSquads();
    void UpdatePredefinedSquadList();
    void UpdateBuyButtonMaterial(int32_t money);
    void Filter(bool filterSquads, ObjectType mode, District* district);
    void Sort(VehiclePanel::SortOrder order);
    // The bundles in the order of the rows.
    std::vector<std::shared_ptr<PredefinedSquad>> RowOrder() const;

    static PredefinedSquadsPanel* Build(engine::GameObject& host, engine::Widget& frame);

private:
    std::vector<engine::Subscription> subscriptions_;
    bool listBehind_ = false;
};
