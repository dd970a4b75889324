#pragma once
// The story's console reports and orders that scripts and developers use:
// the story modules' listing, a special event started by its id, and the
// campaign's area fire on one cell.

namespace StoryReports {
void Register();
}
