#pragma once
// The root of the interface shown during a duty (the HUD): the top bar with
// the time-speed buttons, the duty time bar, the weather bar and the call
// icon; the four drop panels under the bar (time, weather, reputation,
// radio), which exclude each other; the fade in and out of the whole HUD;
// and the rule of which side panels may be open together. One per gameplay
// scene; the scene's builder supplies every widget. Every subscription made
// at start ends with the component, so nothing calls into a HUD of a scene
// that is gone.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "model/catalogue/PoiType.h"
#include "model/duty/DutyServices.h"
#include "model/duty/TimeController.h"
#include "ui/duty/root/InGameUIPanels.h"
#include "ui/toolkit/weather/WeatherSprites.h"

class ButtonInteractableChange;
class IncidentInfo;
class IncidentsList;
class MapLayerList;
class NewIncidentsButtonsPanel;
class ReinforcementsCursor;
class ReinforcementsList;
class ReputationLayerList;
class SelectedUnitPanel;
class UnitsList;
class UnitsReinforcementsPanel;
class SpeedButton;
class TimeButtonHighlightGroup;
class TimeSpeedGradientSwitcher;
class TopPanelInfoController;
class UiChangeButtonLook;
class WeatherForecast;
class WeatherTooltip;

namespace engine {
class Camera;
class Sprite;
}  // namespace engine

class ChangeColorOnPointerEnterExit;

class InGameUI : public engine::Component {
public:
    // Out of line: the side buttons' hover looks are only declared here.
    InGameUI();
    ~InGameUI() override;

    using EPanel = InGameUIPanel;
    enum class WeatherBarModes : int32_t { WIND = 0, WEATHER = 1, RAIN = 2 };
    using SpeedIcon = IDutyScreens::SpeedIcon;

    // The scene's one HUD, or null.
    static InGameUI* Current();

    // References supplied by the scene.
    std::shared_ptr<engine::Canvas> gameUICanvas;
    std::shared_ptr<ButtonInteractableChange> pauseButtonInteractableChange;
    std::shared_ptr<engine::Button> speed1Button, speed2Button, speed3Button, speed4Button;
    std::shared_ptr<SpeedButton> speedButton;
    std::shared_ptr<engine::Widget> timeTopBotomObjectToActive;
    std::shared_ptr<engine::Image> timeTopImage;
    std::shared_ptr<engine::Sprite> spritePause, spriteTimeSpeed1, spriteTimeSpeed2, spriteTimeSpeed3, spriteTimeSpeed4;
    std::shared_ptr<TimeSpeedGradientSwitcher> pauseButtonSwitcher, speed1ButtonSwitcher, speed2ButtonSwitcher,
        speed3ButtonSwitcher, speed4ButtonSwitcher;
    std::shared_ptr<TimeButtonHighlightGroup> highlightGroup;
    std::shared_ptr<engine::Image> timeFillBar;
    std::shared_ptr<ReputationLayerList> reputationLayerList;
    std::shared_ptr<engine::Button> weatherTopButton;
    std::shared_ptr<engine::Widget> weatherTopObject;
    std::shared_ptr<WeatherTooltip> weatherTooltip;
    // Faded by show and hide; the HUD canvas's first child when not set.
    std::shared_ptr<engine::Widget> canvasGroup;
    std::shared_ptr<engine::Image> imageToChangeColor;
    engine::Color colorStart{1, 1, 1, 1}, colorEnd{0.5f, 0.5f, 0.5f, 1};
    float timeLerpColor = 1;
    std::shared_ptr<engine::Text> textToChangeColor;
    // The overtime red stays readable on the top bar at every step of the pulse.
    engine::Color colorStartText{1, 1, 1, 1}, colorEndText{1, 0.33f, 0.33f, 1};
    std::shared_ptr<engine::Image> callIconImage;
    std::shared_ptr<engine::Sprite> callNormalSprite, callOperatorSprite;
    WeatherSprites weatherSprites;
    std::shared_ptr<engine::Button> weatherModeToggle;
    std::shared_ptr<engine::Widget> weatherShineParent;
    std::shared_ptr<engine::Widget> weatherInfo;
    std::shared_ptr<engine::Image> weatherIcon;
    std::shared_ptr<engine::Text> weatherText;
    std::shared_ptr<engine::Widget> windInfo, windlessArrow;
    std::shared_ptr<engine::Text> windText;
    std::shared_ptr<engine::Widget> rainInfo;
    std::shared_ptr<engine::Text> rainText;
    // Builds the shine copied on a weather change (it removes itself).
    std::function<std::shared_ptr<engine::Widget>()> shineOverlay;
    std::shared_ptr<TopPanelInfoController> topPanelInfo;
    // The units list and the selected-unit panel (side panels).
    std::shared_ptr<UnitsList> unitsList;
    std::shared_ptr<SelectedUnitPanel> selectUnitPanel;
    // The side-panel buttons' open and closed looks, which the panels switch.
    std::shared_ptr<UiChangeButtonLook> reinforcmenActivationButton, incidentPanelActivationButton,
        selectorActivationButton, incidentInfoActivationButton;
    // Gives a side-panel button its look (a mark shown while its panel is
    // open, closed at first) and its caption's hover colour.
    std::shared_ptr<UiChangeButtonLook> DressSideButton(const std::shared_ptr<engine::Button>& button);
    std::vector<std::unique_ptr<ChangeColorOnPointerEnterExit>> sideButtonHovers;
    // The reinforcements on offer, their tab beside the units and the
    // placement cursor (a component of this object).
    std::shared_ptr<ReinforcementsList> reinforcementsList;
    std::shared_ptr<UnitsReinforcementsPanel> unitsReinforcementsPanel;
    ReinforcementsCursor* reinforcementsCursor = nullptr;
    // The incident panel, the new-call and new-incident bar and the incidents list.
    std::shared_ptr<IncidentInfo> incidentInfo;
    std::shared_ptr<NewIncidentsButtonsPanel> newIncidentsButtonsPanel;
    std::shared_ptr<IncidentsList> incidentsList;
    // The map-layer list, its opener and the switches' panel.
    std::shared_ptr<MapLayerList> mapLayers;
    std::shared_ptr<engine::Button> layersButton;
    std::shared_ptr<engine::Widget> layersContent;
    // The HUD's animator switch (the HUD's own animations, off from start).
    bool gameUIAnimatorEnabled = true;

