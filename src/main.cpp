// The composition root: builds the engine, wires the subsystems' hooks and runs.
#include "engine/log/Log.h"

int main(int, char**) {
    engine::Log::Info("controlroom");
    return 0;
}
