// The census runs' player's squad selections besides its orders: control
// groups, a squad the weather holds, a field station set up.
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
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/squads/Squad.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "units/spawn/DutySquads.h"
#include "units/unit/Unit.h"
#include "units/unit/UnitStates.h"

using engine::Log;

namespace testplayer {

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

// A squad of the player's that the weather holds where it stands; none.
Unit* Player::WeatherHeldSquad() {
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
