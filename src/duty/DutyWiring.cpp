#include "duty/DutyWiring.h"

#include "duty/orders/OrderGate.h"
#include "duty/replay/ReplayCommands.h"
#include "model/duty/Order.h"

void DutyWiring::Install() {
    Orders::Gate() = &OrderGate::Issue;
    ReplayCommands::Register();
}
