#pragma once
// The screen that closes every duty: the regular summary, the game-over
// screen and the congratulations screen. It shows the duty's statistics in
// two columns (the duty just ended, or all duties), the duty's incidents and
// member events, the scenario medals; its next-duty button adds the career
// points of the duty's efficiency and goes on to management or, after a
// campaign promotion, into the add-districts view. After a terminal state the
// only ways on are the exit and, at game over, the replay of the lost duty.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelDataExtensions.h"
#include "ui/management/summary/SummaryStatistics.h"
#include "engine/core/Seam.h"

namespace engine {
class Camera;
}
class IStatisticsIncident;
class Statistics;
class TeamMemberEvent;
class IncidentRowList;
class ScreenOrientationBehavior;
class MemberEventList;

// The credits after a campaign's end, played once the main menu has loaded.
class ISummaryCredits {
public:
    virtual ~ISummaryCredits() = default;
    virtual bool Exists() const { SeamBase::DefaultReached("ISummaryCredits::Exists"); return false; }
    virtual void ShowCreditsOnMenuLoaded() { SeamBase::DefaultReached("ISummaryCredits::ShowCreditsOnMenuLoaded"); }
    // The campaign's closing screen and sound; `then` runs when the player goes on.
    virtual void PlayLastDutyEnd(std::function<void()> then) {
        SeamBase::DefaultReached("ISummaryCredits::PlayLastDutyEnd");
        if (then) then();
    }
};

class DutySummary : public SceneSingleton<DutySummary> {
public:
    static Seam<ISummaryCredits> credits;
    static ISummaryCredits& Credits();
    // The device's memory in MB and the memory this process holds in bytes
    // (the add-districts view is refused near the limit); tests set their own.
    static SeamFn<int64_t()> systemMemoryMb;
    static SeamFn<int64_t()> reservedBytes;

    static bool TerminalState(DutySummaryState state) {
        return state == DutySummaryState::GAMEOVER || state == DutySummaryState::CONGRATS;
    }

    // --- the screen's widgets, made by SummaryScreen
    std::shared_ptr<engine::Widget> dutySummaryCanvas;
    std::shared_ptr<engine::Widget> root;  // the animated root
    std::shared_ptr<engine::Widget> overlay;
    std::shared_ptr<engine::Widget> regularPanel, gameOverPanel, congratsPanel;
    std::shared_ptr<engine::Button> nextDutyButton, generalStatisticsButton, lastDutyStatisticsButton, exitButton,
        buttonMoreInfo;
    std::vector<std::shared_ptr<engine::Button>> seeSummaryButton, redoButton;
    std::shared_ptr<engine::Text> detailsText, statisticsText, gameOverExplanationText, congratulationsText;
    std::shared_ptr<engine::Widget> moreInfo, incidentPanel, replayTutorial;
    // The regular summary's two sides and, on a tall screen, the buttons that
    // show one of them at a time.
    std::shared_ptr<engine::Widget> incidentsSide, statisticsSide, activationButtonsHolder;
    std::shared_ptr<engine::Button> showIncidentsButton, showStatisticsButton;
    // Where the sides stand (made with the screen).
    ScreenOrientationBehavior* sidesLayout = nullptr;
    bool incidentsSideShown = false;
    std::shared_ptr<engine::Widget> bronze, silver, gold, lostBronze, lostSilver, lostGold;
    IncidentRowList* incidentList = nullptr;
    MemberEventList* memberEventsList = nullptr;
    std::unique_ptr<IncidentRowList> ownedIncidentList;
    std::unique_ptr<MemberEventList> ownedMemberEvents;

    // The animation's two integers: what the root shows.
    int32_t state = 0;
    int32_t overlayState = 0;
    bool moreInfoClick = false;
    // Portrait screens show the more-info panel only on demand (read at start).
    bool portrait = false;

    ChangeEvent<> DutySummaryShown;
    ChangeEvent<> AddDistrictPanelShown;
    DutySummaryState summaryState = DutySummaryState::NONE;
    std::shared_ptr<Statistics> getStatsFromLastDuties;
    SummaryColumns lastDuty, general;

    // --- operations
    void ActivateOverlay(DutySummaryState state);
    void FillIncidentList();
    void FillMemberEvents();
    void Show(DutySummaryState state, const std::string& explanation);
    void GetStatistics();
    void CloseSummary();
    void ShowAddDistrictPanel();
    void AddDistricts();
    void CancelPromotion();
    void Exit();
    void RedoLastDuty();
    void SeeSummary();
    void LastDutyBtn();
    void GeneralStatsBtn();
    void ButtonMoreInfoOnClick();
    void InfoOnClick();
    // A tall screen shows the side last chosen; a wide one both.
    void ShowSide(bool incidents);
    void LayOutSides();
    void SetCamera(engine::Camera* camera);
    bool CheckRam() const;
    bool OverlayShown() const;
    bool Visible() const;
    // The incidents the list shows (merged ones left out).
    const std::vector<std::shared_ptr<IStatisticsIncident>>& ShownIncidents() const { return shownIncidents_; }
    const std::vector<std::shared_ptr<TeamMemberEvent>>& ShownMemberEvents() const { return shownEvents_; }

    DutySummary();
    ~DutySummary() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetMedals(DutySummaryState state);
    void SetMedal(int32_t difficulty, engine::Widget* bronzeObject, engine::Widget* silverObject,
                  engine::Widget* goldObject, bool activate);
    void SaveMedal(int32_t difficulty);
    void OpenAddDistricts();
    void Refresh();

    std::vector<std::shared_ptr<IStatisticsIncident>> shownIncidents_;
    std::vector<std::shared_ptr<TeamMemberEvent>> shownEvents_;
    engine::Subscription dutyEnded_;
};
