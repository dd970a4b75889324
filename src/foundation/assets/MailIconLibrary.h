#pragma once
// The custom mail icons a mail type may name instead of its sender's
// portrait, and the square drawn behind such an icon.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class MailIconLibrary {
public:
    std::vector<std::shared_ptr<engine::Sprite>> customMailIcons;
    std::shared_ptr<engine::Sprite> background;

    // The first icon of that name; none when there is none.
    std::shared_ptr<engine::Sprite> GetMailIconById(const std::string& id) const;
    std::shared_ptr<engine::Sprite> GetBackground() const { return background; }
};
