#pragma once
// The path requests' part of the game: the request entry with its cache, the
// task guard's frame counter and the movement tasks' frame step, their
// clean-ups before a gameplay scene, and their end-of-duty figures.
namespace PathCacheHooks {
void Install();
}
