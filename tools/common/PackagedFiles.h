#pragma once
// The shared end of the tools that make packaged files: write every file
// (through a temporary, so a reader never sees half a file) or, with
// --check, compare each with what the tool would write.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace packaged {

struct Output {
    std::string path;  // under the data folder
    std::string bytes;
};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `tool [--check] DATA_DIR`; the exit code: 0 done (or fresh), 1 stale, 2 usage.
inline int WriteOrCheck(int argc, char** argv, const char* tool, const char* what, const char* target,
                        const std::vector<Output>& (*make)()) {
    namespace fs = std::filesystem;
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    const std::string usage = std::string("usage: ") + tool + " [--check] DATA_DIR\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    // An option in the folder's place is a mistake, not a folder to fill.
    if ((argc != 2 && !check) || argv[argc - 1][0] == '-') {
        std::cerr << usage;
        return 2;
    }
    const fs::path root = argv[argc - 1];
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::cerr << tool << ": " << root.string() << " is not a data folder\n" << usage;
        return 2;
    }
    int stale = 0;
    for (const Output& o : make()) {
        const fs::path file = root / o.path;
        if (check) {
            if (!fs::exists(file) || ReadAll(file) != o.bytes) {
                std::cerr << "stale: " << o.path << "\n";
                ++stale;
            }
            continue;
        }
        fs::create_directories(file.parent_path());
        const fs::path temp = file.string() + ".tmp";
        std::ofstream(temp, std::ios::binary) << o.bytes;
        fs::rename(temp, file);
    }
    if (stale) std::cerr << stale << " packaged " << what << " differ: run the " << target << " target\n";
    return stale ? 1 : 0;
}

}  // namespace packaged
