#include "devtools/PublicCommandHandler.h"

#include "app/Config.h"

bool PublicCommandHandler::DevCommands() { return Config::instance().devConfig.devCommands; }
