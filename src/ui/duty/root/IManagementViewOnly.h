#pragma once
// What the duty screen uses of the management controller, which lives in a
// library above it: whether the read-only management view is open during a
// duty, the request to open or leave it, and the event raised with the new
// state after every change. The default knows no controller: never view-only,
// requests do nothing, and its event is never raised. The management library
// installs the controller's answers. Main thread only.
#include "model/game/LevelDataExtensions.h"
#include "foundation/Seam.h"

class IManagementViewOnly {
public:
    virtual ~IManagementViewOnly() = default;
    virtual bool IsViewOnly() const { SeamBase::DefaultReached("IManagementViewOnly::IsViewOnly"); return false; }
    // Opens (true) or leaves (false) the read-only management view; the
    // controller may refuse (before the first campaign duty, during a call).
    virtual void ChangeViewOnlny(bool /*viewOnly*/) {
        SeamBase::DefaultReached("IManagementViewOnly::ChangeViewOnlny");
    }
    // Raised with the new state once the view has changed.
    virtual ChangeEvent<bool>& viewOnlyChange() {
        SeamBase::DefaultReached("IManagementViewOnly::viewOnlyChange");
        static ChangeEvent<bool> never;
        return never;
    }
};

struct ManagementViewOnly {
    static IManagementViewOnly& Get() { return installed.Get(); }
    static inline Seam<IManagementViewOnly> installed{"ManagementViewOnly::installed"};
};
