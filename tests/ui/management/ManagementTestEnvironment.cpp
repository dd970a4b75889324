// The configuration store of this test program lives in a temporary folder,
// set before any test asks for it.
#include "tests/app/ConfigTestSupport.h"

namespace {
struct ManagementConfigFolder {
    TempUserFolder folder;
    EnvironmentRecord record;
    ManagementConfigFolder() { Config::Environment() = TestEnvironment(folder, &record); }
};
ManagementConfigFolder g_folder;
}  // namespace