    // State.
    WeatherBarModes currentMode = WeatherBarModes::WIND;
    std::vector<IncidentTagType> currentConditions;
    std::shared_ptr<WeatherForecast> weather;
    std::vector<WeatherUIInfo> weatherIcons;
    int time = 0;
    static constexpr float timeToShowHide = 0.4f;
    bool topBotomOnClickWasClickInThisFrame = false;
    bool overtimePulseRunning() const { return corutineOvertime.IsRunning(); }
    bool showRunning() const { return show.IsRunning(); }
    bool hideRunning() const { return hide.IsRunning(); }

    // Operations.
    void InitInGameUI(const std::vector<ISquadUnit*>& units);
    void ShowInGameUI();
    void CloseInGameUI();
    void UpdateUnitsList(const std::vector<ISquadUnit*>& units);
    void SetCamera(engine::Camera* camera);
    void HidesPanels(EPanel opening);
    void ShowPanel(EPanel panel);
    void HidePanels();
    void HideAllTop();
    void HideWeatherTopBotomObject();
    void HideTimeTopBotomObject(bool refreshSpeedIcon);
    void HideReputationTopBotomObject();
    void SetCallIconSprite(const std::string& callId);
    void TimeTopBotomOnClick();
    void WeatherTopBotomOnClick();
    // The reputation panel's and the radio bar's openers close the others.
    void CloseForReputationOpening();
    void CloseForRadioOpening();
    void ClickTimeSpeedButton(TimeController::TimeSpeeds speed);
    void OnCallPickedUp();
    void OnCallEnded();
    void ToggleTimeButtonsInteractive(bool blockForCall);
    void ShowSpeedIcon(SpeedIcon icon);
    void UpdateWeatherForecast(const std::shared_ptr<WeatherForecast>& forecast);
    void UpdateWeatherTime(int step);
    // The bar's temperature, rain and wind words of the shown step.
    void ShowWeatherTexts();
    void UpdateWind();
    static std::string GetWindTextBasedOnSpeed(float speed, bool storm);
    bool CheckWeatherChangedNotification(int step);
    void MakeShineEffect(engine::Widget& parent);
    void ToggleWeatherUI();
    // Which panels an opening closes: the table of the screen's two orientations.
    static std::vector<EPanel> PanelsClosedBy(EPanel opening, bool portrait);
    // The player's orientation option says portrait.
    static bool PortraitOption();

    // Component hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Widget* CanvasGroup();
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine();
    engine::Routine OvertimeCorutineFunction();
    void StopOvertime();
    void SetPulseColors(engine::Color image, engine::Color text);
    bool hideTimeTopBotomObjectStatic = false;
    engine::RoutineHandle show, hide, corutineOvertime;
    engine::Subscription forecastChanged_, timeChanged_, speedChanged_, callPickedUp_, callEnded_, speedHold_;
    engine::Subscription languageChanged_;
};
