#pragma once
// Stand-in for an animation state machine on interface panels: boolean and
// integer parameters, and panels that open and close by a boolean parameter
// with a fade (the panel is active while open or fading out).
#include <map>
#include <string>

#include "engine/ui/UiEvent.h"

namespace engine {

class Widget;

class Animator {
public:
    bool GetBool(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    int GetInteger(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name) { SetBool(name, true); }
    void ResetTrigger(const std::string& name) { SetBool(name, false); }
    bool HasParameter(const std::string& name) const;

    // Raised with the parameter's name whenever a value changes.
    UiEvent<const std::string&> onParameterChanged;

    // The boolean parameter that opens the owning panel; empty for none.
    std::string openParameter;
    float fadeSeconds = 0.25f;
    // 0 closed .. 1 open; the panel's alpha follows it.
    float openness() const { return openness_; }
    bool isAnimating() const;

    // Advances the fade and applies it to the panel.
    void Update(float deltaTime, Widget& owner);

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    float openness_ = -1;  // unknown until the first update
};

}  // namespace engine
