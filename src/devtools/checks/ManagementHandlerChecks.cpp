/*
 * Passes the caller's verifier on to the static checks of the management classes. A verifier that
 * tells same-named events apart by their order relies on the selectors keeping this sequence.
 */
#include "devtools/checks/ManagementHandlerChecks.h"

#include "ui/management/controller/ManagementController.h"
#include "ui/management/members/GearPanel.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/shops/VehiclePanel.h"

namespace ManagementHandlerChecks {

void Controller(IVerifyEventHandlers& verifier) { ManagementController::VerifyHandlers(verifier); }

void Selectors(IVerifyEventHandlers& verifier) {
    VehiclesSelector::VerifyHandlers(verifier);
    GearSelector::VerifyHandlers(verifier);
    MemberSelector::VerifyHandlers(verifier);
}

}  // namespace ManagementHandlerChecks
