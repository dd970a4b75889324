#include "onsite/OnsiteWiring.h"

#include "app/AppInit.h"
#include "model/people/TeamMember.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "units/scene/IUnitOnsite.h"
#include "units/scene/IUnitScene.h"

namespace OnsiteWiring {

void Install() {
    AppInit::hooks().membersSettingsInit = [] { OnsiteLogic::InitMembersSettings(); };
    AppInit::hooks().onsiteLogicInitialize = [] { OnsiteLogic::Initialize(); };
    TeamMember::workReduction = [](const TeamMember& member, OnsiteItemType type) {
        return OnsiteLogic::GetWorkReduction(member, type);
    };
    // Every spawned scene gets its stage under the duty controller's holder;
    // a marker that is also the stage's incident side brings its items.
    UnitOnsiteFactory::make = [](IUnitScene& marker) -> IUnitOnsite* {
        auto* incident = dynamic_cast<IStageIncident*>(&marker);
        return OnsiteScene::NewScene(&marker, incident, incident ? incident->Items() : std::vector<std::shared_ptr<OnsiteItemRecord>>{});
    };
    UnitOnsiteFactory::end = [](IUnitOnsite& site) {
        if (auto* stage = dynamic_cast<OnsiteScene*>(&site)) stage->DestroyOnsite();
    };
}

}  // namespace OnsiteWiring
