// The configuration store of this test program lives in a temporary folder,
// set before any test asks for it.
#include "tests/app/ConfigTestSupport.h"

namespace {
struct TutorialsConfigFolder {
    TempUserFolder folder;
    EnvironmentRecord record;
    TutorialsConfigFolder() { Config::Environment() = TestEnvironment(folder, &record); }
};
TutorialsConfigFolder g_folder;
}  // namespace
