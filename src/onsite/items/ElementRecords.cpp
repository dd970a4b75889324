/*
 * Turns an incident's element into a new record for the stage to play. The dynamic casts pick the
 * record class and copy the fields special to that kind, then the tail copies what the kinds
 * share. Copying runs one way, so a change to a plain field such as hp in the record does not
 * reach the element. A null element or a kind no branch matches gives null, which callers must
 * expect.
 */
#include "onsite/items/ElementRecords.h"

#include "incidents/live/IncidentElements.h"
#include "model/people/PersonDetails.h"

std::shared_ptr<OnsiteItemRecord> RecordOf(const std::shared_ptr<IncidentOnsiteItem>& element) {
    if (!element) return nullptr;
    std::shared_ptr<OnsiteItemRecord> record;
    if (auto s = std::dynamic_pointer_cast<IncidentSuspect>(element)) {
        auto r = std::make_shared<SuspectRecord>();
        r->zombie = s->zombie;
        r->prison = s->prison;
        r->aggressiveness = s->aggressiveness;
        // An empty faction is skipped, so the record keeps the one it was built with.
        if (!s->faction.empty()) r->faction = s->faction;
        r->hp = s->hp;
        r->weapon = s->weapon;
        r->bill = s->bill;
        r->reprimandWork = s->reprimandWork;
        r->personDetails = s->personDetails;
        // Name and sex come from the person's details; without them the record keeps its initial
        // values.
        if (s->personDetails) {
            r->fullName = s->personDetails->FullName();
            r->male = s->personDetails->appearance.sex == PeopleEnums::Sex::MALE;
        }
        record = r;
    } else if (auto i = std::dynamic_pointer_cast<IncidentInjured>(element)) {
        auto r = std::make_shared<InjuredRecord>();
        r->hpchange = i->hpchange;
        r->hp = i->hp;
        r->needsHospital = i->needsHospital;
        // The person's looks and weapon: the stage's lists and tooltips show them.
        r->personDetails = i->personDetails;
        r->weapon = i->weapon;
        if (i->personDetails) r->fullName = i->personDetails->FullName();
        record = r;
    } else if (auto d = std::dynamic_pointer_cast<IncidentDead>(element)) {
        // Only the amount is taken over from a body; workChange and bill stay at the record's
        // defaults.
        auto r = std::make_shared<WorkRecord>("IncidentDead");
        r->workAmount = d->workAmount;
        record = r;
    } else if (auto w = std::dynamic_pointer_cast<IncidentWork>(element)) {
        // Tech work is the fallback: a work that matches no test below is recorded under this
        // name, so a new subclass needs its own test to be told apart.
        std::string cls = "IncidentTechWork";
        if (std::dynamic_pointer_cast<IncidentFireWork>(w)) cls = "IncidentFireWork";
        else if (std::dynamic_pointer_cast<IncidentPoliceWork>(w)) cls = "IncidentPoliceWork";
        else if (std::dynamic_pointer_cast<IncidentMedicalWork>(w)) cls = "IncidentMedicalWork";
        else if (std::dynamic_pointer_cast<IncidentSearchWork>(w)) cls = "IncidentSearchWork";
        else if (std::dynamic_pointer_cast<IncidentDefuseBombWork>(w)) cls = "IncidentDefuseBombWork";
        auto r = std::make_shared<WorkRecord>(cls);
        r->workAmount = w->workAmount;
        r->workChange = w->workChange;
        r->bill = w->bill;
        if (auto search = std::dynamic_pointer_cast<IncidentSearchWork>(w)) r->searchingObjectId = search->searchingObjectId;
        record = r;
    } else {
        return nullptr;
    }
    // Reached only with a record from one of the branches above, so it needs no null check.
    record->id = element->id;
    record->isActive = element->isActive;
    record->showInHint = element->showInHint;
    record->sicknessChance = element->sicknessChance;
    record->blockedBy = element->blockedBy;
    record->onsiteItemType = element->onsiteItemType;
    record->done = element->done;
    record->willRun = element->willRun;
    record->onlyFor = element->onlyFor;
    record->barque = element->barque;
    record->hpBarque = element->hpBarque;
    record->hpBarqueMax = element->hpBarqueMax;
    record->experienceGain = element->GetExperienceGain();
    record->xPos = element->xPos;
    record->yPos = element->yPos;
    record->spawnArea = element->spawnArea;
    return record;
}
