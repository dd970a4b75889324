/*
 * Runs the duty HUD: Start wires the buttons to the time controller and subscribes to forecast,
 * weather-step, speed, language and call events, whose handlers then update the bar. Fades and the
 * overtime pulse are routines that advance on unscaled time, and Update starts or stops the pulse
 * from the share of the duty that has passed. Side panels and the radio panel are reached through
 * InGameUIServices::Panels(), while the time, weather and reputation drops are switched here. The
 * drop openers share one click flag that lasts until the frame ends. Most widget references may be
 * null, and the code then skips that part.
 */
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"

#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "city/weather/WeatherDisplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ui/ButtonAssignment.h"
#include "incidents/IncidentsServices.h"
#include "incidents/generation/DutyConditions.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelDataHelper.h"
#include "ui/duty/topbar/ReputationDisplays.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/duty/topbar/TimeSpeedControls.h"
#include "ui/duty/topbar/TopPanelInfo.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "ui/toolkit/looks/UiChangeButtonLook.h"
#include "ui/toolkit/weather/WeatherUIHelper.h"
#include "ui/toolkit/input/BlockingForReason.h"
#include "ui/toolkit/looks/ChangeColorOnPointerEnterExit.h"

using engine::Log;
using Speeds = TimeController::TimeSpeeds;

namespace {
// The slot lives inside a function so that it is constructed on first use, whichever code asks
// first. Awake fills it and OnDestroy empties it.
engine::Handle<InGameUI>& CurrentHandle() {
    static engine::Handle<InGameUI> current;
    return current;
}

void Activate(const std::shared_ptr<engine::Widget>& w, bool on) {
    if (w) w->SetActive(on);
}

// A camera that belongs to the camera manager's scene object, lent to the canvas.
std::shared_ptr<engine::Camera> Lent(engine::Camera* camera) {
    // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing:
    // dropping the last copy does not delete the camera. Whoever lends the camera must keep it
    // alive for as long as the canvas uses it.
    return camera ? std::shared_ptr<engine::Camera>(std::shared_ptr<engine::Camera>{}, camera) : nullptr;
}

// Looks up one step of a per-step series, giving null outside its range: with 24 entries, steps 0
// to 23 give an entry, while -1 and 24 give null. The pointer refers into the vector, so it must
// not be kept across a change of the series.
template <class T>
const T* At(const std::vector<T>& series, int step) {
    return step >= 0 && static_cast<std::size_t>(step) < series.size() ? &series[static_cast<std::size_t>(step)]
                                                                       : nullptr;
}
}  // namespace

InGameUI::InGameUI() = default;
InGameUI::~InGameUI() = default;

InGameUI* InGameUI::Current() { return CurrentHandle().Get(); }

// The last HUD to wake becomes the current one, replacing an earlier entry.
void InGameUI::Awake() { CurrentHandle() = engine::Handle<InGameUI>(this); }

