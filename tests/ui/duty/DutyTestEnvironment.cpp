// The configuration store of this test program lives in a temporary folder,
// set before any test asks for it.
#include "tests/app/ConfigTestSupport.h"

namespace {
struct DutyConfigFolder {
    TempUserFolder folder;
    EnvironmentRecord record;
    DutyConfigFolder() { Config::Environment() = TestEnvironment(folder, &record); }
};
DutyConfigFolder g_folder;
}  // namespace
