#pragma once
// A squad's home road as the game model holds it: a road connection of the
// road network, behind the model's opaque type.
#include <memory>

class NavConnection;

class RoadConnection {
public:
    explicit RoadConnection(std::shared_ptr<NavConnection> road) : road(std::move(road)) {}
    std::shared_ptr<NavConnection> road;
};