void InGameUI::Start() {
    // 1. Bindings.
    if (pauseButtonInteractableChange && pauseButtonInteractableChange->Button())
        ButtonAssignment::Assign(*pauseButtonInteractableChange->Button(), [] { TimeController::TogglePause(); });
    // Holds the addresses of the button members, not copies, paired with plain functions, so these
    // bindings capture nothing of this object.
    const std::pair<std::shared_ptr<engine::Button>*, void (*)()> speeds[] = {
        {&speed1Button, &TimeController::SetTimeSpeed1},
        {&speed2Button, &TimeController::SetTimeSpeed2},
        {&speed3Button, &TimeController::SetTimeSpeed3},
        {&speed4Button, &TimeController::SetTimeSpeed4},
    };
    for (const auto& [button, set] : speeds)
        if (*button) ButtonAssignment::Assign(**button, set);
    // A hold on the speed button, not a click, opens or closes the time panel. The subscription is
    // kept so that OnDestroy can end it.
    if (speedButton) speedHold_ = speedButton->OnHold.Subscribe([this] { TimeTopBotomOnClick(); });
    if (weatherTopButton) ButtonAssignment::AddAction(*weatherTopButton, [this] { WeatherTopBotomOnClick(); });
    if (weatherModeToggle) ButtonAssignment::Assign(*weatherModeToggle, [this] { ToggleWeatherUI(); });
    if (topPanelInfo) topPanelInfo->Bind();
    if (unitsList) unitsList->Start(GameManager::instance());
    if (unitsReinforcementsPanel) unitsReinforcementsPanel->Start();
    if (selectUnitPanel) selectUnitPanel->Start(GameManager::instance());
    if (newIncidentsButtonsPanel) newIncidentsButtonsPanel->Start(GameManager::instance());
    if (incidentsList) incidentsList->Start(GameManager::instance());
    if (reputationLayerList) {
        // The hook is set before the list starts, so it is in place for anything the list does
        // from Start on.
        reputationLayerList->closeOtherDropPanels = [this] { CloseForReputationOpening(); };
        reputationLayerList->Start(GameManager::instance());
    }

    // 2. Subscriptions.
    forecastChanged_ = LevelDataHelper::WeatherForecastChanged.Subscribe(
        [this](const std::shared_ptr<WeatherForecast>& forecast) { UpdateWeatherForecast(forecast); });
    timeChanged_ = LevelDataHelper::WeatherTimeChanged.Subscribe([this](int32_t step) { UpdateWeatherTime(step); });
    // The weather's words are made when shown: a language change shows them anew.
    languageChanged_ = LEManager::OnLanguageChanged.Subscribe([this] {
        // Passing the member to its own setter is harmless, since assigning a shared pointer to
        // itself keeps it. The call is needed because weatherIcons holds finished words, which
        // must be fetched again before the texts are redrawn. With no forecast there is nothing to
        // draw, and ShowWeatherTexts would dereference null.
        UpdateWeatherForecast(weather);
        if (weather) ShowWeatherTexts();
    });
    // Must agree with the widgets' first state: ToggleWeatherUI hides the page of the current mode
    // and shows the next, so windInfo has to be the page visible at start.
    currentMode = WeatherBarModes::WIND;
    speedChanged_ = TimeController::TimeSpeedChanged.Subscribe([this](Speeds speed) { ClickTimeSpeedButton(speed); });
    callPickedUp_ = InGameUIServices::CallWindow().CallPickedUp().Subscribe([this] { OnCallPickedUp(); });
    callEnded_ = InGameUIServices::CallWindow().CallEnded().Subscribe([this] { OnCallEnded(); });
    // The top-bar click flag lives until the end of its frame.
    engine::Engine::onFrameEnd.Subscribe(this, [this] { topBotomOnClickWasClickInThisFrame = false; });

    // 3. The canvas's camera is the interface camera (it renders through it
    // only once SetCamera asks for it).
    if (CameraManager* cameras = CameraManager::instance())
        if (gameUICanvas) gameUICanvas->worldCamera = Lent(cameras->UiCamera());

    // 4. A difficulty without active pause keeps the pause button blocked.
    if (LevelDataHelper::GetLevelData()) {
        const bool noPause =
            DevSection<GameConfig>().dificultyConfig.GetDificulty(LevelDataHelper::Difficulty()).noActivePause;
        // Uses a different reason from the one a call uses in ToggleTimeButtonsInteractive, so the
        // end of a call names only its own block and not the one set by the difficulty.
        if (pauseButtonInteractableChange)
            pauseButtonInteractableChange->SetBlocking(noPause, EButtonInteractableReson::Reason3);
    } else {
        Log::Warning("levelData == null");
    }

    // 5. The HUD starts hidden.
    gameUIAnimatorEnabled = false;
    // Hiding goes through the normal fade, which starts at full alpha and ends at 0 after 0.4
    // seconds. If InitInGameUI comes sooner, ShowInGameUI stops this fade before starting its own.
    CloseInGameUI();
}

// Ends the listed subscriptions, whose handlers capture this object, then takes the canvas and the
// units-list reference out of the places that outlive the HUD.
void InGameUI::OnDestroy() {
    engine::Subscription* subscriptions[] = {&forecastChanged_, &timeChanged_, &speedChanged_,
                                             &callPickedUp_,    &callEnded_,   &speedHold_};
    for (engine::Subscription* s : subscriptions) s->Disconnect();
    InGameUIServices::Panels().RemoveUnitsListReference();
    if (gameUICanvas) engine::UiSystem::Main().RemoveCanvas(gameUICanvas.get());
    // Clears the slot only if it still points here. When a new scene's HUD has already registered
    // in Awake, the late destruction of the old one must not unregister it.
    if (CurrentHandle().Get() == this) CurrentHandle() = {};
}

