#pragma once
// How the service compares the names and positions of places.
#include <string>

#include "tools/citybake/Extract.h"

namespace mapservice {

// Only A-Z lowered, as a query's flags are read.
std::string AsciiLower(std::string text);

// A name as the search compares it: case folded and accents (combining
// marks) dropped, in every script ("ÈZE", "Èze" and "eze" are one).
std::string SearchFold(const std::string& text);

inline bool Inside(const citybake::LonLatBox& box, double lat, double lon) {
    return box.valid && lat >= box.latMin && lat <= box.latMax && lon >= box.lonMin && lon <= box.lonMax;
}

}  // namespace mapservice
