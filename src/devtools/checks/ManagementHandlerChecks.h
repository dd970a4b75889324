#pragma once
// The management screens' part of the subscription check: their controller's
// events and the shops' sort order selectors, kept apart so the check's other
// owners do not compile against the whole management screen.
class IVerifyEventHandlers;

namespace ManagementHandlerChecks {
// The management controller's events.
void Controller(IVerifyEventHandlers& verifier);
// The vehicle, gear and member shops' sort order selectors, in that order.
void Selectors(IVerifyEventHandlers& verifier);
}  // namespace ManagementHandlerChecks
