/*
 * Releases a road graph point and, when it belongs to a road node, dismantles that node's outgoing
 * roads too. Clearing navNode last makes a repeated call stop after the base release.
 */
#include "mapdata/roads/CityPointNode.h"

#include "mapdata/roads/NavConnection.h"
#include "mapdata/roads/NavNode.h"

std::vector<CityPointNode*> CityPointNode::AllCityPointNode;

void CityPointNode::CleanStaticLocal() {
    engine::PointNode::CleanStaticLocal();
    if (!navNode) return;  // an interior point: only the facility's release
    for (auto& c : navNode->egress) {
        if (!c) continue;
        // The qualified call bypasses the override and runs just the base release.
        for (CityPointNode* interior : *c->interiorNodes)
            if (interior) interior->engine::PointNode::CleanStaticLocal();
        c->from = nullptr;
        c->to = nullptr;
        c->interiorNodes->clear();
    }
    navNode->egress.clear();
    navNode->ingress.clear();
    navNode = nullptr;
}
