#pragma once
// The districts as the map's tags and the controller reach them: the tags'
// info panel and district choice, and the districts tab with its choosers.
namespace DistrictsSeams {
void InstallTags();
void InstallTab();
}  // namespace DistrictsSeams
