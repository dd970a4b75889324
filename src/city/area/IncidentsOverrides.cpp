/*
 * Keeps one set for the whole process in a function-local static, made on first use and never
 * null.
 */
#include "city/area/IncidentsOverrides.h"

namespace {
std::shared_ptr<const IncidentsOverrides>& Installed() {
    static std::shared_ptr<const IncidentsOverrides> installed = std::make_shared<IncidentsOverrides>();
    return installed;
}
}  // namespace

const IncidentsOverrides& IncidentsOverrides::Current() { return *Installed(); }

// A reference taken from Current() may end here with the set it belongs to, so don't hold one
// across an install.
void IncidentsOverrides::Install(std::shared_ptr<const IncidentsOverrides> overrides) {
    Installed() = overrides ? std::move(overrides) : std::make_shared<IncidentsOverrides>();
}
