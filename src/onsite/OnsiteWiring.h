#pragma once
// Puts the on-site rules into the hooks of the layers below: the start-up
// steps that build the members' tables and the on-site template table, and
// the team members' work rate.
namespace OnsiteWiring {

void Install();

}  // namespace OnsiteWiring
