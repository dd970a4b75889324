#pragma once
// The two stored forms of a map tile, apart from the codec that reads them:
// the loaders and the map root name the form without its decoder.
enum class DataFormat { JSON = 0, MSGPACK = 1 };