// Null means there is nothing to fade. ShowInGameUI and CloseInGameUI test for this before
// starting a routine, because the routines use the result unchecked.
engine::Widget* InGameUI::CanvasGroup() {
    if (canvasGroup) return canvasGroup.get();
    if (gameUICanvas && gameUICanvas->childCount() > 0) return gameUICanvas->GetChild(0);
    return nullptr;
}

// ---- fades ------------------------------------------------------------------------------

void InGameUI::ShowInGameUI() {
    if (!CanvasGroup()) return;
    // Both fades write the alpha of the same widget, so neither may run beside the other, nor
    // twice. A restarted fade begins from its own fixed end, not from the alpha reached so far.
    if (show.IsRunning()) StopRoutine(show);
    if (hide.IsRunning()) StopRoutine(hide);
    show = StartRoutine(ShowRoutine());
}

void InGameUI::CloseInGameUI() {
    if (!CanvasGroup()) return;
    if (show.IsRunning()) StopRoutine(show);
    if (hide.IsRunning()) StopRoutine(hide);
    hide = StartRoutine(HideRoutine());
}

// Raises alpha in step with elapsed time: with 0.1-second frames it goes through 0.25, 0.5 and
// 0.75 to 1. Input flags are switched on only after the loop, so a half-visible HUD that was
// hidden before does not take clicks.
engine::Routine InGameUI::ShowRoutine() {
    engine::Widget* group = CanvasGroup();
    group->alpha = 0;
    float elapsed = 0;
    while (elapsed < timeToShowHide) {
        co_yield nullptr;
        elapsed += engine::Time::unscaledDeltaTime();
        group->alpha = std::clamp(elapsed / timeToShowHide, 0.0f, 1.0f);
    }
    group->alpha = 1;
    group->blocksRaycasts = true;
    group->interactable = true;
    co_yield nullptr;
}

// The mirror of ShowRoutine. The input flags are cleared after the loop, so the HUD still accepts
// clicks while it fades out. If the routine is stopped midway, they keep their earlier values.
engine::Routine InGameUI::HideRoutine() {
    engine::Widget* group = CanvasGroup();
    group->alpha = 1;
    float elapsed = 0;
    while (elapsed < timeToShowHide) {
        co_yield nullptr;
        elapsed += engine::Time::unscaledDeltaTime();
        group->alpha = 1 - std::clamp(elapsed / timeToShowHide, 0.0f, 1.0f);
    }
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    co_yield nullptr;
}

// ---- duty operations ----------------------------------------------------------------------

void InGameUI::InitInGameUI(const std::vector<ISquadUnit*>& units) {
    // Only starts the fade, which runs over the following frames; the units and reinforcements are
    // filled in meanwhile.
    ShowInGameUI();
    InGameUIServices::Panels().SetUnits(units);
    InGameUIServices::Panels().InitReinforcements();
    LevelDataHelper::AddReputation(0, ReputationInfo::Reason::debug, "");
}

void InGameUI::UpdateUnitsList(const std::vector<ISquadUnit*>& units) { InGameUIServices::Panels().SetUnits(units); }

// The canvas borrows the camera without owning it, so the caller must keep it alive. Null clears
// the canvas's camera.
void InGameUI::SetCamera(engine::Camera* camera) {
    if (gameUICanvas) gameUICanvas->SetCamera(Lent(camera));
}

// ---- side panels ------------------------------------------------------------------------------

bool InGameUI::PortraitOption() {
    return Config::instance().playerConfig.options.graphics.screenOrientation ==
           static_cast<int32_t>(engine::ScreenOrientation::Portrait);
}

// In portrait one side panel is open at a time, so an opening closes the other three. Otherwise
// the panels form two pairs that exclude each other: the incidents list with the incident info,
// and the units list with the selected unit. For example, opening unitsList outside portrait
// closes selectUnitPanel and leaves both incident panels alone. The table is symmetric, so a
// change to one row needs its counterpart changed too.
std::vector<InGameUI::EPanel> InGameUI::PanelsClosedBy(EPanel opening, bool portrait) {
    switch (opening) {
        case EPanel::incidentsList:
            if (portrait) return {EPanel::unitsList, EPanel::incidentInfo, EPanel::selectUnitPanel};
            return {EPanel::incidentInfo};
        case EPanel::unitsList:
            if (portrait) return {EPanel::incidentsList, EPanel::incidentInfo, EPanel::selectUnitPanel};
            return {EPanel::selectUnitPanel};
        case EPanel::incidentInfo:
            if (portrait) return {EPanel::incidentsList, EPanel::unitsList, EPanel::selectUnitPanel};
            return {EPanel::incidentsList};
        case EPanel::selectUnitPanel:
            if (portrait) return {EPanel::incidentsList, EPanel::unitsList, EPanel::incidentInfo};
            return {EPanel::unitsList};
    }
    return {};
}

