/*
 * Defines the two static seams behind CallWindowServices' accessors.
 */
#include "calls/window/CallWindowServices.h"

Seam<ICallWindowIncidents> CallWindowServices::incidents{"CallWindowServices::incidents"};
Seam<ICallWindowScreens> CallWindowServices::screens{"CallWindowServices::screens"};
