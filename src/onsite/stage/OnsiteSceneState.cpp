/*
 * Writes a plain-text snapshot of the scene into a report, changing nothing on the stage. Items
 * come first, then squads; each squad's people are matched against its spawned objects to tell who
 * is on foot. Two helpers turn missing tasks and names into placeholder text, so gaps still give
 * an entry.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "foundation/text/TypeName.h"
#include "model/duty/ISceneMarker.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "units/tasks/Task.h"
#include "units/tasks/TaskExecuter.h"
#include "model/people/PersonDetails.h"

namespace {

std::string TaskOf(const TaskExecuter* runner) {
    const ITask* task = runner ? runner->CurrentTask().get() : nullptr;
    // typeid on the dereferenced task names its concrete class, not ITask; a missing runner or an
    // idle one both read "none".
    return task ? TypeName(typeid(*task)) : "none";
}

std::string NameOf(const std::shared_ptr<TeamMember>& member) {
    return member && member->appearance ? member->appearance->FullName() : std::string("?");
}

}  // namespace

// Entries are appended and the report is not cleared first, so filling the same report twice
// doubles them.
void OnsiteScene::FillStateReport(OnsiteStateReport& report) const {
    for (const OnsiteItemObject* item : onsiteItems) {
        if (!item || !item->onsiteItem) continue;
        // Only the suspects act by tasks of their own.
        const auto* suspect = dynamic_cast<const SuspectObject*>(item);
        report.items.push_back(OnsiteStateReport::Item{item->onsiteItem->id, OnsiteLogic::TypeName(item->OnsiteType()),
                                                       TaskOf(suspect ? suspect->FighterRunner() : nullptr)});
    }
    for (const SquadObject* squadObject : squads) {
        if (!squadObject || !squadObject->squad) continue;
        OnsiteStateReport::SquadMembers entry;
        entry.squadName = squadObject->squad->Name;
        for (const std::shared_ptr<TeamMember>& member : squadObject->squad->members) {
            entry.members.push_back(NameOf(member));
            // Matching is by shared pointer identity, not by name, so two members with equal names
            // stay apart. With members A and B and only A spawned, B alone goes to vehicleMembers.
            const bool onFoot = std::any_of(squadObject->spawnedTeamMembers.begin(), squadObject->spawnedTeamMembers.end(),
                                            [&](const TeamMemberObject* spawned) { return spawned && spawned->member == member; });
            if (!onFoot) entry.vehicleMembers.push_back(NameOf(member));
        }
        for (const TeamMemberObject* spawned : squadObject->spawnedTeamMembers) {
            if (!spawned) continue;
            entry.spawnedMembers.push_back(NameOf(spawned->member));
            // This list is flat across all squads, unlike the per-squad entry.
            report.members.push_back({NameOf(spawned->member), TaskOf(spawned->Runner())});
        }
        report.squads.push_back(std::move(entry));
    }
}
