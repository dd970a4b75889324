/*
 * Presents one world point as a map object whose name and address both come from the same language
 * text.
 */
#pragma once
// A port of a water body: the station of water units.
#include <string>

#include "app/state/LEManager.h"
#include "engine/core/Math.h"
#include "mapdata/poi/IObjectOnMap.h"

class PortPOI : public IObjectOnMap {
public:
    explicit PortPOI(engine::Vector3 point_) : point(point_) {}

    engine::Vector3 GetPoint() override { return point; }
    std::string GetAddress() const override { return LEManager::Get("text.descriptions.port_name"); }
    std::string GetName() const override { return LEManager::Get("text.descriptions.port_name"); }
    void MarkFull() override { markFull = true; }
    void UnMarkFull() override { markFull = false; }
    bool GetMarkFull() override { return markFull; }

    engine::Vector3 point;
    // Starts clear and is changed in this class only by MarkFull and UnMarkFull; neither the point
    // nor the texts depend on it.
    bool markFull = false;
};
