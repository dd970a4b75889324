#pragma once
// A button that opens a web page in the system browser, optionally running an
// action first; an empty address does nothing at all.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
}

class UrlButton {
public:
    std::shared_ptr<engine::Button> btn;
    std::string url;
    std::function<void()> onClick;

    // Binds the button to OpenUrl with the normal click sound.
    void Start();
    void Set(std::string address) { url = std::move(address); }
    void SetAction(std::function<void()> action) { onClick = std::move(action); }
    // Only web addresses (http, https) reach the browser.
    void OpenUrl();
};
