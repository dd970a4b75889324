#pragma once
// The team-member shop and reserve of the management screen: the people on
// sale and the hired ones in no squad, both narrowed by the service filter.
// A shop row buys its person into the selected squad (its button blocked
// while the money does not cover the price); a reserve row assigns its
// member without buying. The hospital and quarantine lists sit below.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/catalogue/ManagementObject.h"
#include "model/game/LevelDataExtensions.h"
#include "model/game/LevelDataHelperFwd.h"
#include "model/people/TeamMember.h"
#include "ui/management/squads/RowDrags.h"
#include "ui/management/squads/TrashSlide.h"
#include "ui/toolkit/input/MoveLeftRight.h"
#include "ui/management/shops/ShopPanelBase.h"
#include "ui/management/members/HospitalLists.h"
#include "ui/management/members/MemberCard.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/toolkit/input/BlockingForReason.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/input/HoldableButton.h"
#include "ui/toolkit/lists/ListView.h"

class District;
class TeamMemberTagShow;

class TeamMemberLabel : public ClickableListElement<std::shared_ptr<PersonResource>>, public MemberCard {
public:
    static constexpr const char* kTemplate = "TeamMemberGridLabel";
    // dismissable: the row has a remove button and a trash strip (the reserve's rows).
    explicit TeamMemberLabel(std::string name = kTemplate, bool dismissable = true);
    void UpdateElementData(const std::shared_ptr<PersonResource>& person) override;
    void OnDespawnElementData() override;
    void Tick(float deltaTime) override;
    // Assigns the person to the selected squad (a dispatcher to the selected district).
    void ButtonAction() override;
    // Dismisses the row's member; only a row whose remove button is shown does.
    void MyDelete();
    void Delete() { MyDelete(); }
    // Dropped onto a squad's part by its face, the row does its tap there.
    std::unique_ptr<TeamMemberGridLabelDrag> drag;
    // None on rows that cannot dismiss. Held until full: a dismissal cannot be undone.
    std::shared_ptr<HoldableButton> removeButton;
    std::unique_ptr<MoveLeftRight> moveLeftRight;
    // Slid sideways onto its trash strip, the row dismisses its member.
    std::unique_ptr<DragTeamMemberGridLabel> slide;
    // Beside the upkeep: a coin, or a dog's or a robot's own mark.
    std::shared_ptr<engine::Image> salaryIcon;
    std::shared_ptr<engine::Sprite> dogSalaryIcon, robotSalaryIcon, defaultSalarySprite;

private:
    // The remove button's cross at rest; its caption shows while it is held.
    std::shared_ptr<engine::Widget> removeCross_;
};

class TeamMemberShopLabel : public TeamMemberLabel {
public:
    static constexpr const char* kTemplate = "TeamMemberShopGridLabel";
    TeamMemberShopLabel();
    std::shared_ptr<engine::Text> price;

    void UpdateElementData(const std::shared_ptr<PersonResource>& person) override;
    void OnSetupElementData() override;
    void OnDespawnElementData() override;
    void ButtonAction() override;
    // Whether the purchase sound may play: not into a full squad without a
    // member chosen for replacement, and only with the money for the price.
    bool CanBuyMember() const;
    void CheckAffordable();
    bool Blocked() const { return buttonInteractableChange && buttonInteractableChange->Blocking(); }

private:
    engine::Subscription money_;
};

class TeamMemberShop : public MemberList<std::shared_ptr<PersonResource>, TeamMemberShopLabel> {
public:
    TeamMemberShop() { TemplateName = TeamMemberShopLabel::kTemplate; }
    // NONE hides the dispatchers; any other filter shows its own service only.
    bool IsFiltered(const std::shared_ptr<PersonResource>& person) const override;
};

class TeamMemberReserve : public MemberList<std::shared_ptr<PersonResource>, TeamMemberLabel> {
public:
    TeamMemberReserve() { TemplateName = TeamMemberLabel::kTemplate; }
    // As the shop, with soldiers shown under ARMY only.
    bool IsFiltered(const std::shared_ptr<PersonResource>& person) const override;
};

class TeamMemberPanel : public SceneSingleton<TeamMemberPanel>, public ShopPanelBase {
public:
    using SortOrder = PersonSortOrder;
    // One order for every member list of the program.
    static inline SortOrder MembersSortOrder = SortOrder::Price;
    TeamMemberShop teamMemberShop;
    TeamMemberReserve teamMemberReserve;
    TeamMemberHospital teamMemberHospital;
    TeamMemberPandemic teamMemberPandemic;
    TeamMemberPanel() { ShowsLists(teamMemberShop, teamMemberReserve, teamMemberHospital, teamMemberPandemic); }
    // Above the reserve under the dispatcher filter: the selected district's
    // dispatcher leaves it.
    std::shared_ptr<engine::Button> removeDispatcherFromSelectedDistrictBtn;
    std::shared_ptr<engine::Text> removeDispatcherFromSelectedDistrictText;
    // Hides the shop while view-only mode blocks it.
    std::unique_ptr<ObjectSetActivetveChange> teamMemberShopObjectSetActivetveChange;
    bool viewOnly = false;
    // The shop's list; its normal placement; its placement in the dispatcher
    // layout, which takes the member information view's room at the top.
    std::shared_ptr<engine::Widget> contentPanelRealDispatcher, contentPanelRealCopyDispatcher,
        contentPanelFakeDispatcher;
    // The backgrounds of the normal and of the dispatcher layout.
    std::shared_ptr<engine::Image> backGroundTurnOffFakeDispatcher, backGroundTurnOnFakeDispatcher;
    std::shared_ptr<TeamMemberTagShow> infoSection;
    bool dispatcherLayout = false;

    void Awake() override;
    void OnDestroy() override;
    void UpdateShop(const std::vector<std::shared_ptr<PersonResource>>& people);
    void UpdateReserve(const std::vector<std::shared_ptr<PersonResource>>& people);
    // The hospital and quarantine views are shown only with someone in them.
    void UpdateHospitalized(const std::vector<std::shared_ptr<TeamMember>>& members);
    void UpdatePandemic(const std::vector<std::shared_ptr<TeamMember>>& members);
    void Filter(bool filterSquads, ManagementObject::ObjectType filterMode, District* district) override;
    // Pressable only for a selected district with a dispatcher.
    void UpdateRemoveDispatcherFromDistrictBtnState(District* district, bool wasClicked);
    void Start() override;
    void Sort(SortOrder order);
    // View-only mode hides the shop (its reason ReasonOnlyView).
    void SetBlockByOnlyViewMode(bool viewOnly);
    bool ShopBlocked() const;
    // The dispatcher layout: no information view, the shop list moved up
    // into its room, the dispatcher background, the reserve's extra row.
    void PrepareForDispatchers();
    // Back to the normal layout; the information view stays hidden until its
    // next update, and the district selection is cleared.
    void CleanForDispatchers();

    static TeamMemberPanel* Build(engine::GameObject& host, engine::Widget& frame);
};

// The member lists' sort drop-down; its captions read the order names with
// blanks for underscores.
class MemberSelector : public SortOrderSelector {
public:
    static inline ChangeEvent<TeamMemberPanel::SortOrder> UpdateMembersShopSortOrder;
    std::vector<std::string> GetSortType() const override;
    bool ReplaceFloorSign() const override { return true; }
    void OnOrderChange(int index) override;
    static void VerifyHandlers(IVerifyEventHandlers& verifier);
};
