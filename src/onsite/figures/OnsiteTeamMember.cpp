/*
 * Keeps a person's tooltip and sprite in step with the TeamMemberObject it is bound to. Binding
 * swaps two event subscriptions: a status change goes through StatusKey to a localised line pushed
 * into the tooltip, and a hit starts the base class's blink. DisplayInfo works the other way, on
 * request: it refills the tooltip record from the member, with SkillLines supplying the values,
 * and reads the status from the object itself. Both paths write to the same tooltip record.
 */
#include "onsite/figures/OnsiteTeamMember.h"

#include <stdexcept>

#include "app/state/LEManager.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/figures/OnsiteTooltip.h"

std::string OnsiteTeamMember::StatusKey(OnsiteStatusType status) {
    switch (status) {
        case OnsiteStatusType::THINKING:
        case OnsiteStatusType::WORKING: return "text.descriptions.Resolving";
        case OnsiteStatusType::RETURNING: return "text.descriptions.Returning";
        case OnsiteStatusType::FIGHTING: return "text.descriptions.Fighting";
        case OnsiteStatusType::AIDING: return "text.descriptions.Aiding";
        case OnsiteStatusType::WRITING_TICKET: return "text.descriptions.Writing ticket";
        case OnsiteStatusType::EXTINGUISHING_FIRE: return "text.descriptions.Extinguishing fire";
        case OnsiteStatusType::MOVING: return "text.descriptions.Moving";
        case OnsiteStatusType::TRANSPORTING_INJURED: return "text.descriptions.Transporting injured";
        case OnsiteStatusType::HANDCUFFING: return "text.descriptions.Handcuffing suspect";
        case OnsiteStatusType::TRANSPORTING_SUSPECT: return "text.descriptions.Transporting suspect";
        case OnsiteStatusType::REPRIMAND: return "text.descriptions.Testifying witness";
    }
    // The switch has no default, so only a value that matches no case gets here, such as an
    // integer cast to the type.
    throw std::out_of_range("statusType");
}

std::vector<OnsiteTooltipSkill> OnsiteTeamMember::SkillLines(const TeamMember& member) {
    // The work rates on site, gear and vehicle included; people list only what
    // they can do, after their driving; dogs and robots list every kind.
    static const std::pair<const char*, OnsiteItemType> kinds[] = {
        {"text.descriptions.Suspects", OnsiteItemType::SUSPECT}, {"text.descriptions.Injured", OnsiteItemType::INJURED},
        {"text.descriptions.Critically injured", OnsiteItemType::DYING}, {"text.descriptions.Fire", OnsiteItemType::FIRE},
        {"text.descriptions.Technical", OnsiteItemType::TECH},    {"text.descriptions.Search", OnsiteItemType::SEARCH},
        {"text.descriptions.Bomb", OnsiteItemType::BOMB}};
    const bool human = !dynamic_cast<const Dog*>(&member) && !dynamic_cast<const DefuseRobot*>(&member);
    std::vector<OnsiteTooltipSkill> lines;
    if (human) lines.push_back({LEManager::Get("text.descriptions.Driving"), member.drivingSkill, 1, "{0:P0}"});
    for (const auto& [key, kind] : kinds) {
        const float rate = OnsiteLogic::GetWorkReduction(member, kind);
        // A person with a rate of 0 for bombs gets no bomb line, while a dog with the same 0 gets
        // one, so a dog's or robot's list has the same seven lines whatever its rates.
        if (!human || rate > 0) lines.push_back({LEManager::Get(key), rate, kEfficiencyMax, "{0:0.0}"});
    }
    return lines;
}

void OnsiteTeamMember::SetTeamMemberObject(TeamMemberObject* object) {
    teamMemberObject = object;
    member = object ? object->member : nullptr;
    // The old subscriptions go first, for a null object too, so events of the object shown before
    // no longer reach this display.
    status_.Disconnect();
    damage_.Disconnect();
    if (object) {
        // The callbacks hold a handle, not this, and look it up at each event: once the component
        // is gone the cast yields null and the event is dropped.
        engine::Handle<engine::Component> self(this);
        status_ = object->StatusChanged.Subscribe([self](OnsiteStatusType status) {
            auto* view = dynamic_cast<OnsiteTeamMember*>(self.Get());
            if (view && view->tooltipTrigger) view->tooltipTrigger->SetStatus(LEManager::Get(StatusKey(status)));
        });
        damage_ = object->DamageTaken.Subscribe([self] {
            if (auto* view = dynamic_cast<OnsiteTeamMember*>(self.Get())) view->DamageBlink();
        });
    }
    ResetColor();
}

void OnsiteTeamMember::OnDisable() {
    OnsiteUnit::OnDisable();
    // A blink may have been cut at a low alpha; without this the person could come back faint or
    // invisible.
    ResetColor();
}

OnsiteTooltip* OnsiteTeamMember::DisplayInfo() {
    if (!tooltipTrigger) return nullptr;
    OnsiteTooltip& t = *tooltipTrigger;
    t.name = member && member->appearance ? member->appearance->FullName() : std::string();
    t.text.clear();
    t.skills = member ? SkillLines(*member) : std::vector<OnsiteTooltipSkill>{};
    t.icon = member && member->appearance ? member->appearance->photo : nullptr;
    t.icon2 = member && member->appearance ? member->appearance->hat : nullptr;
    // Dogs and robots wear what they are; only people show their gear.
    const bool person = member && !dynamic_cast<const Dog*>(member.get()) && !dynamic_cast<const DefuseRobot*>(member.get());
    // A null at any step (no person, no gear, gear without a type) ends in no icon, which also
    // clears the gear of a member shown before.
    const GearType* gear = person && member->equippedGear ? member->equippedGear->GearType() : nullptr;
    t.secondaryIcon = gear ? GameContent::instance().GetSprite(*gear) : nullptr;
    t.rankIcon = member ? member->GetRankSprite() : nullptr;
    t.blockedBy.clear();
    if (teamMemberObject && teamMemberObject->curentStatus)
        t.status = LEManager::Get(StatusKey(*teamMemberObject->curentStatus));
    return &t;
}
