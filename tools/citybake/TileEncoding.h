#pragma once
// The packaged form of a city-data tile from its JSON form.
#include <string>

namespace citybake {

std::string EncodeTile(const std::string& tileJson);
// The packaged (MessagePack) form of a water tile from its JSON form.
std::string EncodeWaterTile(const std::string& tileJson);

}  // namespace citybake
