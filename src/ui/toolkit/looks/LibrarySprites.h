#pragma once
// Pictures the model asks for by name, answered from the packaged asset
// library's shared sprites.

// Vehicle-type icons come from the library's sprite of the icon's name when
// it holds one; an id it does not hold leaves the packaged picture file.
void InstallLibrarySprites();
