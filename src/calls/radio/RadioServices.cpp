/*
 * Defines the two static seams that RadioServices' Bar and Portraits read.
 */
#include "calls/radio/RadioServices.h"

Seam<IRadioBar> RadioServices::bar{"RadioServices::bar"};
Seam<IRadioPortraits> RadioServices::portraits{"RadioServices::portraits"};
