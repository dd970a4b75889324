#pragma once
// Which scenes a squad's service takes on arrival: the scene kind flag of a
// service type (police 1, medical 2, fire 4; none, 0, for every other type).
#include "model/catalogue/ManagementObject.h"

class UnitUtils {
public:
    static int GetMatchingSceneType(ManagementObject::ObjectType unitType);
};
