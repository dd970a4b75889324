#include "model/duty/DutyServices.h"

const char* Name(DutySummaryState state) {
    switch (state) {
        case DutySummaryState::NONE: return "NONE";
        case DutySummaryState::REGULAR: return "REGULAR";
        case DutySummaryState::GAMEOVER: return "GAMEOVER";
        case DutySummaryState::CONGRATS: return "CONGRATS";
    }
    return "?";
}

namespace {
engine::Routine EndsAtOnce() { co_return; }
}  // namespace

engine::Routine IDutyIncidents::GenerateIncidentsOverTime() { return EndsAtOnce(); }
engine::Routine IDutyIncidents::RemoveTimeCorutine() { return EndsAtOnce(); }
