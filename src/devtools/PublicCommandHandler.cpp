#include "devtools/PublicCommandHandler.h"

#include "app/config/Config.h"

bool PublicCommandHandler::DevCommands() { return Config::instance().devConfig.devCommands; }
