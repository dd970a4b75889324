/*
 * Pairs road connections with scalers and passes display refreshes on to them. Init must run
 * first: it fills one map per direction and gives each scaler its connection, without which a
 * scaler draws nothing. The UpdateDisplay overloads then refresh the whole map, a list of
 * connections or the roads of one jam, the last two through ScalerOf.
 */
#include "citybuilder/traffic/TrafficDisplay.h"

#include <string>

#include "engine/core/FrameBudget.h"
#include "citybuilder/traffic/RoadblockJamController.h"
#include "citybuilder/traffic/TrafficScaler.h"
#include "engine/log/Log.h"
#include "mapdata/roads/NavConnection.h"

// The arguments are taken by value because the routine outlives the call that created it and still
// reads them after a yield.
engine::Routine TrafficDisplay::Init(std::vector<std::shared_ptr<NavConnection>> allConnections,
                                     ScalerMap trafficScalersMap1, ScalerMap trafficScalersMap2) {
    trafficScalers1.clear();
    trafficScalers2.clear();
    engine::Log::Info("TrafficDisplay Init allConnections.Length=" + std::to_string(allConnections.size()));
    engine::FrameBudget budget;
    for (const auto& connection : allConnections) {
        if (budget.Spent()) {
            co_yield nullptr;
            // Restarted after resuming, so each slice of work gets a budget of its own.
            budget.Restart();
        }
        if (!connection) continue;
        const ScalerMap& source = connection->isReverse ? trafficScalersMap2 : trafficScalersMap1;
        ScalerMap& target = connection->isReverse ? trafficScalers2 : trafficScalers1;
        auto found = source.find(connection->id);
        std::shared_ptr<TrafficScaler> scaler = found == source.end() ? nullptr : found->second;
        // A missing scaler is stored as null, so lookups through these maps must test the pointer
        // as well as the key.
        target[connection->id] = scaler;
        if (scaler) scaler->TrafficConnection = connection.get();
        else connection->ignoreForTraffic = true;
    }
}

TrafficScaler* TrafficDisplay::ScalerOf(const NavConnection& connection) const {
    const ScalerMap& map = connection.isReverse ? trafficScalers2 : trafficScalers1;
    auto found = map.find(connection.id);
    return found == map.end() ? nullptr : found->second.get();
}

void TrafficDisplay::UpdateDisplay() {
    for (const ScalerMap* map : {&trafficScalers1, &trafficScalers2})
        for (const auto& [id, scaler] : *map)
            if (scaler) scaler->UpdateDisplay(false);
}

void TrafficDisplay::UpdateDisplay(const std::vector<NavConnection*>& connections) {
    for (NavConnection* connection : connections)
        if (connection)
            if (TrafficScaler* scaler = ScalerOf(*connection)) scaler->UpdateDisplay(false);
}

void TrafficDisplay::UpdateDisplay(const JamTree& jam, bool isFlood) {
    for (const JamNode& node : jam.nodes)
        if (node.road)
            if (TrafficScaler* scaler = ScalerOf(*node.road)) scaler->UpdateDisplay(isFlood);
}
