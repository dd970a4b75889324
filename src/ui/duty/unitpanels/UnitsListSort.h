#pragma once
// The units list's order: each unit gets a key and the larger key comes
// first. The key adds up (not one after another) the status term (×10000,
// when sorting by status), the first letter of the squad's name (×1000,
// when sorting by name), the service (×100) and the squad's creation
// number. The four flags are the list's, shared by the whole game.
class ISquadUnit;

struct UnitsListSort {
    static inline bool IsSortingByNameEnable = false;
    static inline bool ReversedSortingByName = false;
    static inline bool IsSortingByPriorityEnable = false;
    static inline bool ReversedSortingByPriority = false;

    static long long Key(ISquadUnit* unit);
    // Below 0 puts x first.
    static int Compare(ISquadUnit* x, ISquadUnit* y);
    static void Reset() {
        IsSortingByNameEnable = ReversedSortingByName = IsSortingByPriorityEnable = ReversedSortingByPriority = false;
    }
};
