#pragma once
// The stage's records of a scene's elements. The element stays the
// incident's; the stage plays a copy and reports the outcome through the
// scene (solve, ignore, lines, counts, end scripts).
#include <memory>

#include "onsite/items/OnsiteRecords.h"

class IncidentOnsiteItem;

// The record of one element; none for an element the stage does not play.
std::shared_ptr<OnsiteItemRecord> RecordOf(const std::shared_ptr<IncidentOnsiteItem>& element);
