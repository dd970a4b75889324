/*
 * Turns the command line into an AppOptions value plus an error text, and holds the help text that
 * describes the same options. Parsing walks the arguments once from left to right and stops at the
 * first error; checks between options run only after that walk, so the order of options on the
 * line does not matter. The options are filled in even when parsing fails, so a caller has to look
 * at ok() before using them.
 */
#include "engine/app/AppOptions.h"

#include <cmath>

#include "engine/console/ConsoleParser.h"

namespace engine {
std::string AppUsage() {
    return "usage: controlroom [options]\n"
           "  --headless            run without a window, audio or drawing, at a fixed step\n"
           "  --fixed-dt SECONDS    the fixed frame step (default 1/60; scripted runs use it in a window too)\n"
           "  --frames N            quit after N frames\n"
           "  --screenshot FILE     write a PNG of the window after the last frame\n"
           "  --user-dir DIR        the per-user folder (default $XDG_DATA_HOME/controlroom)\n"
           "  --data-dir DIR        the packaged data folder (default: installed or source data/)\n"
           "  --console-script FILE feed developer-console lines from FILE, one per frame\n"
           "  --console-stdin       feed developer-console lines from standard input\n"
           "  --only-host HOST      refuse every web request to another host (test runs)\n"
           "  --gl                  draw with OpenGL 3.3 (SDL's renderer when it is missing)\n"
           "  --software            draw with SDL's 2D renderer\n"
           "  --help                show this text\n";
}

AppOptionsResult ParseAppOptions(const std::vector<std::string>& args) {
    AppOptionsResult r;
    AppOptions& o = r.options;
    for (std::size_t i = 0; i < args.size() && r.ok(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that starts with dashes, and moves i onto
        // it so the loop does not read it again as an option: in "--frames 5 --gl", i goes from 0
        // to 1 and the loop goes on at 2. A missing or empty value sets the error.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--gl") {
            o.gl = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--console-stdin") {
            o.consoleStdin = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on the line still gives an error.
            o.help = true;
        } else if (a == "--fixed-dt") {
            if (!value(v)) break;
            float dt = 0;
            // NaN passes both range comparisons, so isfinite has to catch it. Exactly 1 is
            // accepted, 0 is not.
            if (!ParseExactNumber(v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1)
                r.error = "--fixed-dt needs seconds between 0 and 1, got '" + v + "'";
            o.fixedDt = dt;
            o.fixedDtGiven = true;
        } else if (a == "--frames") {
            if (!value(v)) break;
            long n = 0;
            if (!ParseExactNumber(v, n) || n < 1) r.error = "--frames needs a positive whole number, got '" + v + "'";
            o.frames = n;
        } else if (a == "--screenshot") {
            // The result can be ignored here: a failure has set r.error, which ends the loop.
            value(o.screenshot);
        } else if (a == "--user-dir") {
            value(o.userDir);
        } else if (a == "--data-dir") {
            value(o.dataDir);
        } else if (a == "--console-script") {
            value(o.consoleScript);
        } else if (a == "--only-host") {
            value(o.onlyHost);
        } else {
            r.error = "unknown option '" + a + "'";
        }
    }
    // Each of these checks asks ok() first, so the earliest error is the one reported.
    if (r.ok() && o.headless && !o.screenshot.empty())
        r.error = "--screenshot needs a window; it cannot be used with --headless";
    // UseGl() looks at gl first, so without this check --software would be silently ignored.
    if (r.ok() && o.gl && o.software) r.error = "--gl and --software cannot be used together";
    if (r.ok() && o.consoleStdin && !o.consoleScript.empty())
        r.error = "--console-script and --console-stdin cannot be used together";
    return r;
}

}  // namespace engine
