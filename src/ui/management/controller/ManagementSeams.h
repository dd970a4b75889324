#pragma once
// What the management controller and shell ask of the screen parts that are
// not built yet: the squads panel's rows, the districts tab and its
// selectors, the date panel, the members panel and detail views, the gear
// editor, the add-districts view, the tutorials and the duty interface's fade.
// Each is a small interface with a do-nothing default until its owner
// installs itself; tests install fakes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/toolkit/input/BlockingForReason.h"
#include "engine/core/Seam.h"

class CityArea;
class GearType;
class Squad;
class TeamMember;

// One squad row of the squads panel as the duty start and the progress locks
// reach it. Each lock blocks its control with the reason when not allowed.
class INewSquadLabel {
public:
    virtual ~INewSquadLabel() = default;
    virtual std::shared_ptr<Squad> LabelSquad() const { return nullptr; }
    // The confirmed removal; a squad without a vehicle goes at once.
    virtual void RemoveSquad() {}
    virtual void SetLockSquadDelete(bool /*allowed*/, EButtonInteractableReson /*reason*/) {}
    virtual void SetLockVehicleSwap(bool /*allowed*/, EButtonInteractableReson /*reason*/) {}
    virtual void SetLockTeammateSwap(bool /*allowed*/, EButtonInteractableReson /*reason*/) {}
    virtual void SetLockGearSwap(bool /*allowed*/, EButtonInteractableReson /*reason*/) {}
    virtual void SetLockAddNewMember(bool /*allowed*/, EButtonInteractableReson /*reason*/) {}
    virtual void SetUsableByDispatcherToggleState(bool /*shown*/) {}
};

class ISquadsPanel {
public:
    virtual ~ISquadsPanel() = default;
    // The row of the squad; none when the panel has no row for it.
    virtual INewSquadLabel* GetNewSquadLabel(const std::shared_ptr<Squad>& /*squad*/) {
        SeamBase::DefaultReached("ISquadsPanel::GetNewSquadLabel");
        return nullptr;
    }
};

// The districts tab, its panel and its two district choosers (the squads
// panel's and the incident statistics'); the management library fills it
// with its districts tab.
class IDistrictsTab {
public:
    virtual ~IDistrictsTab() = default;
    virtual bool HasDistrictsPanel() const {
        SeamBase::DefaultReached("IDistrictsTab::HasDistrictsPanel");
        return false;
    }
    virtual void Init() { SeamBase::DefaultReached("IDistrictsTab::Init"); }
    virtual void DestroyPanel() { SeamBase::DefaultReached("IDistrictsTab::DestroyPanel"); }
    virtual void SetStartPositionLocal() { SeamBase::DefaultReached("IDistrictsTab::SetStartPositionLocal"); }
    virtual void HideDispatcherFaces() { SeamBase::DefaultReached("IDistrictsTab::HideDispatcherFaces"); }
    virtual void DistrictsLoaded(const std::shared_ptr<CityArea>& /*area*/) {
        SeamBase::DefaultReached("IDistrictsTab::DistrictsLoaded");
    }
    virtual void DistrictsUnloaded() { SeamBase::DefaultReached("IDistrictsTab::DistrictsUnloaded"); }
    // statistic: the statistics chooser, else the squads panel's.
    virtual void SelectorSelectDistrict(bool /*statistic*/, std::optional<int64_t> /*districtId*/) {
        SeamBase::DefaultReached("IDistrictsTab::SelectorSelectDistrict");
    }
};

// The date and duty number of the coming duty.
class IDateTimePanel {
public:
    virtual ~IDateTimePanel() = default;
    virtual void OnManagementStarted(int32_t /*dutyNumber*/) {
        SeamBase::DefaultReached("IDateTimePanel::OnManagementStarted");
    }
    // The weather picture shows night or day by the game's night shift.
    virtual void ChangeWeatherImage() { SeamBase::DefaultReached("IDateTimePanel::ChangeWeatherImage"); }
};

