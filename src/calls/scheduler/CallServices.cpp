/*
 * Defines the static seams behind CallServices' Builder and Starter.
 */
#include "calls/scheduler/CallServices.h"

Seam<ICallIncidentBuilder> CallServices::builder{"CallServices::builder"};
Seam<ICallStarter> CallServices::starter{"CallServices::starter"};
