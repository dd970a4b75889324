/*
 * Hands out the seams for the city function library and the call window, and keeps the current
 * library value, falling back to the empty library while none is set.
 */
#include "incidents/IncidentsServices.h"

#include "foundation/expressions/QuorvaneExpressions.h"
#include "incidents/live/IIncidentCallWindow.h"

Seam<ICityFuncLibrary> IncidentsServices::cityFunc{"IncidentsServices::cityFunc"};
Seam<IIncidentCallWindow> IncidentsServices::callWindow{"IncidentsServices::callWindow"};

namespace {
// A function-local static is built on first use, so even a caller running during static
// initialisation finds it constructed.
engine::Value& Library() {
    static engine::Value library;
    return library;
}
}  // namespace

engine::Value ICityFuncLibrary::Make(const std::shared_ptr<CityArea>&) { return QuorvaneExpressions::EMPTY_FUNC_LIB(); }

ICityFuncLibrary& IncidentsServices::CityFunc() { return cityFunc.Get(); }

engine::Value IncidentsServices::CityFuncLibrary() {
    return Library().IsNone() ? QuorvaneExpressions::EMPTY_FUNC_LIB() : Library();
}

void IncidentsServices::SetCityFuncLibrary(engine::Value library) { Library() = std::move(library); }

IIncidentCallWindow& IncidentsServices::CallWindow() { return callWindow.Get(); }