// The orientation option is read at each opening, so a changed option applies from the next one.
void InGameUI::HidesPanels(EPanel opening) {
    for (EPanel panel : PanelsClosedBy(opening, PortraitOption())) InGameUIServices::Panels().ClosePanel(panel);
}

void InGameUI::ShowPanel(EPanel panel) {
    switch (panel) {
        case EPanel::unitsList: InGameUIServices::Panels().OpenUnitsList(); return;
        case EPanel::incidentsList: InGameUIServices::Panels().OpenCloseIncidentsList(); return;
        // Only the two lists can be opened by this route. The incident info and the selected-unit
        // panel throw, as they need a subject that this call does not carry.
        default: throw std::out_of_range("panel");
    }
}

void InGameUI::HidePanels() {
    for (EPanel panel : {EPanel::incidentsList, EPanel::unitsList, EPanel::incidentInfo, EPanel::selectUnitPanel})
        InGameUIServices::Panels().ClosePanel(panel);
}

// ---- drop panels ------------------------------------------------------------------------------

void InGameUI::HideAllTop() {
    // An opener sets this flag in the frame of its click. Without the test, a HideAllTop caused by
    // that same click would close the panel just opened.
    if (topBotomOnClickWasClickInThisFrame) return;
    InGameUIServices::Panels().HideRadioTopBotomObject();
    HideReputationTopBotomObject();
    HideWeatherTopBotomObject();
}

void InGameUI::HideWeatherTopBotomObject() { Activate(weatherTopObject, false); }

void InGameUI::HideReputationTopBotomObject() {
    if (reputationLayerList) reputationLayerList->HideReputationTopBotomObject();
}

// The drop openers pass false and merely close the panel. With true, a paused game also refreshes
// the speed display before the panel is hidden.
void InGameUI::HideTimeTopBotomObject(bool refreshSpeedIcon) {
    // Guards against re-entry: the refresh below can lead back here. The nested call then returns
    // at once, and the outer one hides the panel and clears the flag.
    if (hideTimeTopBotomObjectStatic) {
        Log::Info("PreventLooping");
        return;
    }
    hideTimeTopBotomObjectStatic = true;
    if (refreshSpeedIcon && TimeController::Paused()) TimeController::UpdateUIChangeSpped();
    Activate(timeTopBotomObjectToActive, false);
    hideTimeTopBotomObjectStatic = false;
}

// Closes the other three drops, then toggles its own. With the weather panel open, the first call
// swaps it for the time panel and a second call closes that too.
void InGameUI::TimeTopBotomOnClick() {
    topBotomOnClickWasClickInThisFrame = true;
    InGameUIServices::Panels().HideRadioTopBotomObject();
    HideWeatherTopBotomObject();
    HideReputationTopBotomObject();
    if (timeTopBotomObjectToActive) timeTopBotomObjectToActive->SetActive(!timeTopBotomObjectToActive->activeSelf());
}

void InGameUI::WeatherTopBotomOnClick() {
    topBotomOnClickWasClickInThisFrame = true;
    InGameUIServices::Panels().HideRadioTopBotomObject();
    HideTimeTopBotomObject(false);
    HideReputationTopBotomObject();
    if (weatherTopObject) weatherTopObject->SetActive(!weatherTopObject->activeSelf());
}

// Closes the three drops other than reputation and opens nothing; the reputation list calls this
// through its hook and shows its own panel. Setting the flag first keeps HideAllTop from undoing
// that opening in the same frame.
void InGameUI::CloseForReputationOpening() {
    topBotomOnClickWasClickInThisFrame = true;
    HideTimeTopBotomObject(false);
    HideWeatherTopBotomObject();
    InGameUIServices::Panels().HideRadioTopBotomObject();
}

void InGameUI::CloseForRadioOpening() {
    topBotomOnClickWasClickInThisFrame = true;
    HideTimeTopBotomObject(false);
    HideWeatherTopBotomObject();
    HideReputationTopBotomObject();
}

