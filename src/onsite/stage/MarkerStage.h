#pragma once
// Every spawned scene gets its stage under the duty controller's holder: a
// spawned scene marker brings its incident scene's items and takes the
// outcome; the stage ends and burns with its marker.
namespace MarkerStage {
void InstallFactory();
}
