#pragma once
// The service's files in its cache folder: a city's bake is made whole in a
// staging folder of its own and put in the city's place under a lock, and the
// "static" folder links every served file by its request's name.
#include <filesystem>
#include <string>

#include "tools/citybake/Baker.h"

namespace mapservice {

// The whole file; false when it cannot be read.
bool ReadFile(const std::filesystem::path& path, std::string& out);

// The description's and the extract's names, sizes and write times: a
// cached bake of another extract is stale. The folders are left out, so that
// a path spelled otherwise ("data" or its absolute form) bakes nothing again.
std::string SourceStamp(const std::string& descriptionPath, const std::string& extractPath);

// A bake's own folder in the cache: its process and city in the name, and a
// count for the bakes of one process.
std::filesystem::path StagingFolder(const std::string& cacheDir, const std::string& file);

// What a service killed mid-bake left behind: the bake folders whose process
// is gone (a running service's are kept).
void RemoveAbandonedBakes(const std::filesystem::path& cacheDir);

std::filesystem::path LockFile(const std::string& cacheDir, const std::string& file);

// Puts `staging` in the place of `folder` while holding the city's lock, so
// that two services never replace one city at once; the old folder goes.
// Where the system can, the two are swapped in one step, so that a reader
// never finds the city missing. Throws std::runtime_error when it cannot.
void ReplaceFolder(const std::filesystem::path& staging, const std::filesystem::path& folder,
                   const std::filesystem::path& lockPath);

// The cache's "static" folder names every tile and picture of the baked
// cities by the file name its request gives (a link into the city's folder),
// so that a web server in front can answer them as files. A link follows the
// city's folder when a rebake replaces it; a new one replaces the old in one step.
void LinkStatic(const std::filesystem::path& cacheDir, const std::string& file);

// A bake in `folder` of the city file `file` is whole when it has the city's
// districts and its bundle's tile range; false leaves the range as it was.
bool ReadBakedRange(const std::filesystem::path& folder, const std::string& file, citybake::TileId& topLeft,
                    citybake::TileId& bottomRight);

}  // namespace mapservice
