#pragma once
// The units the script commands name.
#include <string>

#include "model/catalogue/ManagementObject.h"

class Unit;

namespace UnitLookup {

// "police", "medical", "fire", "army" or "none".
std::string ServiceName(ManagementObject::ObjectType type);

// By vehicle id or squad name; by service name the first living road unit
// of the service (the air and water moves are not built yet).
Unit* Find(const std::string& who);

}  // namespace UnitLookup
