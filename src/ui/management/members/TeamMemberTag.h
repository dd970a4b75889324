#pragma once
// A squad member as a tag of its squad row (portrait, gear icon, driver mark,
// selection frames, replace/remove/gear buttons), and the information views
// of the member or vehicle last chosen, which also show the facade's
// management warnings for a second.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/people/Skill.h"
#include "model/people/TeamMember.h"
#include "ui/management/squads/TrashSlide.h"
#include "ui/management/controller/ManagementTypes.h"
#include "ui/toolkit/input/ClickableListElement.h"

class GearType;
class PersonDetails;
class Squad;
struct UnitTooltip;

template <class T>
class TagShow {
public:
    virtual ~TagShow() = default;
    virtual void UpdateView(const T& item) = 0;
};

// The tooltip body an element fills for the shared tooltip window.
struct TagTooltip {
    bool enabled = true;
    // status "hide" asks for no status line.
    std::string title, text, status;
    std::vector<Skill> skills;
    // When set, the title is this key's text in the language of the moment
    // the tooltip opens, and there is no status line.
    std::string translateKey;
    // The pictures: a person's photo, headgear and mask in the three layers
    // (or one plain icon in the first), the worn gear's icon and the rank badge.
    std::shared_ptr<engine::Sprite> icon, icon2, icon3, secondaryIcon, rankIcon;
    // What blocks the element; no line when empty.
    std::string blockedBy;

    // While the pointer is over the target, the body (owned by the target or
    // one of its parents) shows in the scene's tooltip window: the title, the
    // text as the first line, the skill lines and the status line.
    static void ShowOnHover(engine::Widget& target, const TagTooltip& body);
    // The body as the tooltip window draws it.
    UnitTooltip AsWindowContent() const;

    // Content operations: each stores its parts and, while this body is the
    // one the window shows, writes them into it at once; the status line's
    // visibility changes only with the next opening.
    // The body text; the status (none by default) is stored only.
    void SetTooltip(const std::string& body, const std::string& newStatus = "hide");
    // A title-only tooltip: no status line.
    void SetTooltipName(const std::string& name);
    // An item's card: its name, description and bonus lines, and its price
    // as money in the status line.
    void SetEquipmentTooltip(const std::string& name, const std::string& description,
                             const std::vector<Skill>& bonuses, std::int32_t price);
    // A card with its pictures and skill lines.
    void SetTooltip(const std::string& name, const std::string& body, std::shared_ptr<engine::Sprite> layer1,
                    std::shared_ptr<engine::Sprite> layer2, std::shared_ptr<engine::Sprite> layer3,
                    std::shared_ptr<engine::Sprite> secondary, const std::vector<Skill>& lines,
                    std::shared_ptr<engine::Sprite> rank);
    // A card with its pictures, a status and what blocks it.
    void SetTooltip(const std::string& name, const std::string& body, std::shared_ptr<engine::Sprite> layer1,
                    std::shared_ptr<engine::Sprite> layer2, std::shared_ptr<engine::Sprite> layer3,
                    std::shared_ptr<engine::Sprite> secondary, std::shared_ptr<engine::Sprite> rank,
                    const std::string& newStatus = "hide", const std::string& blocking = {});
    // A person's card: the photo loads into the first layer (SetIconAsync,
    // then SetPrimaryIcon), the headgear and mask over it.
    void SetTooltip(const std::string& name, const std::string& body, const std::shared_ptr<PersonDetails>& person,
                    std::shared_ptr<engine::Sprite> layer2, std::shared_ptr<engine::Sprite> layer3,
                    std::shared_ptr<engine::Sprite> secondary, const std::string& newStatus = "hide",
                    const std::string& blocking = {});
    void SetTooltip(const std::string& name, const std::string& body, const std::shared_ptr<PersonDetails>& person,
                    std::shared_ptr<engine::Sprite> layer2, std::shared_ptr<engine::Sprite> layer3,
                    std::shared_ptr<engine::Sprite> secondary, const std::vector<Skill>& lines);
    // Loads the person's photo into `icon`, then runs onEnd; a failure is
    // logged and leaves the icon as it was. A body gone by then is left alone.
    void SetIconAsync(const std::shared_ptr<PersonDetails>& person, std::function<void()> onEnd = {});
    // Puts `icon` into the open window's first layer while this body is shown.
    void SetPrimaryIcon() const;

private:
    void WriteIntoWindow(bool withTitle) const;
    void WritePicturesIntoWindow() const;
    void StoreCard(const std::string& name, const std::string& body, std::shared_ptr<engine::Sprite> layer2,
                   std::shared_ptr<engine::Sprite> layer3, std::shared_ptr<engine::Sprite> secondary);
    void WriteCardIntoWindow(bool withStatus) const;
    void StartPhoto(const std::shared_ptr<PersonDetails>& person);
    // A copy is another body: its photo requests are its own.
    struct Life {
        std::shared_ptr<char> token = std::make_shared<char>();
        Life() = default;
        Life(const Life&) : Life() {}
        Life& operator=(const Life&) { return *this; }
    } life_;
};

