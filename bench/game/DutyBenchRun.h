#pragma once
// What the whole-duty benchmarks share: a run folder of this process's own, a
// Monaco free game started from the menu to its management screen, and the
// game's own main run headless on the folder's script.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

int ControlRoomMain(int argc, char** argv);

namespace dutybench {

inline const char* const kMonacoDistricts[] = {"Fontvieille", "Monaco-Ville", "La Condamine",   "La Rousse",
                                               "Larvotto",    "Monte-Carlo",  "Jardin Exotique", "Les Monegetti",
                                               "Sainte-Dévote", "Beausoleil", "Cap-d'Ail",       "La Turbie"};

// A folder of this process's own: the suite's pass and `make bench` may run
// side by side.
inline std::filesystem::path RunFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

// Empties `dir`, gives its user folder the developer configuration (the web
// services on a closed local port) and a player who has turned the tutorials
// off (the deployment tutorial would refuse the first StartDuty), and opens
// its "duty.txt" with the start of a free game on every Monaco district, up to
// its management screen.
inline std::ofstream StartMonacoRun(const std::filesystem::path& dir, const std::string& devConfig) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "user" / "Config");
    std::ofstream(dir / "user" / "Config" / "devConfig.json") << devConfig;
    std::ofstream(dir / "user" / "Config" / "playerConfig.json")
        << R"({"options": {"gameplay": {"runTutorials": false}}})";
    std::ofstream script(dir / "duty.txt");
    script << "#wait-log GameStateManager SetState MainMenuState\n"
              "StartFreeGame monaco\n"
              "#wait-log ^Loading screen start button shown$\n"
              "PressLoadingStart\n"
              "#wait-log StartInManagementDeployment after GameMode=MANAGEMENT\n"
              "#wait-frames 30\n";
    return script;
}

// The game's main, headless, on a console script and a user folder; its exit code.
inline int RunHeadless(const std::string& script, const std::string& user) {
    std::vector<std::string> args = {"controlroom", "--headless", "--console-script", script, "--user-dir", user,
                                     "--only-host", "127.0.0.1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ControlRoomMain(static_cast<int>(argv.size()), argv.data());
}

}  // namespace dutybench
