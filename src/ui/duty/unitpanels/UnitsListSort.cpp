/*
 * Folds the enabled sort terms, the service and the squad number into one signed integer per unit,
 * which Compare then orders from largest to smallest.
 */
#include "ui/duty/unitpanels/UnitsListSort.h"

#include <memory>

#include "model/squads/Squad.h"
#include "ui/duty/unitpanels/PanelUnits.h"

long long UnitsListSort::Key(ISquadUnit* unit) {
    long long key = -1;
    if (!unit) return key;
    if (IsSortingByPriorityEnable) {
        if (std::optional<UnitStatusType> status = PanelUnits::Get().Status(*unit))
            key = (ReversedSortingByPriority ? -1 : 1) * static_cast<long long>(*status) * 10000;
    }
    std::shared_ptr<Squad> squad = unit->GetSquad();
    if (!squad) return key;
    // A squad renamed to nothing sorts as if its name began with code 0.
    if (IsSortingByNameEnable) {
        const long long first = squad->Name.empty() ? 0 : static_cast<unsigned char>(squad->Name.front());
        // Subtracting puts early letters first: "A" (65) takes off 65000 and "B" 66000, so A has
        // the larger key. Reversed, both are added and B leads.
        key -= (ReversedSortingByName ? -1 : 1) * first * 1000;
    }
    key -= 100 * static_cast<long long>(squad->Type());
    key -= squad->fakeIDToSorting;
    return key;
}

int UnitsListSort::Compare(ISquadUnit* x, ISquadUnit* y) {
    const long long kx = Key(x), ky = Key(y);
    return kx > ky ? -1 : kx < ky ? 1 : 0;
}
