// A whole Monaco duty played by the game itself, headless, in this process:
// a free game on every district, a dispatcher hired for each district (each
// sends its units to its scenes), the incident rate raised to the expert one
// (the factor 1.6 the EXPERT difficulty divides the time between incidents
// by), no calls (a ringing call holds the clock at x1), the duty held at speed
// FIVE (x300) to the end of its time, then through the overtime to the
// summary. Reports game seconds per real second over the duty's frames (aim:
// over 300), the slowest duty frame (aim: under 8 ms), the duty's first frame
// (the duty start's own work: its autosave's document, the unit lists, the
// duty UI), how many frames took longer than 8 ms and how many came after the
// duty's time. BENCH_LOG shows the log; BENCH_SLOW_FRAMES lists each frame
// over 8 ms (or over the milliseconds it gives) on stderr with its start and
// end on the monotonic clock (perf record -k CLOCK_MONOTONIC stamps its
// samples on the same clock, so a profile can be cut down to those frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include "bench/game/DutyBenchRun.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameSplit.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Display.h"
#include "engine/render/DriverCalls.h"
#include "engine/render/RenderComponents.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/ISceneMarker.h"
#include "model/duty/Order.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "model/squads/InitialSquadGenerator.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "incidents/live/Scene.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "units/spawn/DutySquads.h"
#include "units/unit/Unit.h"
#include "units/unit/UnitStates.h"


namespace {

// A district's dispatcher orders only its own district's units, and a scene a
// squad has reached never times out: one that needs a kind of vehicle its
// district lacks (an ambulance to carry an injured, a police car with a seat
// for a suspect) stands until someone else sends one, as the player would.
// After the duty's time the bench is that player: each standing scene gets
// the nearest free road unit of every service.
void SendHelpToStandingScenes() {
    std::vector<Unit*> units = DutySquads::Current().UnitList();
    for (ISceneMarker* scene : DutyServices::Incidents().Scenes()) {
        const engine::Vector3 at = scene->GetPosition();
        for (const auto service : {ManagementObject::ObjectType::POLICE, ManagementObject::ObjectType::MEDICAL,
                                   ManagementObject::ObjectType::FIRE}) {
            Unit* nearest = nullptr;
            float best = 0;
            for (Unit* unit : units) {
                if (!unit || !unit->squad || unit->squad->Type() != service || !unit->IsRoadUnit()) continue;
                // The status line is set at the first change: a squad still
                // at its station since the duty began has only its state.
                const UnitState* state = unit->Status.currentState ? unit->Status.currentState : unit->CurrentState();
                if (!state) continue;
                const UnitStatusType status = state->UnitStatus();
                if (status != UnitStatusType::IDLE && status != UnitStatusType::PATROLLING) continue;
                const engine::Vector3 p = unit->WorldPosition();
                const float d = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
                if (!nearest || d < best) nearest = unit, best = d;
            }
            if (!nearest) continue;
            // Handed over at once, as the console's orders are.
            Order order = Order::ToScene({nearest}, *scene);
            order.direct = true;
            Orders::Issue(order);
            // Taken: the next scene gets another unit.
            std::erase(units, nearest);
        }
    }
}

// The last lines a run logged, printed when it fails: a failure that comes
// only without BENCH_LOG's output still shows what led to it.
class LastLogLines {
public:
    LastLogLines()
        : sink_(engine::Log::AddSink([this](const engine::LogRecord& record) {
              std::lock_guard lock(mutex_);
              lines_.push_back(record.message);
              if (lines_.size() > kKept) lines_.pop_front();
          })) {}
    ~LastLogLines() { engine::Log::RemoveSink(sink_); }
    void Print() {
        std::lock_guard lock(mutex_);
        std::fprintf(stderr, "--- the run's last %zu log lines\n", lines_.size());
        for (const std::string& line : lines_) std::fprintf(stderr, "%s\n", line.c_str());
    }

private:
    static constexpr std::size_t kKept = 80;
    std::mutex mutex_;
    std::deque<std::string> lines_;
    int sink_;
};

// Frames after the duty's time: scenes still running finish in a few hundred.
constexpr std::size_t kMaxOvertimeFrames = 20000;

std::string WriteRun(const std::filesystem::path& dir) {
    std::ofstream script = dutybench::StartMonacoRun(dir,
        R"({"overrideProdConfigVersion": 1, "devCommands": true, "incidents": {"seed": 5, "generateCalls": false},
 "webService": {"cdnAdresses": ["127.0.0.1:9/cdn"], "storageAddresses": ["127.0.0.1:9/storage"],
                "generateAddresses": ["127.0.0.1:9/generate"]}})");
    script << "SetIncidentsFactor 1.6\n";
    for (const char* d : dutybench::kMonacoDistricts) script << "HireDispatcher \"" << d << "\"\n";
    script << "StartDuty\n"
              "#wait-log ^Duty started$\n"
              "HoldGameSpeed\n"
              "#wait-log INCIDENTS REMOVED FROM MAP\n"
              "#wait-frames 30\n"
              "ShowDutySummary\n"
              "#quit 0\n";
    return (dir / "duty.txt").string();
}