void InGameUI::SetCallIconSprite(const std::string& callId) {
    // Any id that contains "c_op", at whatever position, gets the operator sprite. Other ids, the
    // empty one included, get the normal sprite, which OnCallEnded also restores.
    if (callIconImage)
        callIconImage->SetSprite(callId.find("c_op") != std::string::npos ? callOperatorSprite : callNormalSprite);
}

// ---- time buttons ------------------------------------------------------------------------------

void InGameUI::ClickTimeSpeedButton(Speeds speed) {
    // Runs on the speed-changed event, so the highlight follows changes that did not come from
    // these buttons. FOUR and FIVE share the fourth button, and MANAGEMENT has none, so the last
    // highlight stays.
    TimeSpeedGradientSwitcher* switcher = nullptr;
    switch (speed) {
        case Speeds::PAUSE: switcher = pauseButtonSwitcher.get(); break;
        case Speeds::ONE: switcher = speed1ButtonSwitcher.get(); break;
        case Speeds::TWO: switcher = speed2ButtonSwitcher.get(); break;
        case Speeds::THREE: switcher = speed3ButtonSwitcher.get(); break;
        case Speeds::FOUR:
        case Speeds::FIVE: switcher = speed4ButtonSwitcher.get(); break;
        case Speeds::MANAGEMENT: break;
    }
    if (switcher) switcher->GradientOn();
}

void InGameUI::ShowSpeedIcon(SpeedIcon icon) {
    if (!timeTopImage) return;
    switch (icon) {
        case SpeedIcon::PAUSE: timeTopImage->SetSprite(spritePause); break;
        case SpeedIcon::SPEED1: timeTopImage->SetSprite(spriteTimeSpeed1); break;
        case SpeedIcon::SPEED2: timeTopImage->SetSprite(spriteTimeSpeed2); break;
        case SpeedIcon::SPEED3: timeTopImage->SetSprite(spriteTimeSpeed3); break;
        case SpeedIcon::SPEED4: timeTopImage->SetSprite(spriteTimeSpeed4); break;
    }
}

void InGameUI::OnCallPickedUp() { ToggleTimeButtonsInteractive(true); }

void InGameUI::OnCallEnded() {
    if (callIconImage) callIconImage->SetSprite(callNormalSprite);
    ToggleTimeButtonsInteractive(false);
}

// The pause button is blocked under a named reason, since the difficulty may block it as well. The
// speed buttons are plain on or off, so the last call here decides their state.
void InGameUI::ToggleTimeButtonsInteractive(bool blockForCall) {
    if (pauseButtonInteractableChange)
        pauseButtonInteractableChange->SetBlocking(blockForCall, EButtonInteractableReson::ReasonProgresData);
    for (engine::Button* button : {speed1Button.get(), speed2Button.get(), speed3Button.get(), speed4Button.get()})
        if (button) button->interactable = !blockForCall;
}

// ---- duty time bar and overtime ------------------------------------------------------------

void InGameUI::Update() {
    const float dutyTime = TimeController::DutyTime();
    // A duty length of zero or less gives 0, which avoids the division and shows an empty bar.
    // With a length of 600, 450 elapsed fills 0.75; 630 gives 1.05, which fills the bar and starts
    // the pulse. Exactly 1 is not yet overtime.
    const float r = dutyTime > 0 ? TimeController::TimeSinceDutyStart() / dutyTime : 0.0f;
    if (timeFillBar) timeFillBar->fillAmount = std::clamp(r, 0.0f, 1.0f);
    if (r > 1) {
        if (!corutineOvertime.IsRunning()) corutineOvertime = StartRoutine(OvertimeCorutineFunction());
    } else if (corutineOvertime.IsRunning()) {
        StopOvertime();
    }
}

void InGameUI::OnDisable() {
    // Stopping here also restores the start colours. Once Update runs again, it restarts the pulse
    // if the duty is still in overtime.
    if (corutineOvertime.IsRunning()) StopOvertime();
}

void InGameUI::StopOvertime() {
    // The colours must be reset after the routine is stopped, or image and text would stay at
    // whatever shade the pulse had reached.
    StopRoutine(corutineOvertime);
    corutineOvertime = {};
    SetPulseColors(colorStart, colorStartText);
}

void InGameUI::SetPulseColors(engine::Color image, engine::Color text) {
    if (imageToChangeColor) imageToChangeColor->color = image;
    if (textToChangeColor) textToChangeColor->color = text;
}

