#pragma once
// A menu dialog for a city handed to the menu from outside: its text, a
// cancel button that hides it and a play button. Nothing in the menu opens it
// yet, and play does nothing: what a received city should start is not
// decided.
#include <memory>

namespace engine {
class Button;
class Text;
class Widget;
}  // namespace engine

class CitySuggestion;

class ReceivedCityPopUp {
public:
    std::shared_ptr<engine::Widget> root;
    std::shared_ptr<engine::Text> text;
    std::shared_ptr<engine::Button> cancelBtn, playBtn;
    std::shared_ptr<CitySuggestion> citySuggestion;

    // Builds the hidden dialog under the parent and binds its buttons.
    void Build(engine::Widget& parent);
    void Start();
    void Cancel();
    void ChooseCity();
};
