#pragma once
// The game data's map type by name, for headers that only declare one;
// NiceDictionary.h holds the map.
#include <functional>

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class NiceDictionary;