engine::Routine InGameUI::OvertimeCorutineFunction() {
    co_yield nullptr;
    for (;;) {
        SetPulseColors(colorStart, colorStartText);
        // The yield sits in the loop's step, so each pass advances the time, sets the blend and
        // then waits. With timeLerpColor 1 and quarter-second frames, k runs 0.25, 0.5, 0.75, 1;
        // the second loop leads back the same way.
        for (float t = 0; t < timeLerpColor; co_yield nullptr) {
            t += engine::Time::unscaledDeltaTime();
            const float k = timeLerpColor > 0 ? std::clamp(t / timeLerpColor, 0.0f, 1.0f) : 1.0f;
            SetPulseColors(engine::Color::Lerp(colorStart, colorEnd, k),
                           engine::Color::Lerp(colorStartText, colorEndText, k));
        }
        SetPulseColors(colorEnd, colorEndText);
        for (float t = 0; t < timeLerpColor; co_yield nullptr) {
            t += engine::Time::unscaledDeltaTime();
            const float k = timeLerpColor > 0 ? std::clamp(t / timeLerpColor, 0.0f, 1.0f) : 1.0f;
            SetPulseColors(engine::Color::Lerp(colorEnd, colorStart, k),
                           engine::Color::Lerp(colorEndText, colorStartText, k));
        }
        SetPulseColors(colorStart, colorStartText);
        // Needed for a timeLerpColor of 0: both blend loops are then skipped, and without this
        // yield the endless loop would never give control back.
        co_yield nullptr;
    }
}

// ---- weather bar ------------------------------------------------------------------------------

void InGameUI::UpdateWeatherForecast(const std::shared_ptr<WeatherForecast>& forecast) {
    // The icon infos are derived from the forecast and indexed by the same step, so the two are
    // replaced together. A null forecast empties the icons. Nothing is redrawn here; the texts
    // change with the next step or language change.
    weather = forecast;
    weatherIcons = forecast ? weatherSprites.GetWeatherUIInfos(WeatherIcon::GetWeatherIcons(*forecast))
                            : std::vector<WeatherUIInfo>{};
}

void InGameUI::UpdateWeatherTime(int step) {
    // Stored even without a forecast, so that texts shown later use the right step.
    time = step;
    if (!weather) return;
    ShowWeatherTexts();
    // The order of the tests matters. Step 0 neither shines nor touches currentConditions, while
    // from step 1 on the check runs before the parent is tested, so the conditions stay up to date
    // even when there is nowhere to show the shine.
    if (step >= 1 && CheckWeatherChangedNotification(step) && weatherShineParent) MakeShineEffect(*weatherShineParent);
}

// Requires a forecast, which both callers check first. Each series is looked up on its own: if one
// has no entry for the step, its text keeps the earlier words while the others still change.
void InGameUI::ShowWeatherTexts() {
    const int step = time;
    const WeatherForecast& w = *weather;
    if (const float* p = At(w.precipitation, step); p && rainText) {
        if (WeatherUIHelper::AboveZeroAtTwoDecimals(*p))
            rainText->SetText(
                fmt::format("{}, {}", WeatherUIHelper::GetPrecipitation(*p),
                            LEManager::Get(w.changeRainToSnow ? "text.descriptions.snow" : "text.descriptions.Rain")));
        else
            rainText->SetText(LEManager::Get("text.descriptions.No precipitation"));
    }
    const WeatherUIInfo* icon = At(weatherIcons, step);
    if (const float* t = At(w.temperature, step); t && weatherText)
        weatherText->SetText(
            fmt::format("{}, {}", WeatherUIHelper::GetTemperature(*t), icon ? icon->text : std::string()));
    if (icon && weatherIcon) weatherIcon->SetSprite(icon->icon);
    UpdateWind();
}

void InGameUI::UpdateWind() {
    if (!weather) return;
    const float* speed = At(weather->windSpeed, time);
    const float* direction = At(weather->windDir, time);
    // Speed and direction are both needed for the description. If either is missing for this step,
    // the text and the arrow stay as they were. A missing storm entry, by contrast, counts as no
    // storm.
    if (!speed || !direction) return;
    const bool storm = time >= 0 && static_cast<std::size_t>(time) < weather->storm.size() &&
                       weather->storm[static_cast<std::size_t>(time)];
    if (WeatherUIHelper::AboveZeroAtTwoDecimals(*speed)) {
        if (windText)
            windText->SetText(fmt::format("{}\n{}", GetWindTextBasedOnSpeed(*speed, storm),
                                          WeatherUIHelper::GetWindDescription(*speed, *direction)));
        Activate(windlessArrow, false);
    } else {
        Activate(windlessArrow, true);
        if (windText) windText->SetText(LEManager::Get("text.descriptions.Windless"));
    }
}

