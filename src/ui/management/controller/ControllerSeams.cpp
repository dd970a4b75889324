#include "ui/management/controller/ControllerSeams.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "city/area/District.h"
#include "city/cursors/PlacementServices.h"
#include "city/view/ViewData.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "incidents/facilities/StationMarkers.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "model/squads/Squad.h"
#include "start/StartServices.h"
#include "story/modules/StoryModuleServices.h"
#include "ui/duty/root/InGameUI.h"
#include "city/view/ViewportCamera.h"
#include "engine/core/ComponentSearch.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/shell/ShellWidgets.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/toolkit/pictures/FacilityLabels.h"
#include "ui/toolkit/input/SwipeManager.h"
#include "units/scene/UnitsPoiMarkerActions.h"
#include "units/unit/Unit.h"

namespace {

ManagementController* Controller() { return ManagementController::instance(); }

class ManagementScreenStart : public IManagementScreen {
public:
    void ShowManagementUI() override {
        if (ManagementController* c = Controller()) c->ShowManagementUI();
    }
};

class ManagementModelServices : public IModelScreens {
public:
    void ShowIncidentStats(std::optional<int64_t> districtId, bool withoutSelectingDistrict) override {
        if (ManagementController* c = Controller()) c->ShowIncidentStats(districtId, withoutSelectingDistrict);
    }
};

// The map markers in management: the screen is shown (also in view-only
// mode). The units' answers (trips, the field station's report) stay theirs.
class ManagementPoiActions : public UnitsPoiMarkerActions {
public:
    bool InManagement() override {
        ManagementController* c = Controller();
        return c && c->showManagementUI;
    }
    void FacilitySelected(POIObject& marker, const std::string& nameKey) override {
        StationMarkers::Selected(marker, nameKey);
    }
};

// The screen calls of story scripts: the start-duty button, the date
// panel's weather picture and the credits after leaving the game.
class StoryScreens : public IStoryModuleScreens {
public:
    void StartDuty() override {
        if (ManagementController* c = Controller()) c->StartDuty();
    }
    void ChangeWeatherImage() override { ManagementSeams::DatePanel().ChangeWeatherImage(); }
    void ShowCredits() override {
        if (DutySummary::Credits().Exists()) DutySummary::Credits().ShowCreditsOnMenuLoaded();
        if (GameManager* manager = GameManager::instance()) manager->ExitToMainMenu();
    }
};

// The duty interface fades out while view-only management is shown.
class InGameUIFade : public IDutyInterfaceFade {
public:
    void CloseInGameUI() override {
        if (InGameUI* ui = InGameUI::Current()) ui->CloseInGameUI();
    }
    void ShowInGameUI() override {
        if (InGameUI* ui = InGameUI::Current()) ui->ShowInGameUI();
    }
};

// The placing cursors' hint with its cancel button, and the facilities panel
// they open when they place or cancel.
class ManagementPlacementScreens : public IPlacementScreens {
public:
    void ShowPlacingHint(bool shown) override {
        if (std::shared_ptr<FacilityOverlay> overlay = FacilityOverlay::Current().lock()) overlay->SetActive(shown);
    }
    void ShowFacilityPanel() override {
        if (ManagementController* controller = Controller()) controller->ShowFacilityPanel();
    }
};

// A bought facility slides the side panels away for the map.
class ManagementFacilityLabels : public IFacilityLabelsManagement {
public:
    void ToggleManagementPanelsState() override {
        if (ManagementController* controller = Controller()) controller->ToggleManagementPanelsState();
    }
};

}  // namespace

void ControllerSeams::Install() {
    // A squad lost in a duty leaves the roster (its remaining members and its
    // vehicle go to the reserve) and, with it, the map and the unit lists.
    Unit::hooks.removeFromRoster = [](Squad& squad) {
        std::shared_ptr<Squad> lost = squad.shared_from_this();
        if (ManagementController* c = Controller()) c->Remove(lost);
        else LevelDataHelper::RemoveSquad(lost, true);
    };
    static ManagementPlacementScreens placement;
    PlacementServices::screens = &placement;
    static ManagementFacilityLabels facilityLabels;
    FacilityLabel::management = &facilityLabels;
    static InGameUIFade fade;
    ManagementSeams::dutyInterface = &fade;

    static ManagementScreenStart start;
    StartServices::management = &start;
}

void ControllerSeams::InstallModelScreens() {
    static ManagementModelServices modelScreens;
    ModelSeams::screens = &modelScreens;
}

void ControllerSeams::InstallMapMarkers() {
    static ManagementPoiActions poiActions;
    IPoiMarkerActions::actions = &poiActions;
}

void ControllerSeams::InstallMapPicks() {
    ManagementViewportCamera::hooks().selectSquad = [](engine::GameObject* unitLabel) {
        Unit* unit = engine::GetComponentInParents<Unit>(unitLabel);
        if (ManagementController* c = Controller(); c && unit && unit->GetSquad())
            c->SelectSquad(unit->GetSquad(), ShopType::NONE, true);
    };
    ManagementViewportCamera::hooks().selectDistrict = [](engine::GameObject* district) {
        if (ManagementController* c = Controller()) c->SelectDistrict(engine::GetComponentInParents<District>(district), true);
    };
    ManagementViewportCamera::hooks().isDistrict = [](engine::GameObject* go) {
        return go && go->GetComponent<District>() != nullptr;
    };
    // A held right button orders the selected units to the pointer's map point.
    ManagementViewportCamera::hooks().selectedUnitsMove = [](engine::Vector3 point) {
        if (GameManager* manager = GameManager::instance()) manager->SelectedUnitsMove(point);
    };
    ViewData::hideAllShops = [](bool hideRightPanel) {
        if (ManagementUI* ui = ManagementUI::instance()) ui->HideAllShops(hideRightPanel);
    };
}

// The swipe detector lives across scenes and reads the pointer every frame.
void ControllerSeams::InstallSwipes() {
    static SwipeManager swipes;
    ManagementController::swipeDetector = &swipes;
    static engine::Subscription frames = engine::Engine::onFrameEnd.Subscribe([] { swipes.Update(); });
}

void ControllerSeams::InstallStoryScreens() {
    static StoryScreens storyScreens;
    StoryModuleServices::screens = &storyScreens;
}
