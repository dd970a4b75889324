/*
 * Walks the player through the end-of-duty summary as a coroutine: incident list, first incident,
 * its details, last duty's statistics, then a member event. TaskStarted runs before that and sees
 * to it that an empty member list gets a row, so the last step has something to frame. Execute
 * then yields one step at a time and looks widgets up as it reaches them. A missing incident list
 * or incident ends the script early, while missing details, statistics or events only drop their
 * own step.
 */
#include "ui/tutorials/lessons/ManagementScripts.h"

#include "engine/log/Log.h"
#include "foundation/collections/IenumerableExtensions.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/Statistics.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/tutorials/lessons/ScriptRows.h"
#include "ui/tutorials/manager/TutorialManager.h"

using TM = TutorialManager;
using Slot = TutorialPanelScreenPositions;
using Shape = FocusOnRect::FocusType;

using ScriptRows::FirstShown;
using ScriptRows::RowsOf;
using ScriptRows::Shared;

// The end-of-duty summary, apart from the screen's other fixed tutorials:
// only it reads the summary's lists.

TutorialSummary::TutorialSummary() : FixedTutorial(TM::TUTORIAL_SUMMARY) {}

// Writes a NEW_LEVEL event for a randomly picked member into the game's active statistics. Without
// members there is nobody to pick, and without active statistics nowhere to write, so both cases
// leave everything as it was.
void TutorialSummary::EnsureMemberEvent(LevelData& game) {
    if (game.members.empty() || !game.activeStatistics) return;
    game.activeStatistics->NotifyTeamMemberEvent(IenumerableExtensions::RandomElement(game.members),
                                                 TeamMemberEvent::TeamMemberEventType::NEW_LEVEL);
}

void TutorialSummary::TaskStarted() {
    GenericTutorial::TaskStarted();
    DutySummary* summary = DutySummary::instance();
    std::shared_ptr<engine::Widget> rows = summary && summary->memberEventsList ? RowsOf(*summary->memberEventsList) : nullptr;
    // A list that already has rows is left alone, so the made-up event appears only where the duty
    // brought none.
    if (!rows || rows->childCount() > 0) return;
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) EnsureMemberEvent(*game);
    // The rows come from this refill: the event recorded above changes the statistics, not the
    // widgets already on screen.
    summary->FillMemberEvents();
}

TaskRoutine TutorialSummary::Execute() {
    co_yield Confirm("start", Slot::MIDDLE);
    DutySummary* summary = DutySummary::instance();
    std::shared_ptr<engine::Widget> incidents = summary && summary->incidentList ? RowsOf(*summary->incidentList) : nullptr;
    if (!incidents) co_return;
    Text("incidents", Slot::RIGHT);
    co_yield HighlightConfirm(Shared(incidents->parent()), Shape::RECT);
    std::shared_ptr<engine::Widget> first = FirstShown(incidents);
    // dynamic_cast on a null pointer gives null, so the check below covers both an empty list and
    // a row of another type.
    auto* label = dynamic_cast<IncidentLabelNew*>(first.get());
    if (!label || !label->button) {
        engine::Log::Warning("Summary tutorial: no incident in the summary");
        co_return;
    }
    Text("first_incident", Slot::RIGHT);
    co_yield HighlightClick(label->button, label->button, Shape::RECT);
    // The label lays its details out on the frame after the click.
    co_yield NextFrame();
    if (label->detailsHolder && label->detailsHolder->childCount() > 0) {
        Text("incident_details", Slot::RIGHT);
        co_yield HighlightConfirm(label->detailsHolder->children().front(), Shape::RECT);
    }
    // Asked for again because the steps above wait on the player over many frames, in which the
    // summary may have gone.
    summary = DutySummary::instance();
    if (!summary) co_return;
    if (summary->statisticsText) {
        Text("last_duty", Slot::LEFT);
        co_yield HighlightConfirm(Shared(summary->statisticsText->parent()), Shape::RECT);
    }
    std::shared_ptr<engine::Widget> events =
        summary->memberEventsList ? FirstShown(RowsOf(*summary->memberEventsList)) : nullptr;
    if (events) {
        Text("members_events", Slot::LEFT);
        co_yield HighlightConfirm(events, Shape::RECT);
    }
}
