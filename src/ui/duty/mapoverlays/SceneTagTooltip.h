#pragma once
// A scene tag's hover tooltip (its title) in the duty's shared tooltip window.
void InstallSceneTagTooltip();
