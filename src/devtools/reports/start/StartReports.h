#pragma once
// The game starts scripts use: a free game on every district of a packaged
// city, and the packaged campaign.

namespace StartReports {
void Register();
}
