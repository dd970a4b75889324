/*
 * Compiles the event types that the header declares as extern templates.
 */
#include "engine/core/Event.h"

namespace engine {

template class Event<>;
template class Event<bool>;
template class Event<int>;

}  // namespace engine
