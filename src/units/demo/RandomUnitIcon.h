#pragma once
// A menu picture of a random vehicle of one service. The prison van, the
// fire plane, the search helicopter and the police van are never picked
// (unless nothing else turns up).
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "model/catalogue/ManagementObject.h"

class RandomUnitIcon {
public:
    static constexpr int kTries = 21;

    ManagementObject::ObjectType Type = ManagementObject::ObjectType::NONE;
    std::string Name;
    std::shared_ptr<engine::Image> image;

    // Draws from the catalogue's full vehicle list; after kTries rejected
    // draws the last one drawn is shown untested, with a warning.
    void Start();
};
