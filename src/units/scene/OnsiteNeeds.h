#pragma once
// What a stage still needs, read from its open items and its squads: the
// services its open work calls for (the scene type's flags), its injured and
// suspects, and whether a unit's on-site request (its radio bubble) still
// holds. One classification for the scene's type and the units' requests.
#include <cstdint>
#include <string>
#include <vector>

#include "model/squads/ISquadUnit.h"

namespace OnsiteNeeds {

// Flags with the scene types' values.
constexpr std::int32_t POLICE = 1, MEDICAL = 2, FIRE = 4, SEARCH = 16;

// The services the open (not done, active) items call for.
std::int32_t Open(const std::vector<IOnsiteScene::ItemInfo>& items);
int InjuredCount(const std::vector<IOnsiteScene::ItemInfo>& items);
int SuspectCount(const std::vector<IOnsiteScene::ItemInfo>& items);

// Whether the request of message id still holds on the site: "medtranreq",
// "officerdown", "medreq", "poltransreq", "polreq", "fire"; false for any other id.
bool RequestHolds(const std::string& id, const IOnsiteScene& site);
bool IsRequest(const std::string& id);

}  // namespace OnsiteNeeds
