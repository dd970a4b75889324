// The configuration store of this test program lives in a temporary folder,
// set before any test asks for it.
#include "tests/app/ConfigTestSupport.h"

namespace {
struct MenuConfigFolder {
    TempUserFolder folder;
    EnvironmentRecord record;
    MenuConfigFolder() { Config::Environment() = TestEnvironment(folder, &record); }
};
MenuConfigFolder g_folder;
}  // namespace
