#pragma once
// The packaged form of a city-data tile from its JSON form.
#include <string>

namespace citybake {

std::string EncodeTile(const std::string& tileJson);

}  // namespace citybake
