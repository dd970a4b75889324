// The census runs' player on the add-districts view: a free game's cheapest
// districts bought on the map, a campaign's next stage started.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "devtools/DutySwitch.h"
#include "devtools/testplayer/PlayerSupport.h"
#include "devtools/testplayer/PlayerWait.h"
#include "devtools/testplayer/TestPlayer.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "mapdata/districts/DistrictsData.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/menu/districts/DistrictsViewAddPanel.h"
#include "ui/menu/districts/DistrictsViewport.h"
#include "ui/toolkit/popup/PopUpWindow.h"

using engine::Log;

namespace testplayer {

// The shown add-districts view, once its districts are drawn and take clicks.
DistrictsViewAddPanel* Player::ReadyDistrictView() {
    auto* view = dynamic_cast<DistrictsViewAddPanel*>(DistrictsViewPanel::Current());
    if (!view || !view->IsActive() || !view->loaded || DistrictsViewPanel::spawnDistrictsWaitingForResult ||
        !view->districtsViewport)
        return nullptr;
    return view;
}

// Whether every district the view offers shows its area on the map.
bool Player::OfferedDrawn(const DistrictsViewAddPanel& view) {
    for (const DistrictDataTag* tag : view.availableDistricts)
        if (tag && tag->TagState() == DistrictTagState::Enabled && tag->area && !tag->area->activeInHierarchy())
            return false;
    return true;
}

// The cheapest district the view offers (next to the held ones) that the
// points left cover, where its map shows it; none.
DistrictDataTag* Player::CheapestOffered(const DistrictsViewAddPanel& view, engine::Vector2* at) {
    DistrictDataTag* best = nullptr;
    for (DistrictDataTag* tag : view.availableDistricts) {
        if (!tag || !tag->DistrictsData || tag->TagState() != DistrictTagState::Enabled) continue;
        const int32_t cost = tag->DistrictsData->CareerPoints();
        if (cost > view.AvailableCareerPoints() || (best && cost >= best->DistrictsData->CareerPoints())) continue;
        const std::optional<engine::Vector2> point = view.districtsViewport->WindowPointOf(tag->DistrictsData->Name());
        if (!point) continue;
        best = tag;
        *at = *point;
    }
    return best;
}

// A left click at a window pixel, as the window hands the game the mouse
// (the district map takes its clicks through its own camera, while the
// interface's pointer is over its picture: the interface's clicks moved
// that pointer too, so it is brought there as well).
engine::Routine Player::MouseClick(engine::Vector2 at) { return TestPlayer::MouseClick(at); }

// The add-districts view as a person takes it: in a free game the
// cheapest district on offer is clicked on the map, again while START
// stays off (a game that must grow spends until too few points are left),
// then START; a campaign's view has its new stage chosen and asks only for
// START. The city then loads again behind the loading screen, whose start
// is pressed. A free game's view with nothing to buy is cancelled.
// ok: false (and the run stopped) when a screen never comes.
engine::Routine Player::TakeDistrictView(std::shared_ptr<bool> ok) {
    co_yield WaitFor("the add-districts view's districts", [] { return ReadyDistrictView() != nullptr; }, ok);
    if (!*ok) co_return;
    // The districts on offer come up one after another, the farther
    // later: a person waits until they all show before choosing (read at
    // once, only the nearest were there to click).
    co_yield WaitFor("the offered districts drawn", [] {
        DistrictsViewAddPanel* shown = ReadyDistrictView();
        return !shown || OfferedDrawn(*shown);
    }, ok);
    if (!*ok) co_return;
    DistrictsViewAddPanel* view = ReadyDistrictView();
    const bool campaign = view->IsCampaing();
    for (int click = 0; !campaign && click < 12; ++click) {
        co_yield FollowTutorial();
        view = ReadyDistrictView();
        if (!view) break;
        const bool added = static_cast<int32_t>(view->ChosenDistricts().size()) > view->InitialDistrictsCount();
        if (added && view->StartEnabled()) break;
        engine::Vector2 at;
        DistrictDataTag* tag = CheapestOffered(*view, &at);
        if (!tag) break;
        // What the pointer meets there (the map's own picture, or what covers it).
        engine::UiSystem& ui = engine::UiSystem::Main();
        const engine::Widget* over = ui.Raycast({at.x, static_cast<float>(ui.screenSize().y) - at.y});
        Log::Info(fmt::format("Test player buys the district {0} for {1} career points (under the pointer: {2}{3})",
                              tag->DistrictsData->Name(), tag->DistrictsData->CareerPoints(),
                              over ? over->name : std::string("nothing"),
                              PopUpWindow::IsPopUpWindowActive() ? ", a pop-up is open" : ""));
        co_yield MouseClick(at);
        if (DistrictsViewAddPanel* shown = ReadyDistrictView())
            Log::Info(fmt::format("Test player: {0} districts chosen, {1} points left, the district's state {2}, "
                                  "clicked {3}, pointer over the map {4}",
                                  shown->ChosenDistricts().size(), shown->AvailableCareerPoints(),
                                  static_cast<int>(tag->TagState()),
                                  shown->districtsViewport->viewportCamera &&
                                          shown->districtsViewport->viewportCamera->currentTag
                                      ? shown->districtsViewport->viewportCamera->currentTag->name
                                      : std::string("none"),
                                  shown->districtsViewport->image && shown->districtsViewport->image->IsMouseOver));
    }
    co_yield FollowTutorial();
    view = ReadyDistrictView();
    if (!view) {
        *ok = false;
        Fail("the add-districts view went away");
        co_return;
    }
    const bool added = static_cast<int32_t>(view->ChosenDistricts().size()) > view->InitialDistrictsCount();
    if (!campaign && (!added || !view->StartEnabled())) {
        Log::Warning(fmt::format("Test player cancels the add-districts view: {0}",
                                 added ? view->StartInfoKey() : std::string("no district it can pay for")));
        if (view->cancelBtn && view->cancelBtn->IsInteractable()) co_yield Click(view->cancelBtn->screenRect().center(), false);
        *ok = true;
        co_return;
    }
    if (!view->startBtn || !view->startBtn->IsInteractable()) {
        *ok = false;
        Fail("the add-districts view's START is off");
        co_return;
    }
    Log::Info(fmt::format("Test player starts on {0} districts", view->ChosenDistricts().size()));
    co_yield Click(view->startBtn->screenRect().center(), false);
    // A click an overlay took is tried again, as a person clicks again.
    int frames = 0;
    co_yield WaitFor("the loading screen's start", [&frames] {
        if (++frames % 600 == 0)
            if (DistrictsViewAddPanel* shown = ReadyDistrictView(); shown && shown->startBtn) shown->startBtn->Press();
        return DutySwitch::Screens().LoadingStartButtonReady();
    }, ok);
    if (!*ok) co_return;
    DutySwitch::Screens().PressLoadingStartButton();
    districtsAdded_ = true;
}

}  // namespace testplayer

#endif
