#include "tools/citybake/TileEncoding.h"

namespace citybake {

// Until the tile codec is in, the JSON form is packaged as it is.
std::string EncodeTile(const std::string& tileJson) { return tileJson; }

}  // namespace citybake
