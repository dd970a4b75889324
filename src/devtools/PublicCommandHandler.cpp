/*
 * Looks the developer switch up in the configuration section on each call.
 */
#include "devtools/PublicCommandHandler.h"

#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"

bool PublicCommandHandler::DevCommands() { return DevSection<DevConfig>().devCommands; }
