/*
 * Defines the two static seams, each labelled with its own qualified name.
 */
#include "ui/duty/root/InGameUIPanels.h"

Seam<IInGameUIPanels> InGameUIServices::panels{"InGameUIServices::panels"};
Seam<ICallWindowEvents> InGameUIServices::callWindow{"InGameUIServices::callWindow"};
