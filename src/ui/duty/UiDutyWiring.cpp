#include "ui/duty/UiDutyWiring.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/GameStateServices.h"
#include "engine/console/Console.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "model/duty/DutyServices.h"
#include "model/duty/TimeController.h"
#include "model/squads/Squad.h"
#include "ui/duty/audio/AudioLibrary.h"
#include "calls/audio/NamedSounds.h"
#include "ui/duty/reputation/ReputationDisplays.h"
#include "ui/duty/root/DutyScreens.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/root/InGameUIUnitPanels.h"
#include "ui/duty/selectedunit/SelectedUnitPanel.h"
#include "ui/duty/unitslist/UnitsList.h"
#include "ui/duty/unitlink/PanelUnits.h"

namespace {

// The gameplay scene's canvases as the camera manager sees them, over the
// answers installed before (the map root's, the management screens').
class DutyGameplayScene : public IGameplayScene {
public:
    explicit DutyGameplayScene(IGameplayScene& below) : below_(below) {}
    void SetBorderFogToGrid() override { below_.SetBorderFogToGrid(); }
    void InitGameCamera() override { below_.InitGameCamera(); }
    engine::Widget* ManagementCanvas() override { return below_.ManagementCanvas(); }
    engine::Widget* DutySummaryCanvas() override { return below_.DutySummaryCanvas(); }
    engine::Widget* GameUICanvas() override {
        InGameUI* ui = InGameUI::Current();
        return ui && ui->gameUICanvas ? ui->gameUICanvas.get() : below_.GameUICanvas();
    }
    void SetCanvasesCamera(engine::Camera* uiCamera) override {
        below_.SetCanvasesCamera(uiCamera);
        if (InGameUI* ui = InGameUI::Current()) ui->SetCamera(uiCamera);
    }

private:
    IGameplayScene& below_;
};

// For scripts that drive the top bar with the pointer: the clock's speed and
// the drop panels shown.
void RegisterShowDutyTopBar() {
    engine::ConsoleCommand show;
    show.name = "ShowDutyTopBar";
    show.description = "Logs the clock's speed and the duty interface's open drop panels";
    show.invoke = [](const std::vector<engine::ConsoleValue>&) {
        InGameUI* ui = InGameUI::Current();
        if (!ui) throw std::runtime_error("no duty interface");
        std::string open;
        auto add = [&open](const std::shared_ptr<engine::Widget>& panel, const char* name) {
            if (panel && panel->activeSelf()) open += open.empty() ? name : std::string(", ") + name;
        };
        add(ui->timeTopBotomObjectToActive, "time");
        add(ui->weatherTopObject, "weather");
        if (ui->reputationLayerList) add(ui->reputationLayerList->_reputationTooltipAll, "reputation");
        engine::Log::Info(std::string("Duty top bar speed ") +
                          TimeController::Name(TimeController::CurrentTimeSpeed()) +
                          ", open: " + (open.empty() ? "none" : open));
    };
    engine::Console::Instance().Register(std::move(show));
}

// For scripts that drive the unit panels with the pointer: the list's rows
// and the shown unit with its order buttons.
void RegisterShowUnitPanels() {
    engine::ConsoleCommand show;
    show.name = "ShowUnitPanels";
    show.description = "Logs the units list's rows and the selected-unit panel's unit and orders";
    show.invoke = [](const std::vector<engine::ConsoleValue>&) {
        InGameUI* ui = InGameUI::Current();
        if (!ui || !ui->unitsList || !ui->selectUnitPanel) throw std::runtime_error("no duty interface");
        UnitsList& list = *ui->unitsList;
        int shown = 0;
        for (const UnitRef& item : list.Items())
            if (UnitListInfo* row = list.RowOf(item); row && row->activeSelf()) ++shown;
        SelectedUnitPanel& panel = *ui->selectUnitPanel;
        auto squadName = [](ISquadUnit* unit) {
            std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
            return squad ? squad->Name : std::string("-");
        };
        auto caption = [](const std::shared_ptr<engine::Button>& button, const std::shared_ptr<engine::Text>& text) {
            return button && button->activeSelf() && text ? text->text : std::string("-");
        };
        ISquadUnit* onPanel = panel.Live();
        const char* atStation = "-";
        if (onPanel) atStation = PanelUnits::Get().IsPointMyStation(onPanel->GetPosition(), *onPanel) ? "yes" : "no";
        engine::Log::Info("Unit panels: list open=" + std::string(list.IsShown() ? "yes" : "no") +
                          " rows=" + std::to_string(list.HowMuchElemnts()) + " shown=" + std::to_string(shown) +
                          "; selected=" + squadName(panel.Live()) +
                          " panel open=" + (panel.IsShown() ? "yes" : "no") + " header=" +
                          (panel.header ? panel.header->text : std::string()) + " orders=" +
                          caption(panel.orderButton, panel.orderButtonText) + "/" +
                          caption(panel.secondOrderButton, panel.secondOrderButtonText) + " at station=" +
                          atStation);
    };
    engine::Console::Instance().Register(std::move(show));
}

}  // namespace

DutyScreens& UiDutyWiring::Screens() {
    static DutyScreens screens;
    return screens;
}

void UiDutyWiring::Install() {
    DutyServices::screens = &Screens();

    // Made once, over what was installed at the first call.
    static DutyGameplayScene gameplay(GameStateServices::Gameplay());
    GameStateServices::gameplay = &gameplay;

    // The gameplay scene brings its duty interface.
    static engine::Subscription built =
        engine::SceneManager::sceneLoaded.Subscribe([](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == ManagementState::GAMEPLAY_SCENE) InGameUIBuilder::Build();
        });

    RegisterShowDutyTopBar();
    RegisterShowUnitPanels();

    // The units list and the selected-unit panel, over the units library's units.
    static InGameUIUnitPanels panels;
    InGameUIServices::panels = &panels;
    static UnitsPanelUnits units;
    PanelUnits::installed = &units;

    static AudioLibrary library;
    AudioLibrary::SetMain(&library);
    AudioServices::namedSounds = &library;
}