void BM_WholeMonacoDutyAtSpeed300(benchmark::State& state) {
    const std::filesystem::path dir = dutybench::RunFolder("controlroom_whole_duty_bench");
    const std::string script = WriteRun(dir);
    const std::string user = (dir / "user").string();
    using Clock = std::chrono::steady_clock;
    double gameSeconds = 0, dutyRealSeconds = 0, slowest = 0, first = 0;
    std::size_t dutyFrames = 0, slowFrames = 0, overtimeFrames = 0;
    bool overtimeRanOn = false;
    const char* const listSlowFramesOver = std::getenv("BENCH_SLOW_FRAMES");
    const double listOver = listSlowFramesOver && std::atof(listSlowFramesOver) > 0
                                ? std::atof(listSlowFramesOver) / 1000.0
                                : 0.008;
    Clock::time_point begin;
    // A frame is a presented frame: a split one from its first sub-frame's
    // start to its last one's end.
    engine::Subscription onBegin = engine::Engine::onFrameBegin.Subscribe([&] {
        if (engine::FrameSplit::SubframeIndex() == 0) begin = Clock::now();
    });
    double frameGameSeconds = 0;
    engine::Subscription onEnd = engine::Engine::onFrameEnd.Subscribe([&] {
        GameManager* manager = GameManager::instance();
        if (!manager || manager->GetGameMode() != GameManager::GameMode::DUTY) return;
        frameGameSeconds += TimeController::GameTimeDelta();
        if (engine::FrameSplit::SubframesPending()) return;
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        dutyRealSeconds += seconds;
        slowest = std::max(slowest, seconds);
        if (dutyFrames == 0) first = seconds;
        if (seconds > 0.008) ++slowFrames;
        if (listSlowFramesOver && seconds > listOver) {
            const auto since = [](Clock::time_point t) {
                return std::chrono::duration<double>(t.time_since_epoch()).count();
            };
            std::fprintf(stderr, "slow frame %zu: %.6f %.6f (%.1f ms)\n", dutyFrames, since(begin),
                         since(Clock::now()), seconds * 1000.0);
        }
        gameSeconds += frameGameSeconds;
        frameGameSeconds = 0;
        ++dutyFrames;
        if (TimeController::DutyTime() > 0 && TimeController::TimeSinceDutyStart() >= TimeController::DutyTime()) {
            ++overtimeFrames;
            if (overtimeFrames % 200 == 1) SendHelpToStandingScenes();
            // What holds a long overtime open (a duty ends when none of these is left).
            if (overtimeFrames % 4000 == 0) {
                IDutyIncidents& incidents = DutyServices::Incidents();
                std::string scenes;
                for (ISceneMarker* scene : incidents.Scenes())
                    if (scene) scenes.append(" ").append(scene->IncidentTypeId()).append("/").append(scene->SceneId());
                std::fprintf(stderr, "overtime frame %zu: scenes=%zu [%s ] burning=%d flood=%d call=%d\n",
                             overtimeFrames, static_cast<std::size_t>(incidents.SceneCount()), scenes.c_str(),
                             DutyServices::City().AnyTileBurning() ? 1 : 0, DutyServices::City().FloodOnMap() ? 1 : 0,
                             DutyServices::Calls().IsRollingConversation() ? 1 : 0);
            }
            if (overtimeFrames > kMaxOvertimeFrames) {
                overtimeRanOn = true;
                engine::Engine::RequestQuit(0);
            }
        }
    });
    for (auto _ : state) {
        LastLogLines last;
        if (dutybench::RunHeadless(script, user) != 0) {
            last.Print();
            state.SkipWithError("the duty run did not end with 0 (BENCH_LOG shows its log)");
            break;
        }
        if (overtimeRanOn) {
            state.SkipWithError("the duty ran on past its time without end (BENCH_LOG shows its log)");
            break;
        }
    }
    if (dutyFrames == 0) state.SkipWithError("the run measured no frame (the game's main runs once per process: run each benchmark alone)");
    state.counters["duty_frames"] = static_cast<double>(dutyFrames);
    state.counters["overtime_frames"] = static_cast<double>(overtimeFrames);
    state.counters["game_s_per_real_s"] = dutyRealSeconds > 0 ? gameSeconds / dutyRealSeconds : 0;
    state.counters["slowest_frame_ms"] = slowest * 1000.0;
    state.counters["first_frame_ms"] = first * 1000.0;
    state.counters["frames_over_8ms"] = static_cast<double>(slowFrames);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeMonacoDutyAtSpeed300)->Unit(benchmark::kSecond)->Iterations(1);

