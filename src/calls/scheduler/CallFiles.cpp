/*
 * Checks the names and sizes of call files before use and switches script verification to strict
 * for a scope. The helpers are independent: ReadCallFile does not check its path, so callers
 * confine the name first.
 */
#include "calls/scheduler/CallFiles.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/SafePath.h"

namespace fs = std::filesystem;

namespace CallFiles {

bool IsCallId(std::string_view id) {
    if (id.empty()) return false;
    // The cast matters: std::isalnum is undefined for negative char values.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

std::optional<std::string> Confined(const std::string& folder, const std::string& name) {
    return engine::ConfinedPath(folder, name, false, "call file name");
}

std::string ReadCallFile(const std::string& path) {
    std::error_code ec;
    // The size is asked before opening, so an oversized file is refused without reading its
    // contents.
    const auto size = fs::file_size(path, ec);
    if (ec) throw std::runtime_error("cannot read " + path + ": " + ec.message());
    if (size > kMaxCallFileBytes)
        throw std::runtime_error("call file " + path + " is larger than " + std::to_string(kMaxCallFileBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ClipName(std::string_view name) {
    const std::size_t at = name.find_last_of("/\\");
    return std::string(at == std::string_view::npos ? name : name.substr(at + 1));
}

// Saves the shared level so the destructor can restore it, also when an exception unwinds the
// scope.
StrictScripts::StrictScripts() : previous_(FuncCall::VerificationLevel) {
    FuncCall::VerificationLevel = FuncCallVerificationLevel::THROW;
}

StrictScripts::~StrictScripts() { FuncCall::VerificationLevel = previous_; }

}  // namespace CallFiles
