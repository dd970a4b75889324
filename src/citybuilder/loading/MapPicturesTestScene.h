#pragma once
// A developer scene with Monaco's map pictures on their quads, framed by the
// border fog and seen from above (the whole-program screenshot test loads it
// through the console's ShowMapPictures).
namespace MapPicturesTestScene {

constexpr const char* kSceneName = "MapPicturesTestScene";

// The scene's own objects; the application frame comes from the scene's registration.
void Build();

}  // namespace MapPicturesTestScene
