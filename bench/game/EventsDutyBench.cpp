// A whole Monaco duty with every kind of special event the packaged story
// modules start, one after another, played by the game itself, headless, in
// this process: a free game on every district with a dispatcher hired for
// each (they send the units to the scenes), the calls of the events and of
// the free game ringing and answered at once, as a player at the highest
// speed answers them (a call drops the clock to x1; HoldGameSpeed brings x300
// back when it ends), the duty held at speed FIVE (x300) to the end of its 30
// minutes, then finished to its summary.
// Reports game seconds per real second over the duty's frames and over its
// frames at x300 (aim: over 300), and the slowest duty frame. BENCH_LOG shows the log.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/game/DutyBenchRun.h"
#include "calls/window/CallWindow.h"
#include "calls/window/DialogueOption.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameSplit.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"


namespace {

// The story modules' events (data/Story_Module), each with the answers or
// parameters its module gives it; the events that some city lacks the place
// for (the flood on Monaco) decline, as they would in a duty.
const char* const kEvents[] = {
    "event_concert",
    "event_spill",
    "event_vip",
    "event_backup_notCheckPrerequisites where=w_west,happen=happen_riot,units=units_p,many=many_3",
    "event_arrival_unit +Where=where_east",
    "event_gunfight injured=onehurt,how_many=onlyone",
    "event_full_hospitalStart2",
    "event_nuclearwaste",
    "event_bigfire",
    "event_flood",
    "event_tornado size=size_large,when=when_1",
    "event_earthquake",
    "event_protest moving=moving_no",
    "event_bus",
    "event_traffic",
    "event_train_crash",
    "event_heavy_rain when=when1,howlong=howlong_1",
    "event_planecrash",
    "event_construction",
    "event_popularity_change night",
    "event_blackout where=w_district2,thereason=thereason_line",
    "event_evacuation where=w_school,beh=beh_panic,find=find_bomb,size=size_homemade",
    "event_horde howmany=howmany_1,direction=direction_north",
    "event_inf_attack howmany=howmany_2",
    "event_water_sinkingship how_big=how_big_1",
    "event_water_landing when=when1,how_big=how_big_ans1",
    "event_tsunami when=when1",
    "event_full_hospitalEnd",
};

// The player's hand on the call window: a ringing call is picked up, each
// line's typing skipped and the first answer offered clicked, so the call
// reaches its place and ends as soon as the window lets it.
void AnswerCallsAtOnce() {
    CallWindow* window = CallWindow::instance();
    if (!window || !window->CurrentConversation()) return;
    if (!window->IsCurrentCallPickedUp()) {
        if (window->callActive) window->StartConversation();
        return;
    }
    if (window->WaitingForAnswer() && window->dialogueOptions) {
        for (const auto& child : window->dialogueOptions->children())
            if (auto* option = dynamic_cast<DialogueOption*>(child.get()); option && option->GetConversationElement()) {
                option->ChooseDialogueOption();
                return;
            }
        return;
    }
    if (window->multiPlayerTextPrint == 1) window->SkipPrintingText();
}

// Frames after the duty's time before the run counts as one that never ends.
constexpr std::size_t kMaxOvertimeFrames = 20000;

std::string WriteRun(const std::filesystem::path& dir) {
    std::ofstream script = dutybench::StartMonacoRun(dir,
        R"({"overrideProdConfigVersion": 1, "devCommands": true, "incidents": {"seed": 5},
 "game": {"dutyTime": 1800},
 "webService": {"cdnAdresses": ["127.0.0.1:9/cdn"], "storageAddresses": ["127.0.0.1:9/storage"],
                "generateAddresses": ["127.0.0.1:9/generate"]}})");
    for (const char* d : dutybench::kMonacoDistricts) script << "HireDispatcher \"" << d << "\"\n";
    script << "StartDuty\n"
              "#wait-log ^Duty started$\n"
              "HoldGameSpeed\n";
    for (const char* e : kEvents) script << "StartEvent " << e << "\n#wait-game-seconds 20\n";
    // The duty's time played out, it is finished as the summary's cheat does:
    // a scene that waits for a kind of squad its district lacks would hold
    // the overtime open.
    script << "#wait-game-seconds 1300\n"
              "FinishDuty\n"
              "#wait-log INCIDENTS REMOVED FROM MAP\n"
              "#wait-frames 30\n"
              "ShowDutySummary\n"
              "#quit 0\n";
    return (dir / "duty.txt").string();
}