class TeamMemberTag : public ClickableListElement<std::shared_ptr<TeamMember>> {
public:
    static constexpr const char* kTemplate = "TeamMemberTag";
    TeamMemberTag();

    std::shared_ptr<engine::Widget> driverIcon;
    std::shared_ptr<engine::Image> memberFrame, gearFrame, gearIcon, plusSign, portrait;
    std::shared_ptr<engine::Button> removeFromSquadButton, gearButton;
    std::unique_ptr<ButtonInteractableChange> removeFromSquadButtonInteractableChange, gearButtonInteractableChange;
    TagTooltip personTooltipTrigger, gearTooltipTrigger;
    bool memberSelected = false, gearSelected = false;
    // Slid onto the squad row's trash, the member leaves the squad.
    std::unique_ptr<DragTeamMember> slide;

    void UpdateElementData(const std::shared_ptr<TeamMember>& member) override;
    void OnSetupElementData() override;
    void OnDespawnElementData() override;
    void ButtonAction() override;
    void RemoveFromSquadAction();
    void EditGear();
    void ToggleSelectMember(bool active) { memberSelected = active; }
    void ToggleSelectGear(bool active) { gearSelected = active; }
    void ToggleDriverIcon(bool active) { driverIcon->SetActive(active); }
    bool DriverIconShown() const { return driverIcon->activeSelf(); }
    void SetLockSwap(bool allowed, EButtonInteractableReson reason);
    void SetLockGearSwap(bool allowed, EButtonInteractableReson reason);
    void HandleSelection(SelectionType type, bool selected, const std::shared_ptr<TeamMember>& member);
    void SetGear(const GearType* gearType);

    // The bonus lines of the member's equipped gear: one per bonus kind with a
    // total other than 0, in the order the kinds first appear.
    static std::vector<Skill> GetGearSkills(const TeamMember& member);
    // the kind's "text.descriptions." text when it has one, else the kind's name;
    // first letter upper case, the rest lower case, "_" read as a blank.
    static std::string BonusLineName(const std::string& kindName);

    static void RegisterTemplate();

private:
    std::shared_ptr<Squad> SquadOfMember() const;
    std::vector<engine::Subscription> subscriptions_;
};

// The member (or, with whatSelect gear, its gear) last chosen on a tag.
class TeamMemberTagShow : public engine::Panel, public TagShow<std::shared_ptr<TeamMember>> {
public:
    enum class EWhatSelect { teamMember = 0, gear = 1 };
    static constexpr float kWarningSeconds = 1;
    explicit TeamMemberTagShow(EWhatSelect what = EWhatSelect::teamMember);
    ~TeamMemberTagShow() override;

    EWhatSelect whatSelect;
    std::shared_ptr<engine::Text> nameText, status, warning;
    std::shared_ptr<engine::Widget> chosseTeamMember;
    std::shared_ptr<engine::Image> gearIcon;
    // Over the name and the gear icon: choose the member last clicked on a
    // tag, or its gear, without sliding the side panels.
    std::shared_ptr<engine::Button> teamMemberSelectButton, gearSelectButton;
    // Set while a view's button acts, so the controller keeps its panels.
    static inline bool blockLeftRight = false;
    std::vector<Skill> skillList;
    bool isHuman = false;
    bool IsHuman() const { return isHuman; }

    void UpdateView(const std::shared_ptr<TeamMember>& member) override;
    void DisplayWarningMessage(const std::shared_ptr<Squad>& squad, const std::string& message, bool stay);
    bool WarningShown() const { return warning->activeSelf(); }
    // The view's buttons: the last clicked member (or its gear) chosen in
    // the controller and shown in the member view.
    static void SelectLastClicked(bool gear);
    // The component that runs the warning's hide routine.
    engine::Component* routineHost = nullptr;
    // Lets go of the facade's warnings (the screen is going).
    void Release() { warnings_ = {}; }

private:
    engine::Routine HideWarning();
    engine::RoutineHandle cHideWarning_;
    engine::Subscription warnings_;
};

// The controller's two member information views: the member shop's and the
// gear shop's (which shows the member's gear).
class MemberInfoViews : public SceneSingleton<MemberInfoViews> {
public:
    std::shared_ptr<TeamMemberTagShow> teamMemberTagShow, gearTeamMemberTagShow;
    void OnDestroy() override;
    static MemberInfoViews* Build(engine::GameObject& host, engine::Widget& memberShop, engine::Widget& gearShop);
};
