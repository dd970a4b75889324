#pragma once
// How mod folders are read: the same confinement and size limits as other
// outside content. Links are never followed, names must stay in their
// folder, listings and files are bounded.
#include <cstddef>
#include <string>
#include <vector>

namespace ModFiles {

inline constexpr std::size_t kMaxEntries = 2000;          // per folder listing
inline constexpr std::size_t kMaxTextBytes = 1u << 20;    // an XML, JSON or CSV file
inline constexpr std::size_t kMaxPictureBytes = 4u << 20;  // a PNG file
inline constexpr int kMaxPictureSide = 2048;

// The names of the regular files (or folders) directly in `folder`, sorted;
// with an extension (".xml"), only those ending in it, ignoring case. Links
// and names that would leave the folder are left out; a missing folder
// lists nothing.
std::vector<std::string> Files(const std::string& folder, const std::string& extension = {});
std::vector<std::string> Folders(const std::string& folder);
// The whole file; throws std::runtime_error when it cannot be read or is
// larger than the limit.
std::string Read(const std::string& path, std::size_t maxBytes);
// The name without its last extension.
std::string Stem(const std::string& fileName);

}  // namespace ModFiles
