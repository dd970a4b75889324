// The census runs' player's looks around a duty besides its orders: the map's
// layers, the reinforcements tab, a search scene's panel, the radio's list,
// control groups, a squad the weather holds, a field station set up.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "devtools/testplayer/PlayerSupport.h"
#include "devtools/testplayer/TestPlayer.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "incidents/live/Scene.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/squads/Squad.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/radio/RadioBar.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "units/spawn/DutySquads.h"
#include "units/unit/IUnitRadio.h"
#include "units/unit/Unit.h"
#include "units/unit/UnitStates.h"

using engine::Log;

namespace testplayer {

// Each look is taken in a duty with an even chance, at a time between a
// tenth and six tenths of the duty's length.
void Player::PlanLooks() {
    looks_.clear();
    const float span = TimeController::DutyTime() > 0 ? TimeController::DutyTime() : 600.0f;
    for (Look look : {Look::STATIONS, Look::REINFORCEMENTS, Look::SEARCH, Look::RADIO}) {
        const std::uint32_t chance = looksDraw_(), when = looksDraw_();
        if (chance % 2 == 0) looks_.emplace_back(span * (0.1f + 0.5f * static_cast<float>(when % 1000) / 1000.0f), look);
    }
    std::sort(looks_.begin(), looks_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// The first look that is due and can be taken now (a search scene's
// panel waits for a search scene on the map), while the duty leaves the
// player free to take it; none.
std::optional<std::size_t> Player::DueLook() const {
    if (TutorialRunning() || TimeController::Paused()) return std::nullopt;
    for (std::size_t i = 0; i < looks_.size() && looks_[i].first <= TimeController::TimeSinceDutyStart(); ++i)
        if (looks_[i].second != Look::SEARCH || SearchScene()) return i;
    return std::nullopt;
}

// The shown widget at a name path a click would reach, or none.
engine::Widget* Player::Clickable(const std::string& path) {
    engine::Widget* widget = engine::UiSystem::Main().FindShown(path);
    auto* selectable = dynamic_cast<engine::Selectable*>(widget);
    return widget && (!selectable || selectable->IsInteractable()) ? widget : nullptr;
}

// A click on the shown widget at a name path; false when none is shown.
engine::Routine Player::ClickOn(std::string path, std::shared_ptr<bool> clicked) {
    *clicked = false;
    engine::Widget* widget = Clickable(path);
    if (!widget) co_return;
    *clicked = true;
    co_yield Click(widget->screenRect().center(), false);
}

// A search scene on the map, or none.
Scene* Player::SearchScene() {
    for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
        if (auto* scene = dynamic_cast<Scene*>(marker); scene && scene->IsSearch()) return scene;
    return nullptr;
}

// A due look: what it opens is read (and whatever tutorial it brings up
// followed), then closed again as it was.
engine::Routine Player::TakeLook(std::size_t index) {
    const Look look = looks_[index].second;
    looks_.erase(looks_.begin() + static_cast<std::ptrdiff_t>(index));
    Scene* search = look == Look::SEARCH ? SearchScene() : nullptr;
    auto clicked = std::make_shared<bool>(false);
    switch (look) {
        case Look::STATIONS:
            co_yield ClickOn("LayersButton", clicked);
            if (!*clicked) co_return;
            co_yield ClickOn("LayersPanel/OptionRadioButton POIS", clicked);
            if (*clicked) {
                Log::Info("Test player switches the stations layer off and on again");
                co_yield Pause(1.0f);
                co_yield FollowTutorial();
                co_yield ClickOn("LayersPanel/OptionRadioButton POIS", clicked);
            }
            co_yield ClickOn("LayersButton", clicked);
            break;
        case Look::REINFORCEMENTS:
            // A tab the career has not opened yet is not looked at.
            if (!LevelDataHelper::GetProgressData().reinforcementsUnlocked) co_return;
            co_yield ClickOn("UnitsListButton", clicked);
            if (!*clicked) co_return;
            co_yield ClickOn("UnitsListPanel/ReinforcementsTab", clicked);
            if (*clicked) {
                Log::Info("Test player looks at the reinforcements tab");
                co_yield Pause(1.0f);
                co_yield FollowTutorial();
                co_yield ClickOn("UnitsListPanel/UnitsTab", clicked);
            }
            // The list's own arrow closes it (its opener hides meanwhile).
            co_yield ClickOn("UnitsListPanel/ArrowButton", clicked);
            break;
        case Look::RADIO:
            // Open long enough for the radio lesson to see it shown.
            co_yield ClickOn("RadioBar/RadioListButton", clicked);
            if (!*clicked) co_return;
            Log::Info("Test player reads the radio's full list");
            co_yield Pause(1.5f);
            co_yield FollowTutorial();
            if (RadioBar* radio = RadioBar::instance(); radio && radio->radioMessageFeed->activeSelf())
                co_yield ClickOn("RadioBar/RadioListButton", clicked);
            break;
        case Look::SEARCH: {
            if (!search) co_return;
            Log::Info("Test player opens the search scene's panel " + search->SceneId());
            search->OnClick(true);
            co_yield Pause(1.0f);
            co_yield FollowTutorial();
            InGameUI* ui = InGameUI::Current();
            IncidentInfo* panel = ui ? ui->incidentInfo.get() : nullptr;
            if (panel && panel->IsShown() && panel->closeButton && panel->closeButton->IsInteractable())
                co_yield Click(panel->closeButton->screenRect().center(), false);
            break;
        }
    }
}

// A group now and then, at a time between a tenth and half the duty's
// length, called up a while later; and now and then, the first squad
// the weather stops is clicked.
void Player::PlanSelections() {
    const float span = TimeController::DutyTime() > 0 ? TimeController::DutyTime() : 600.0f;
    const std::uint32_t chance = selectionDraw_(), when = selectionDraw_(), later = selectionDraw_();
    const auto part = [](std::uint32_t draw) { return static_cast<float>(draw % 1000) / 1000.0f; };
    groupAt_ = chance % 2 == 0 ? span * (0.1f + 0.4f * part(when)) : -1;
    callAt_ = groupAt_ < 0 ? -1 : groupAt_ + span * (0.05f + 0.2f * part(later));
    groupDigit_ = 1 + static_cast<int>(selectionDraw_() % 9);
    clickWeatherHeld_ = selectionDraw_() % 2 == 0;
    deployAt_ = span * (0.05f + 0.3f * part(selectionDraw_()));
}

// A squad of the player's whose vehicle sets up a field station, free to
// set it up now (on its way or waiting, on no site), of the kind it has
// set up the fewest times in this game: a person who owns a police
// station and a field hospital tries each, not the first one every duty;
// none.
Unit* Player::StationSquad() const {
    Unit* chosen = nullptr;
    int fewest = 0;
    for (Unit* unit : OwnSquads()) {
        const ::VehicleType* type = unit->squad->VehicleType();
        if (!type || type->DeployInto == PoiType::NONE || !unit->IsInNormalState() || unit->IsOnSite()) continue;
        const auto count = stationsSetUp_.find(type->DeployInto);
        const int times = count == stationsSetUp_.end() ? 0 : count->second;
        if (!chosen || times < fewest) chosen = unit, fewest = times;
    }
    return chosen;
}

// The squads the player commands (a hired dispatcher's stay his) that
// take orders: not lost, not held by the weather or a flood.
std::vector<Unit*> Player::OwnSquads() {
    std::vector<Unit*> own;
    for (Unit* unit : DutySquads::Current().UnitList()) {
        if (!unit || unit->Dispatcher() || !unit->CurrentState() || !unit->squad) continue;
        const UnitStatusType status = unit->CurrentState()->UnitStatus();
        if (status != UnitStatusType::IMMOBILIZED && status != UnitStatusType::DEAD &&
            status != UnitStatusType::INACTIVE)
            own.push_back(unit);
    }
    return own;
}

// A squad of the player's that the weather holds where it stands, once the
// radio is quiet enough for its answer: a squad's answer to a click is dropped
// while another message is still on the air (at a duty's start one always
// is), and a person who clicks to hear why a squad stands waits for a pause.
// None.
Unit* Player::WeatherHeldSquad() {
    IUnitRadio& radio = UnitRadioServices::Radio();
    const UnitRadioMessage* answer = radio.GetMessage("immobilizedByWeather");
    if (!answer || radio.IsPlayingSameOneShotRadioMessage(*answer)) return nullptr;
    for (Unit* unit : DutySquads::Current().UnitList())
        if (unit && unit->squad && !unit->Dispatcher() && unit->IsImmobilizedByWeather()) return unit;
    return nullptr;
}

// What is due now, while the duty leaves the player free to do it; none.
std::optional<Player::Selecting> Player::DueSelection() const {
    if (TutorialRunning() || TimeController::Paused()) return std::nullopt;
    const float now = TimeController::TimeSinceDutyStart();
    if (clickWeatherHeld_ && WeatherHeldSquad()) return Selecting::WEATHER_HELD;
    if (deployAt_ >= 0 && deployAt_ <= now && StationSquad()) return Selecting::DEPLOY;
    if (groupAt_ >= 0 && groupAt_ <= now) return Selecting::GROUP;
    if (groupAt_ < 0 && callAt_ >= 0 && callAt_ <= now) return Selecting::CALL_GROUP;
    return std::nullopt;
}

// The group is the squads of the service most of the player's squads
// serve (a person groups his patrols, say), selected as a box takes
// them; it is called up by its digit alone, which selects them again.
engine::Routine Player::TakeSelection(Selecting what) {
    GameManager* manager = Duty(Mode::DUTY);
    if (!manager) co_return;
    const std::string digit = std::to_string(groupDigit_);
    switch (what) {
        case Selecting::WEATHER_HELD: {
            clickWeatherHeld_ = false;
            Unit* held = WeatherHeldSquad();
            if (!held) break;
            Log::Info("Test player clicks a squad the weather holds: " + held->squad->Name);
            manager->DeselectAllUnits();
            manager->SelectUnit(held);
            co_yield Pause(0.5f);
            if ((manager = Duty(Mode::DUTY))) manager->DeselectAllUnits();
            break;
        }
        case Selecting::DEPLOY: {
            // Once a duty: selected, its panel's first order sets the station up.
            deployAt_ = -1;
            Unit* unit = StationSquad();
            Log::Info("Test player selects " + unit->squad->Name + " to set up its field station");
            ++stationsSetUp_[unit->squad->VehicleType()->DeployInto];
            manager->DeselectAllUnits();
            manager->SelectUnit(unit);
            co_yield Pause(0.5f);
            InGameUI* ui = Duty(Mode::DUTY) ? InGameUI::Current() : nullptr;
            SelectedUnitPanel* panel = ui ? ui->selectUnitPanel.get() : nullptr;
            std::shared_ptr<engine::Button> button = panel ? panel->orderButton : nullptr;
            if (button && button->activeInHierarchy() && button->IsInteractable()) {
                Log::Info("Test player presses the panel's deploy order");
                co_yield Click(button->screenRect().center(), false);
            }
            if ((manager = Duty(Mode::DUTY))) manager->DeselectAllUnits();
            break;
        }
        case Selecting::GROUP: {
            groupAt_ = -1;
            std::vector<Unit*> own = OwnSquads();
            std::map<ManagementObject::ObjectType, int> served;
            for (Unit* unit : own) ++served[unit->squad->Type()];
            const auto most = std::max_element(served.begin(), served.end(),
                                               [](const auto& a, const auto& b) { return a.second < b.second; });
            std::erase_if(own, [&](Unit* unit) { return most == served.end() || unit->squad->Type() != most->first; });
            if (own.empty()) {
                callAt_ = -1;
                co_return;
            }
            Log::Info(fmt::format("Test player makes control group {0} of {1} squads", digit, own.size()));
            manager->DeselectAllUnits();
            manager->SelectUnit(own.front());
            for (std::size_t i = 1; i < own.size(); ++i) manager->SelectUnitWithoutDeselect(own[i], false);
            co_yield TestPlayer::KeyPress(engine::Input::KeyFromName(digit), engine::Input::KeyFromName("Left Ctrl"));
            if ((manager = Duty(Mode::DUTY))) manager->DeselectAllUnits();
            break;
        }
        case Selecting::CALL_GROUP: {
            callAt_ = -1;
            Log::Info("Test player calls up control group " + digit);
            co_yield TestPlayer::KeyPress(engine::Input::KeyFromName(digit));
            co_yield Pause(0.5f);
            if ((manager = Duty(Mode::DUTY))) manager->DeselectAllUnits();
            break;
        }
    }
}

}  // namespace testplayer

#endif
