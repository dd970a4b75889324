#pragma once
// The roads of the city by plane cell, as the district factory builds it and
// the city area keeps it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct OsmRoute;

using RoadIndex = std::unordered_map<std::int32_t, std::vector<std::shared_ptr<OsmRoute>>>;
