/*
 * Records the congestion of a road segment separately for each direction, registering with the
 * WayTrafficMaterial on the same object in Awake and withdrawing in OnDestroy.
 */
#include "devtools/overlays/WayTrafficDebug.h"

#include "engine/core/GameObject.h"
#include "mapdata/roads/NavConnection.h"

void WayTrafficDebug::Awake() {
    if (auto* material = gameObject()->GetComponent<WayTrafficMaterial>()) material->wayTrafficDebug = this;
}

void WayTrafficDebug::OnDestroy() {
    // Cleared only while it still points here, so another watch that has registered since stays
    // hooked.
    if (auto* material = gameObject()->GetComponent<WayTrafficMaterial>(); material && material->wayTrafficDebug == this)
        material->wayTrafficDebug = nullptr;
}

float WayTrafficDebug::SumCongestion(const NavConnection& connection) {
    float sum = 0;
    for (float lane : connection.congestion) sum += lane;
    return sum;
}

void WayTrafficDebug::UpdateData(const NavConnection& connection) {
    const float sum = SumCongestion(connection);
    if (connection.isReverse) {
        reverse_ = &connection.congestion;
        sumReverse_ = sum;
        revhistory[static_cast<std::size_t>(revhIndex)] = sum;
        // The index names the slot written next and wraps from 29 to 0; once the ring is full,
        // that slot holds the oldest sum.
        revhIndex = (revhIndex + 1) % HISTORY_LIMIT;
    } else {
        forward_ = &connection.congestion;
        sumForward_ = sum;
        history[static_cast<std::size_t>(hIndex)] = sum;
        hIndex = (hIndex + 1) % HISTORY_LIMIT;
    }
}