// The members panel and the member and vehicle detail views of the shops.
class IMemberViews {
public:
    virtual ~IMemberViews() = default;
    virtual void SetBlockByOnlyViewMode(bool /*viewOnly*/) {
        SeamBase::DefaultReached("IMemberViews::SetBlockByOnlyViewMode");
    }
    // A detail view is acting on its own buttons: no portrait slide then.
    virtual bool BlockLeftRight() const { SeamBase::DefaultReached("IMemberViews::BlockLeftRight"); return false; }
    // Both member detail views (members shop and gear shop), or only the gear shop's.
    virtual void ShowMember(const std::shared_ptr<TeamMember>& /*member*/, bool /*gearShopOnly*/) {
        SeamBase::DefaultReached("IMemberViews::ShowMember");
    }
    virtual void ShowVehicleOfSquad(const std::shared_ptr<Squad>& /*squad*/) {
        SeamBase::DefaultReached("IMemberViews::ShowVehicleOfSquad");
    }
    // Unmarks a member tag's member and gear frames.
    virtual void UnmarkMemberTag(const std::shared_ptr<TeamMember>& /*member*/) {
        SeamBase::DefaultReached("IMemberViews::UnmarkMemberTag");
    }
};

class IGearEditor {
public:
    virtual ~IGearEditor() = default;
    virtual void OpenGearEditor() { SeamBase::DefaultReached("IGearEditor::OpenGearEditor"); }
    virtual void LoadGearType(const std::shared_ptr<GearType>& /*gearType*/) {
        SeamBase::DefaultReached("IGearEditor::LoadGearType");
    }
    virtual void MarkGearAsEdited(const std::shared_ptr<GearType>& /*gearType*/) {
        SeamBase::DefaultReached("IGearEditor::MarkGearAsEdited");
    }
};

// The add-districts view of the end-of-duty summary.
class IAddDistrictsView {
public:
    virtual ~IAddDistrictsView() = default;
    virtual void ShowAddDistrictPanel() { SeamBase::DefaultReached("IAddDistrictsView::ShowAddDistrictPanel"); }
};

class IManagementTutorials {
public:
    virtual ~IManagementTutorials() = default;
    virtual void StartTutorialFromConsole(const std::string& /*tutorialId*/) {
        SeamBase::DefaultReached("IManagementTutorials::StartTutorialFromConsole");
    }
};

// The duty interface faded out while view-only management is shown.
class IDutyInterfaceFade {
public:
    virtual ~IDutyInterfaceFade() = default;
    virtual void CloseInGameUI() { SeamBase::DefaultReached("IDutyInterfaceFade::CloseInGameUI"); }
    virtual void ShowInGameUI() { SeamBase::DefaultReached("IDutyInterfaceFade::ShowInGameUI"); }
};

struct ManagementSeams {
    static ISquadsPanel& SquadsPanel() { return squadsPanel.Get(); }
    static IDistrictsTab& Districts() { return districts.Get(); }
    static IDateTimePanel& DatePanel() { return datePanel.Get(); }
    static IMemberViews& MemberViews() { return memberViews.Get(); }
    static IGearEditor& GearEditor() { return gearEditor.Get(); }
    static IAddDistrictsView& AddDistricts() { return addDistricts.Get(); }
    static IManagementTutorials& Tutorials() { return tutorials.Get(); }
    static IDutyInterfaceFade& DutyInterface() { return dutyInterface.Get(); }

    static Seam<ISquadsPanel> squadsPanel;
    static Seam<IDistrictsTab> districts;
    static Seam<IDateTimePanel> datePanel;
    static Seam<IMemberViews> memberViews;
    static Seam<IGearEditor> gearEditor;
    static Seam<IAddDistrictsView> addDistricts;
    static Seam<IManagementTutorials> tutorials;
    static Seam<IDutyInterfaceFade> dutyInterface;

    // What the member tags and squad rows remember (they are not built yet):
    // the member tag clicked last, an empty tag opened, the squad row clicked last.
    static inline std::shared_ptr<TeamMember> lastClickedMember;
    static inline bool openEmptyTag = false;
    static inline std::shared_ptr<Squad> lastClickedSquad;
};
