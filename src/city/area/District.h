#pragma once
// One land or water district of the playable city. The view state and the
// cameras only pass districts around; what a district holds comes with the
// city build.
#include "engine/core/Component.h"

class District : public engine::Component {};
