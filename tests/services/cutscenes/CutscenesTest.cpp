// Cut-scene requests are declined: the request and the refusal are logged,
// the after-end action runs once before the request returns, and no
// cut-scene is ever running, forced or not.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "services/cutscenes/Cutscenes.h"

namespace {

TEST(Cutscenes, CutsceneRequestsAreDeclinedAndTheirEndActionRunsBeforeTheyReturn) {
    for (bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "not forced");
        engine::LogCapture requests;
        int ended = 0;
        Cutscenes::RunCutscene("cs_intro", [&] { ++ended; }, force);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(requests.Contains(engine::LogLevel::Info, "run cutscene name=cs_intro"));
        EXPECT_TRUE(requests.Contains(engine::LogLevel::Warning, "Not running cutscene 'cs_intro', because config"));
        EXPECT_FALSE(Cutscenes::IsCutsceneRunning());
    }
    // Without an end action the request is only logged; ending with none running does nothing.
    Cutscenes::RunCutscene("no_callback", nullptr, false);
    EXPECT_TRUE(Cutscenes::RunCutsceneDoOnlyAction("direct", nullptr, false));
    Cutscenes::EndCutscene();
    EXPECT_FALSE(Cutscenes::IsCutsceneRunning());
}

}  // namespace
