#pragma once
// The duty's performance counters: written to the log at the duty's end and
// then set back to zero, so each duty's lines cover that duty alone. The
// counters live in the libraries that count (path searches, move redraws, list
// views, map memory); each adds its lines here from its install function, and
// the duty controller runs them in the order they were added.
#include <functional>
#include <string>

namespace DutyDiagnostics {

struct Counters {
    std::function<void()> log;
    std::function<void()> reset;
};

// Adds or replaces (by owner) one library's counters; leading ones run before
// the rest (the frame-rate figures open the lines).
void Add(const std::string& owner, Counters counters, bool leading = false);
void Remove(const std::string& owner);
void LogAll();
void ResetAll();

}  // namespace DutyDiagnostics
