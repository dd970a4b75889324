// The census runs' player's looks around a duty besides its orders: the map's
// layers, the reinforcements tab, a search scene's panel, the radio's list,
// control groups, a squad the weather holds, a field station set up.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "devtools/testplayer/PlayerSupport.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "incidents/live/Scene.h"
#include "model/duty/DutyServices.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/radio/RadioBar.h"
#include "ui/duty/root/InGameUI.h"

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

}  // namespace testplayer

#endif
