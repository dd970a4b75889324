// Loading the packaged Monaco through the map root with the least city area
// (every linked road kept): tile decoding and merge, world coordinates, road
// layer, the road graph scan, the traffic display, the duty controller's
// set-up and the map pictures' wait. Aim: under 1 s.
#include "citybuilder/MonacoLoadRun.h"

namespace {

void BM_LoadMonacoToMapLoaded(benchmark::State& state) { RunMonacoLoad(state, nullptr); }
BENCHMARK(BM_LoadMonacoToMapLoaded)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