// Frames of a Monaco duty in a window (under xvfb-run without a screen), at
// speed 1, with 200 squads on the map, 50 scenes and the duty panels that may
// be open together open: the units list, the incidents list, then one
// scene's panel. A frame is the loop's whole period (ticks, drawing,
// presenting) with the frame-rate cap lifted; a scripted window draws only a
// few of its frames, and only those that drew are counted. Reports the 99th percentile
// and the median of the wall time and of the main thread's CPU time between
// the same frame marks (aim: under 16.7 ms wall), and of that CPU time the
// part outside the graphics driver's calls, the game's own (aim: under 4 ms at
// the 99th, 2 ms at the median; the software rasteriser's vertex work runs
// inside those calls on this thread), with the draw calls and the bytes
// uploaded per frame (aim: at most 200 calls), on OpenGL (argument 0) and on
// SDL's 2D renderer (argument 1, --software), so one run gives both devices'
// figures. BM_MonacoDutyFramesHeadless plays the same duty without a window:
// its frames are the game's ticks alone (aim: under 1 ms at the 99th).
// A scripted run steps the game by the fixed 1/60 s a frame in a window too,
// however long the frame took to draw, so a measured frame carries the game
// time of a 60 Hz player's frame (game_step_ms says so); the own work is
// also given split at the end of the frame's ticks: the ticks' part
// (update_own_cpu_ms, the headless frame's work) and the rest, the drawing's
// collection, the interface's draw walk and ImGui (draw_own_cpu_ms).
constexpr std::size_t kSquadsOnMap = 200;
constexpr std::size_t kScenesOnMap = 50;
constexpr std::size_t kMeasuredFrames = 600;

std::string WriteWindowedRun(const std::filesystem::path& dir) {
    WriteRun(dir);
    std::ofstream script(dir / "windowed.txt");
    script << "#wait-log GameStateManager SetState MainMenuState\n"
              "StartFreeGame monaco\n"
              "#wait-log ^Loading screen start button shown$\n"
              "PressLoadingStart\n"
              "#wait-log ^Bench squads added$\n"
              "#wait-frames 30\n"
              "StartDuty\n"
              "#wait-log ^Duty started$\n"
              "SetTimeSpeed1\n";
    const char* const kinds[] = {"rep_car_theft", "rep_treeonroad", "rep_hydrant", "rep_roaddamage", "rep_trapped"};
    for (std::size_t i = 0; i < kScenesOnMap; ++i)
        script << "SpawnIncidentAt " << kinds[i % std::size(kinds)] << " \"" << dutybench::kMonacoDistricts[i % std::size(dutybench::kMonacoDistricts)]
               << "\"\n";
    script << "#wait-log ^Bench frames measured$\n"
              "#quit 0\n";
    return (dir / "windowed.txt").string();
}

// Squads of the kinds the city starts with, spread over its land districts.
void AddSquadsUpTo(std::size_t count) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const std::vector<std::shared_ptr<District>> districts = ModelCity().LandDistricts();
    if (!game || districts.empty()) return;
    std::vector<std::string> kinds;
    for (const auto& squad : game->squads)
        if (squad && squad->vehicle) kinds.push_back(squad->vehicle->ofTypeId);
    if (kinds.empty()) return;
    InitialSquadGenerator generator;
    for (std::size_t i = game->squads.size(), k = 0; i < count; ++i, ++k)
        if (auto squad = generator.GenerateRandom(*game, kinds[k % kinds.size()]))
            LevelDataHelper::AddSquad(squad, districts[k % districts.size()]);
}

