#pragma once
// The plain fade loader of the menu scene: a full-screen cover fades in, the
// scene is loaded behind it, and the cover goes a frame later.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/ui/Widget.h"

class SimpleLogoLoader {
public:
    void Init(engine::Widget& root);
    engine::Routine LoadScene(std::string sceneName);
    // The scene a running fade is loading, empty when none runs.
    const std::string& loadingScene() const { return loadingScene_; }

    std::shared_ptr<engine::Widget> canvasGroup;

private:
    std::string loadingScene_;
};
