/*
 * Defines the one slot that NamedSounds() reads on each call.
 */
#include "calls/audio/NamedSounds.h"

Seam<INamedSounds> AudioServices::namedSounds{"AudioServices::namedSounds"};
