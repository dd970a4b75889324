// Writes the index of the packaged data folder that the game reads instead of
// browsing the folder: every file and folder ("\" separated, relative to the
// folder, in name order), the call ids (the ids of the call files
// "Calls/<id>/<id>.xml", and of "Calls_911/<id>/<id>.xml" as the 911 list) and
// the incident type list (name and path of the JSON files under
// "IncidentTypes"). A call file named unlike its folder, or one outside a
// folder of its own, fails the index: the game would never read it.
//
//   make_data_index DATA_DIR OUT_FILE
//
// The output is written to a temporary file and renamed, and left untouched
// when its text would not change (so the build does not churn).
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string IndexForm(const fs::path& relative) {
    std::string s = relative.generic_string();
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_data_index DATA_DIR OUT_FILE\n";
        return 2;
    }
    const fs::path root = argv[1];
    const fs::path out = argv[2];
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::cerr << "make_data_index: " << root << " is not a folder\n";
        return 1;
    }
    std::vector<fs::path> files, folders;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), root, ec);
        if (rel.filename().string().starts_with('.')) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory())
            folders.push_back(rel);
        else if (it->is_regular_file() && fs::absolute(it->path()) != fs::absolute(out))
            files.push_back(rel);
    }
    if (ec) {
        std::cerr << "make_data_index: cannot list " << root << ": " << ec.message() << "\n";
        return 1;
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());

    nlohmann::json doc = nlohmann::json::object();
    auto& fileList = doc["fileInStreamingAssets"] = nlohmann::json::array();
    auto& folderList = doc["listDirectorysInStreamingAssets"] = nlohmann::json::array();
    auto& calls = doc["allCallsIdsAllCallsIds"] = nlohmann::json::array();
    auto& calls911 = doc["allCallsIdsAllCallsIdswith911CallsOnlnywith911Calls"] = nlohmann::json::array();
    auto& incidentTypes = doc["listIncidentTypes"] = nlohmann::json::array();
    for (const auto& f : folders) folderList.push_back(IndexForm(f));
    for (const auto& f : files) {
        fileList.push_back(IndexForm(f));
        auto part = f.begin();
        const std::string top = Lower(part->string());
        const std::string ext = Lower(f.extension().string());
        if ((top == "calls" || top == "calls_911") && ext == ".xml" && std::distance(f.begin(), f.end()) <= 3) {
            const bool call911 = top == "calls_911";
            const std::string folder = std::distance(f.begin(), f.end()) == 3 ? std::next(part)->string() : "";
            if (folder != f.stem().string()) {
                std::cerr << "make_data_index: the call file " << f.generic_string()
                          << " must be named after its folder (" << (call911 ? "Calls_911" : "Calls")
                          << "/<id>/<id>.xml)\n";
                return 1;
            }
            (call911 ? calls911 : calls).push_back(folder);
        } else if (top == "incidenttypes" && ext == ".json") {
            incidentTypes.push_back(nlohmann::json::array({f.stem().string(), IndexForm(f)}));
        }
    }
    doc["storyModuleListDataCampane"] = "";
    doc["storyModuleListDataFreegame"] = "";
    const std::string text = doc.dump(1) + "\n";

    std::ifstream existing(out, std::ios::binary);
    if (existing) {
        std::ostringstream old;
        old << existing.rdbuf();
        if (old.str() == text) return 0;
    }
    const fs::path tmp = out.string() + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << text;
        if (!o) {
            std::cerr << "make_data_index: cannot write " << tmp << "\n";
            return 1;
        }
    }
    fs::rename(tmp, out, ec);
    if (ec) {
        std::cerr << "make_data_index: cannot write " << out << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
