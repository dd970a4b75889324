#include "onsite/OnsiteWiring.h"

#include "app/AppInit.h"
#include "model/people/TeamMember.h"
#include "onsite/rules/OnsiteLogic.h"

namespace OnsiteWiring {

void Install() {
    AppInit::hooks().membersSettingsInit = [] { OnsiteLogic::InitMembersSettings(); };
    AppInit::hooks().onsiteLogicInitialize = [] { OnsiteLogic::Initialize(); };
    TeamMember::workReduction = [](const TeamMember& member, OnsiteItemType type) {
        return OnsiteLogic::GetWorkReduction(member, type);
    };
}

}  // namespace OnsiteWiring
