#pragma once
// Splitting of a long frame into sub-frames, for a game whose own clock runs
// faster than the engine's. The splitter is asked once per presented frame
// with its real step and answers how many engine frames to run for it (1 or
// less: one); each sub-frame then advances the engine clock by an equal part
// of the step, real time included. The loop that presents frames runs
// Engine::Frame again while SubframesPending, and presents once.
namespace engine {

struct FrameSplit {
    using Splitter = int (*)(double unscaledDelta);
    static void SetSplitter(Splitter splitter);
    static Splitter splitter();
    static bool SubframesPending();
    // Sub-frames of the current presented frame: its count and this one's
    // index from 0.
    static int SubframeCount();
    static int SubframeIndex();
};

}  // namespace engine
