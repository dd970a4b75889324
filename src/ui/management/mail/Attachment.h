#pragma once
// One picture attached to an open mail, read from the packaged attachments
// folder when the mail opens. A picture that cannot be read leaves the view
// empty, with no height.
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace engine {
class Texture2D;
}

class Attachment : public engine::Widget {
public:
    static constexpr const char* kTemplate = "Attachment";
    static constexpr int kTextureWidth = 389, kTextureHeight = 310;

    Attachment();
    // The packaged data folder followed by "/Mails/Attachments/".
    static std::string DIRECTORY();

    std::shared_ptr<engine::Image> attachmentImage;
    std::shared_ptr<engine::Texture2D> texture;

    // Clears the picture, then shows the named file's when it decodes. The
    // name comes from mail files and saves: it may not leave the folder.
    void Init(const std::string& fileName);
    // The picture's height while one is shown, else 0.
    float Height() const;
};
