#include "ui/duty/root/InGameUISeams.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/state/GameState.h"
#include "app/state/GameStateServices.h"
#include "app/scenes/SceneAssembly.h"
#include "calls/window/CallWindow.h"
#include "ui/duty/incidentpanels/IncidentPanelsScreens.h"
#include "ui/duty/scenes/OnsitePanelPicture.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/root/InGameUIUnitPanels.h"
#include "ui/duty/scenes/SceneTypeIcons.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/duty/unitpanels/PanelUnits.h"
#include "ui/duty/unitpanels/DutyUnitTagScreens.h"

namespace {

// The call window's pick-up and end as the duty interface's root follows them.
class DutyCallWindowEvents : public ICallWindowEvents {
public:
    DutyCallWindowEvents() {
        pickedSub_ = CallWindow::CallPickedUp.Subscribe([this] { pickedUp_.Invoke(); });
        endedSub_ = CallWindow::CallEnded.Subscribe([this] { endedEvent_.Invoke(); });
    }
    ChangeEvent<>& CallPickedUp() override { return pickedUp_; }
    ChangeEvent<>& CallEnded() override { return endedEvent_; }

private:
    ChangeEvent<> pickedUp_, endedEvent_;
    engine::Subscription pickedSub_, endedSub_;
};

}  // namespace

void InGameUISeams::InstallCanvases() {
    // Made once, over what was installed at the first call.
    // The duty interface's canvas and its camera.
    GameplaySceneSlots& gameplay = GameplaySceneSlots::Shared();
    gameplay.gameUICanvas = []() -> engine::Widget* {
        InGameUI* ui = InGameUI::Current();
        return ui && ui->gameUICanvas ? ui->gameUICanvas.get() : nullptr;
    };
    gameplay.canvasCameras["ui_duty"] = [](engine::Camera* uiCamera) {
        if (InGameUI* ui = InGameUI::Current()) ui->SetCamera(uiCamera);
    };
}

void InGameUISeams::AddSceneParts() {
    // The gameplay scene brings its duty interface.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Screens, "duty screen", [](engine::Scene&) {
        // Read while the scene loads, not on a duty's first scene.
        SceneTypeIcons::Packaged();
        ReinforcementsList::LoadVehicleIcons();
        InGameUIBuilder::Build();
        DutyTooltip::Build();
        OnsitePanelPicture::Create();
    });
}

void InGameUISeams::InstallUnitPanels() {
    // The units list and the selected-unit panel, over the units library's units.
    static InGameUIUnitPanels panels;
    InGameUIServices::panels = &panels;
    static UnitsPanelUnits units;
    PanelUnits::installed = &units;

    // The map's unit tags draw their cells and tooltips with the duty screen.
    static DutyUnitTagScreens tagScreens;
    UnitTagServices::screens = &tagScreens;
}

void InGameUISeams::InstallCallScreens() {
    // The incident panel, the new-call and new-incident bar and the incidents
    // list fill what the call window and the scene markers ask of the screen.
    static DutyCallScreens callScreens;
    CallWindowServices::screens = &callScreens;
    static DutySceneScreens sceneScreens;
    SceneScreens::screens = &sceneScreens;
    static DutyCallWindowEvents callEvents;
    InGameUIServices::callWindow = &callEvents;
}