void BM_MonacoDutyWithEveryEventAtSpeed300(benchmark::State& state) {
    const std::filesystem::path dir = dutybench::RunFolder("controlroom_events_duty_bench");
    const std::string script = WriteRun(dir);
    const std::string user = (dir / "user").string();
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0, dutyRealSeconds = 0, slowest = 0, frameGameSeconds = 0;
    // The frames at x300 alone: a ringing call or a cut-scene holds the clock
    // slower for a while, which the whole duty's figure includes.
    double fastGameSeconds = 0, fastRealSeconds = 0;
    std::size_t dutyFrames = 0, overtimeFrames = 0, fastFrames = 0;
    // BENCH_SLOW_FRAMES=MS lists each duty frame slower than MS with its start (for perf).
    const char* const listSlowFramesOver = std::getenv("BENCH_SLOW_FRAMES");
    const double listOver = listSlowFramesOver ? std::atof(listSlowFramesOver) / 1000.0 : 0;
    Clock::time_point begin;
    // A frame is a presented frame: a split one from its first sub-frame's
    // start to its last one's end.
    engine::Subscription onBegin = engine::Engine::onFrameBegin.Subscribe([&] {
        if (engine::FrameSplit::SubframeIndex() == 0) begin = Clock::now();
    });
    engine::Subscription onEnd = engine::Engine::onFrameEnd.Subscribe([&] {
        GameManager* manager = GameManager::instance();
        if (!manager || manager->GetGameMode() != GameManager::GameMode::DUTY) return;
        AnswerCallsAtOnce();
        frameGameSeconds += TimeController::GameTimeDelta();
        if (engine::FrameSplit::SubframesPending()) return;
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        dutyRealSeconds += seconds;
        slowest = std::max(slowest, seconds);
        if (listOver > 0 && seconds > listOver)
            std::fprintf(stderr, "slow frame %zu at game second %.0f: %.6f (%.1f ms)\n", dutyFrames,
                         static_cast<double>(TimeController::TimeSinceDutyStart()),
                         std::chrono::duration<double>(begin.time_since_epoch()).count(), seconds * 1000.0);
        gameSeconds += frameGameSeconds;
        if (TimeController::CurrentTimeSpeed() == TimeController::TimeSpeeds::FIVE) {
            fastGameSeconds += frameGameSeconds;
            fastRealSeconds += seconds;
            ++fastFrames;
        }
        frameGameSeconds = 0;
        ++dutyFrames;
        if (TimeController::DutyTime() > 0 && TimeController::TimeSinceDutyStart() >= TimeController::DutyTime() &&
            ++overtimeFrames > kMaxOvertimeFrames)
            engine::Engine::RequestQuit(2);
    });
    for (auto _ : state) {
        if (dutybench::RunHeadless(script, user) != 0) {
            state.SkipWithError("the duty run did not end with 0 (BENCH_LOG shows its log)");
            break;
        }
    }
    if (dutyFrames == 0) state.SkipWithError("the run measured no frame (the game's main runs once per process: run each benchmark alone)");
    state.counters["events"] = static_cast<double>(std::size(kEvents));
    state.counters["duty_frames"] = static_cast<double>(dutyFrames);
    state.counters["overtime_frames"] = static_cast<double>(overtimeFrames);
    state.counters["game_s_per_real_s"] = dutyRealSeconds > 0 ? gameSeconds / dutyRealSeconds : 0;
    state.counters["frames_at_x300"] = static_cast<double>(fastFrames);
    state.counters["game_s_per_real_s_at_x300"] = fastRealSeconds > 0 ? fastGameSeconds / fastRealSeconds : 0;
    state.counters["slowest_frame_ms"] = slowest * 1000.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MonacoDutyWithEveryEventAtSpeed300)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