// A storm overrides the speed. The limits are exclusive: 15.5 is very strong, 15 and 12 are
// strong, and 10 is light. Calm wind is handled by the caller and does not reach this method.
std::string InGameUI::GetWindTextBasedOnSpeed(float speed, bool storm) {
    if (storm) return LEManager::Get("text.descriptions.Storm");
    if (speed > 15) return LEManager::Get("text.descriptions.Very Strong Wind");
    if (speed > 10) return LEManager::Get("text.descriptions.Strong Wind");
    return LEManager::Get("text.descriptions.Light Wind");
}

// Brings currentConditions in line with the tags whose strength is above zero at this step and
// tells whether anything was added or removed. If it holds A and B while B and C are active, A is
// erased, C is appended and the result is true; a repeat with the same tags gives false. Without
// duty conditions the active list is empty, so tags still held are dropped and count as a change.
bool InGameUI::CheckWeatherChangedNotification(int step) {
    std::vector<IncidentTagType> active;
    if (const std::shared_ptr<DutyConditions>& conditions = IncidentsServices::dutyConditions)
        for (const auto& [tag, strength] : conditions->GetModifiers(step))
            if (strength > 0) active.push_back(tag);
    bool changed = false;
    // Walks backwards so that an erase shifts only entries already examined.
    for (std::size_t i = currentConditions.size(); i-- > 0;) {
        if (std::find(active.begin(), active.end(), currentConditions[i]) == active.end()) {
            currentConditions.erase(currentConditions.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    }
    for (IncidentTagType tag : active)
        if (std::find(currentConditions.begin(), currentConditions.end(), tag) == currentConditions.end()) {
            currentConditions.push_back(tag);
            changed = true;
        }
    return changed;
}

void InGameUI::MakeShineEffect(engine::Widget& parent) {
    if (!shineOverlay) return;
    std::shared_ptr<engine::Widget> shine = shineOverlay();
    if (!shine) return;
    parent.Attach(shine, 0);
}

void InGameUI::ToggleWeatherUI() {
    switch (currentMode) {
        case WeatherBarModes::WIND:
            Activate(weatherInfo, true);
            Activate(windInfo, false);
            currentMode = WeatherBarModes::WEATHER;
            break;
        case WeatherBarModes::WEATHER:
            Activate(weatherInfo, false);
            Activate(rainInfo, true);
            currentMode = WeatherBarModes::RAIN;
            break;
        case WeatherBarModes::RAIN:
            Activate(rainInfo, false);
            Activate(windInfo, true);
            currentMode = WeatherBarModes::WIND;
            break;
    }
}

// ---- side-panel buttons' looks ----------------------------------------------------------------

std::shared_ptr<UiChangeButtonLook> InGameUI::DressSideButton(const std::shared_ptr<engine::Button>& button) {
    auto look = std::make_shared<UiChangeButtonLook>();
    if (!button) return look;
    // A strip along the button's inner edge while its panel is open.
    auto mark = button->AddChild<engine::Panel>("OpenMark");
    mark->SetAnchors({0, 0}, {0, 1});
    mark->SetPivot({0, 0.5f});
    mark->SetSizeDelta({4, -12});
    mark->color = engine::Color{0.98f, 0.72f, 0.20f, 1};
    mark->raycastTarget = false;
    look->image = mark;
    look->SetLook(false);
    engine::Widget* found = button->Find("Caption");
    if (auto caption = found ? std::dynamic_pointer_cast<engine::Text>(found->shared_from_this()) : nullptr) {
        auto hover = std::make_unique<ChangeColorOnPointerEnterExit>();
        hover->tabText = {caption};
        hover->colorTabTextExit = caption->color;
        hover->colorTabTextEnter = engine::Color{0.98f, 0.72f, 0.20f, 1};
        hover->Attach(button);
        sideButtonHovers.push_back(std::move(hover));
    }
    return look;
}
