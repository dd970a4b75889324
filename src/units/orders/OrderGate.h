#pragma once
// The one gate every order to squads passes (Orders::Issue hands it here):
// it checks the order, writes its one "Order:" line and carries it out.
//
// A unit working on a site leaves it first: its order waits until the squad
// is out and then runs. Only a unit's latest order runs then; a newer one
// takes the waiting one's place, and one carried out at once retires it.
#include <cstddef>
#include <string>

struct Order;

namespace OrderGate {

// False when the order was refused (the reason is logged) or had no unit.
bool Issue(const Order& order);
// The "Order:" line of an order (without the prefix).
std::string Describe(const Order& order);
// The entries kept for orders waiting on their unit's leave from a site.
std::size_t WaitingOrders();
// Forgets the waiting orders (a new game's duty controller).
void Reset();

}  // namespace OrderGate
