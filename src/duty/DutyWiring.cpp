#include "duty/DutyWiring.h"

#include "duty/orders/OrderGate.h"
#include "model/duty/Order.h"

void DutyWiring::Install() { Orders::Gate() = &OrderGate::Issue; }