void OpenEveryDutyPanel() {
    InGameUI* ui = InGameUI::Current();
    if (!ui) return;
    if (ui->unitsList && !ui->unitsList->IsShown()) ui->unitsList->OpenList();
    if (ui->incidentsList) ui->incidentsList->OpenList();
    for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
        if (auto* scene = dynamic_cast<Scene*>(marker)) {
            if (ui->incidentInfo) ui->incidentInfo->ShowSceneInfo(false, scene);
            break;
        }
}

bool InChildProcess(const std::function<std::vector<double>()>& run,
                    const std::function<bool(const std::vector<double>&)>& take);

enum class FramesOn { Gl, Software, Headless };

void MonacoDutyFrames(benchmark::State& state, FramesOn device) {
    const bool headless = device == FramesOn::Headless, software = device == FramesOn::Software;
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::filesystem::path dir = dutybench::RunFolder("controlroom_windowed_duty_bench");
    const std::string script = WriteWindowedRun(dir);
    const std::string user = (dir / "user").string();
    state.SetLabel(headless ? "headless" : software ? "software" : "gl");
    using Clock = std::chrono::steady_clock;
    bool squadsAdded = false, panelsOpen = false, measured = false;
    std::size_t units = 0, scenes = 0, settleFrames = 0, sceneCount = 0;
    // BENCH_SLOW_FRAMES lists each frame whose own work took longer than the
    // milliseconds it gives on stderr, with its start and end on the
    // monotonic clock (for perf report --time).
    const char* const listSlowFramesOver = std::getenv("BENCH_SLOW_FRAMES");
    const double listOver = listSlowFramesOver ? std::atof(listSlowFramesOver) : 0;
    // Per counted frame: wall and CPU seconds, the driver's CPU seconds, its
    // timed calls, draw calls and bytes uploaded, the own CPU seconds of its
    // ticks and the engine seconds its ticks stepped.
    constexpr std::size_t kFigures = 8;
    std::vector<double> figures[kFigures];
    std::vector<double>&frames = figures[0], &cpuFrames = figures[1];
    Clock::time_point last, measuredFrom;
    double lastCpu = 0;
    engine::DriverCalls::Totals lastDriver;
    // At the end of the last tick of the frame: the thread's CPU, the
    // driver's part of it, and the engine seconds stepped since the frame began.
    double ticksEndCpu = 0, ticksEndDriverCpu = 0, ticksStep = 0;
    // The last draw pass notes that the frame drew (a headless frame always
    // counts: it has no drawing to skip).
    bool drew = headless;
    engine::Display* watched = nullptr;
    engine::Subscription onBegin = engine::Engine::onFrameBegin.Subscribe([&] {
        if (engine::FrameSplit::SubframeIndex() != 0) return;
        if (engine::Display* display = engine::Display::Main(); display && display != watched) {
            watched = display;
            display->AddDrawPass(std::numeric_limits<int>::max(), [&drew](SDL_Renderer*) { drew = true; });
            engine::DriverCalls::SetMeasuring(true);
            // Frames as fast as they come: no wait for the screen's refresh.
            if (display->Gl()) SDL_GL_SetSwapInterval(0);
            int w = 0, h = 0;
            if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(window, &w, &h);
            const char* threads = std::getenv("LP_NUM_THREADS");
            std::fprintf(stderr, "window %dx%d, drawable %dx%d, swap interval %d, LP_NUM_THREADS=%s\n", display->Width(),
                         display->Height(), w, h, display->Gl() ? SDL_GL_GetSwapInterval() : -1, threads ? threads : "unset");
        }
        const Clock::time_point now = Clock::now();
        // The frame marks run on the main thread: between two, what it spent
        // (the rasteriser's own threads and waits on the device are not in it).
        const double cpu = engine::DriverCalls::ThreadCpuSeconds();
        const engine::DriverCalls::Totals driver = engine::DriverCalls::Total();
        const bool counted = drew;
        drew = headless;
        if (panelsOpen && !measured && counted) {
            frames.push_back(std::chrono::duration<double>(now - last).count());
            cpuFrames.push_back(cpu - lastCpu);
            figures[2].push_back(driver.cpuSeconds - lastDriver.cpuSeconds);
            figures[3].push_back(static_cast<double>(driver.calls - lastDriver.calls));
            figures[4].push_back(static_cast<double>(driver.draws - lastDriver.draws));
            figures[5].push_back(static_cast<double>(driver.bytesUploaded - lastDriver.bytesUploaded));
            figures[6].push_back((ticksEndCpu - lastCpu) - (ticksEndDriverCpu - lastDriver.cpuSeconds));
            figures[7].push_back(ticksStep);
            const double ownMs = (cpuFrames.back() - figures[2].back()) * 1000.0;
            if (listSlowFramesOver && ownMs > listOver)
                std::fprintf(stderr, "slow frame %zu: %.6f %.6f (own %.1f ms, %.0f draws)\n", frames.size(),
                             std::chrono::duration<double>(last.time_since_epoch()).count(),
                             std::chrono::duration<double>(now.time_since_epoch()).count(), ownMs,
                             figures[4].back());
            if (frames.size() == 1) measuredFrom = now;
            if (frames.size() >= kMeasuredFrames) {
                measured = true;
                // On the monotonic clock, as perf record -k CLOCK_MONOTONIC
                // stamps its samples: perf report --time cuts a profile down
                // to the measured frames.
                std::fprintf(stderr, "measured frames: %.6f %.6f\n",
                             std::chrono::duration<double>(measuredFrom.time_since_epoch()).count(),
                             std::chrono::duration<double>(now.time_since_epoch()).count());
                engine::Log::Info("Bench frames measured");
            }
        }
        last = now;
        lastCpu = cpu;
        lastDriver = driver;
        ticksStep = 0;
    });
    engine::Subscription onEnd = engine::Engine::onFrameEnd.Subscribe([&] {
        ticksStep += engine::Time::unscaledDeltaTime();
        if (!engine::FrameSplit::SubframesPending()) {
            ticksEndCpu = engine::DriverCalls::ThreadCpuSeconds();
            ticksEndDriverCpu = engine::DriverCalls::Total().cpuSeconds;
        }
        GameManager* manager = GameManager::instance();
        if (!manager) return;
        if (!squadsAdded && manager->GetGameMode() == GameManager::GameMode::MANAGEMENT) {
            AddSquadsUpTo(kSquadsOnMap);
            squadsAdded = true;
            engine::Log::Info("Bench squads added");
        }
        if (panelsOpen || manager->GetGameMode() != GameManager::GameMode::DUTY) return;
        // The scenes spawn over a few frames; the panels open once all stand,
        // or once their count stood still for two seconds (a spawn that
        // found no place adds none).
        const std::size_t standing = DutyServices::Incidents().Scenes().size();
        if (standing != sceneCount) sceneCount = standing, settleFrames = 0;
        if (standing < kScenesOnMap && ++settleFrames < (standing == 0 ? 3000u : 120u)) return;
        OpenEveryDutyPanel();
        engine::Time::SetTargetFrameRate(1000);
        panelsOpen = true;
        units = DutySquads::Current().UnitList().size();
        scenes = DutyServices::Incidents().Scenes().size();
    });
    for (auto _ : state) {
        std::vector<std::string> args = {"controlroom", "--console-script", script, "--user-dir", user,
                                         "--only-host", "127.0.0.1"};
        if (software) args.push_back("--software");
        if (headless) args.push_back("--headless");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // A game runs once in a process: each device's run is a child of its
        // own, which hands its figures back.
        const bool ran = InChildProcess(
            [&] {
                // A player's frame: without the layout check that a scripted
                // run makes after every layout pass.
                engine::Application::SetLayoutCheck(false);
                const bool ok = ControlRoomMain(static_cast<int>(argv.size()), argv.data()) == 0;
                std::vector<double> out = {ok ? 1.0 : 0.0, static_cast<double>(units), static_cast<double>(scenes),
                                           static_cast<double>(frames.size())};
                for (const std::vector<double>& figure : figures) out.insert(out.end(), figure.begin(), figure.end());
                return out;
            },
            [&](const std::vector<double>& in) {
                if (in.size() < 4 || in[0] != 1.0) return false;
                units = static_cast<std::size_t>(in[1]);
                scenes = static_cast<std::size_t>(in[2]);
                const auto n = static_cast<std::size_t>(in[3]);
                if (in.size() != 4 + kFigures * n) return false;
                for (std::size_t f = 0; f < kFigures; ++f) {
                    const auto from = in.begin() + static_cast<std::ptrdiff_t>(4 + f * n);
                    figures[f].assign(from, from + static_cast<std::ptrdiff_t>(n));
                }
                return true;
            });
        if (!ran) {
            state.SkipWithError("the windowed run did not end with 0 (BENCH_LOG shows its log)");
            break;
        }
    }
    const auto at = [](std::vector<double>& v, double q) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
    };
    if (frames.empty()) state.SkipWithError("the run measured no frame (the game's main runs once per process: run each benchmark alone)");
    // Each frame's own work: its CPU time less the driver's part of it.
    std::vector<double> own(cpuFrames.size()), drawOwn(cpuFrames.size());
    for (std::size_t i = 0; i < own.size(); ++i) {
        own[i] = cpuFrames[i] - figures[2][i];
        drawOwn[i] = own[i] - figures[6][i];
    }
    state.counters["units_on_map"] = static_cast<double>(units);
    state.counters["scenes_on_map"] = static_cast<double>(scenes);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p50_frame_ms"] = at(frames, 0.5) * 1000.0;
    state.counters["p99_frame_ms"] = at(frames, 0.99) * 1000.0;
    state.counters["slowest_frame_ms"] = frames.empty() ? 0.0 : frames.back() * 1000.0;
    state.counters["p50_cpu_ms"] = at(cpuFrames, 0.5) * 1000.0;
    state.counters["p99_cpu_ms"] = at(cpuFrames, 0.99) * 1000.0;
    state.counters["p50_game_step_ms"] = at(figures[7], 0.5) * 1000.0;
    state.counters["max_game_step_ms"] = at(figures[7], 1.0) * 1000.0;
    if (headless) {
        std::filesystem::remove_all(dir);
        return;
    }
    state.counters["p50_own_cpu_ms"] = at(own, 0.5) * 1000.0;
    state.counters["p99_own_cpu_ms"] = at(own, 0.99) * 1000.0;
    state.counters["p50_update_own_cpu_ms"] = at(figures[6], 0.5) * 1000.0;
    state.counters["p99_update_own_cpu_ms"] = at(figures[6], 0.99) * 1000.0;
    state.counters["p50_draw_own_cpu_ms"] = at(drawOwn, 0.5) * 1000.0;
    state.counters["p99_draw_own_cpu_ms"] = at(drawOwn, 0.99) * 1000.0;
    state.counters["p50_driver_cpu_ms"] = at(figures[2], 0.5) * 1000.0;
    state.counters["p99_driver_cpu_ms"] = at(figures[2], 0.99) * 1000.0;
    state.counters["p50_driver_calls"] = at(figures[3], 0.5);
    state.counters["p50_draw_calls"] = at(figures[4], 0.5);
    state.counters["max_draw_calls"] = at(figures[4], 1.0);
    state.counters["p50_bytes_uploaded"] = at(figures[5], 0.5);
    state.counters["p99_bytes_uploaded"] = at(figures[5], 0.99);
    std::filesystem::remove_all(dir);
}

