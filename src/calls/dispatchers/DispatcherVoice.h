#pragma once
// A district's hired dispatcher speaks a radio message in its own voice over
// the district (nothing when the district has no dispatcher).
#include <string>

class District;
class Dispatcher;

namespace DispatcherVoice {
// The person speaks over the district (none: no bubble).
void Tell(const std::string& messageId, Dispatcher& person, District* district);
// True when a dispatcher spoke.
bool TellOverDistrict(District& district, const std::string& messageId);
}  // namespace DispatcherVoice
