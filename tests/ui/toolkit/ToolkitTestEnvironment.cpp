// The configuration store of this test program lives in a temporary folder,
// set before any test asks for it.
#include "tests/app/ConfigTestSupport.h"

namespace {
struct ToolkitConfigFolder {
    TempUserFolder folder;
    EnvironmentRecord record;
    ToolkitConfigFolder() { Config::Environment() = TestEnvironment(folder, &record); }
};
ToolkitConfigFolder g_folder;
}  // namespace