void BM_MonacoDutyFramesInAWindow(benchmark::State& state) {
    MonacoDutyFrames(state, state.range(0) != 0 ? FramesOn::Software : FramesOn::Gl);
}
BENCHMARK(BM_MonacoDutyFramesInAWindow)->Unit(benchmark::kSecond)->Iterations(1)->ArgName("software")->Arg(0)->Arg(1);

void BM_MonacoDutyFramesHeadless(benchmark::State& state) { MonacoDutyFrames(state, FramesOn::Headless); }
BENCHMARK(BM_MonacoDutyFramesHeadless)->Unit(benchmark::kSecond)->Iterations(1);

// Runs run in a forked child and hands the figures it returns to take in
// this process; false when the child died or take refused them.
bool InChildProcess(const std::function<std::vector<double>()>& run,
                    const std::function<bool(const std::vector<double>&)>& take) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        const std::vector<double> out = run();
        const auto* p = reinterpret_cast<const char*>(out.data());
        std::size_t left = out.size() * sizeof(double);
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) _exit(1);
            p += n, left -= static_cast<std::size_t>(n);
        }
        std::fflush(nullptr);
        _exit(0);
    }
    close(fds[1]);
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.size() % sizeof(double) != 0) return false;
    std::vector<double> in(bytes.size() / sizeof(double));
    std::memcpy(in.data(), bytes.data(), bytes.size());
    return take(in);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStdoutEnabled(std::getenv("BENCH_LOG") != nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
