/*
 * Connects the duty code to the model through replaceable slots and registers the replay commands.
 */
#include "duty/DutyWiring.h"

#include <memory>

#include "duty/input/UserInput.h"
#include "duty/orders/OrderGate.h"
#include "duty/replay/ReplayCommands.h"
#include "model/duty/Order.h"
#include "model/input/InputServices.h"

void DutyWiring::Install() {
    Orders::Gate() = &OrderGate::Issue;
    // Each call makes a new UserInput for the given manager, owned by the caller.
    InputServices::makeMapInput = [](GameManager& owner) -> std::unique_ptr<IMapInput> {
        return std::make_unique<UserInput>(owner);
    };
    ReplayCommands::Register();
}
