/*
 * Defines the seams through which the duty code reaches its subsystems, the names of the summary
 * states and the two incident routines that finish without doing work.
 */
#include "model/duty/DutyServices.h"

Seam<IDutyUnits> DutyServices::units{"DutyServices::units"};
Seam<IDutyIncidents> DutyServices::incidents{"DutyServices::incidents"};
Seam<IDutyCalls> DutyServices::calls{"DutyServices::calls"};
Seam<IDutyCity> DutyServices::city{"DutyServices::city"};
Seam<IDutyToolkitScreens> DutyServices::toolkitScreens{"DutyServices::toolkitScreens"};
Seam<IDutyScreens> DutyServices::screens{"DutyServices::screens"};
Seam<IDutyManagementScreens> DutyServices::managementScreens{"DutyServices::managementScreens"};
Seam<IDutyStory> DutyServices::story{"DutyServices::story"};
Seam<IDutyPlatform> DutyServices::platform{"DutyServices::platform"};
Seam<IDutyFacilities> DutyServices::facilities{"DutyServices::facilities"};

const char* Name(DutySummaryState state) {
    switch (state) {
        case DutySummaryState::NONE: return "NONE";
        case DutySummaryState::REGULAR: return "REGULAR";
        case DutySummaryState::GAMEOVER: return "GAMEOVER";
        case DutySummaryState::CONGRATS: return "CONGRATS";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

namespace {
// The co_return is what makes this a coroutine, so callers get a real routine that runs to its end
// at once.
engine::Routine EndsAtOnce() { co_return; }
}  // namespace

engine::Routine IDutyIncidents::GenerateIncidentsOverTime() { return EndsAtOnce(); }
engine::Routine IDutyIncidents::RemoveTimeCorutine() { return EndsAtOnce(); }
