#include "ui/duty/UiDutyWiring.h"

#include "app/GameState.h"
#include "app/GameStateServices.h"
#include "engine/core/SceneManager.h"
#include "model/duty/DutyServices.h"
#include "ui/duty/audio/AudioLibrary.h"
#include "ui/duty/root/DutyScreens.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"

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
    static engine::Subscription built = engine::SceneManager::sceneLoaded.Subscribe(
        [](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == ManagementState::GAMEPLAY_SCENE) InGameUIBuilder::Build();
        });

    static AudioLibrary library;
    AudioLibrary::SetMain(&library);
}
