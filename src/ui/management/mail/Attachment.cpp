/*
 * Shows one attachment picture in a mail. Init resolves the file name inside the attachments
 * folder, decodes the bytes into the one texture the view keeps, and sizes both the image and the
 * view to the decoded picture. The mail row reads that size when it stacks its attachments.
 */
#include "ui/management/mail/Attachment.h"

#include <exception>

#include "engine/assets/SafePath.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "model/catalogue/IconFiles.h"
#include "ui/management/mail/HideOnStartMails.h"

Attachment::Attachment() : engine::Widget(kTemplate) {
    raycastTarget = false;
    // Placed by its centre against the attachment area's middle.
    SetAnchors({0, 0.5f}, {0, 0.5f});
    SetPivot({0, 0.5f});
    SetSizeDelta({static_cast<float>(kTextureWidth), 0});
    attachmentImage = AddChild<engine::Image>("AttachmentImage");
    attachmentImage->raycastTarget = false;
    attachmentImage->SetAnchors({0, 0.5f}, {0, 0.5f});
    attachmentImage->SetPivot({0, 0.5f});
    attachmentImage->SetActive(false);
    HideOnStartMails::AddTo(*attachmentImage);
    texture = std::make_shared<engine::Texture2D>(kTextureWidth, kTextureHeight);
}

std::string Attachment::DIRECTORY() { return engine::Paths::DataDir() + "/Mails/Attachments/"; }

void Attachment::Init(const std::string& fileName) {
    // The old picture goes first, so each early return and the catch below leave a hidden image
    // and a view of height 0.
    attachmentImage->SetSprite(nullptr);
    attachmentImage->SetActive(false);
    SetSizeDelta({sizeDelta.x, 0});
    try {
        std::string folder = DIRECTORY();
        // DIRECTORY ends with a slash, and the last character is dropped to give the folder's bare
        // path.
        folder.pop_back();
        std::optional<std::string> path = engine::ConfinedPath(folder, fileName, false, "mail attachment");
        std::optional<std::vector<std::uint8_t>> bytes = path ? IconFiles::ReadBytes(*path) : std::nullopt;
        if (!bytes) {
            engine::Log::Error("Error while loading attachment file=" + fileName);
            return;
        }
        if (!texture->LoadImage(*bytes)) return;
        // The size is read after decoding, so a 200 by 100 picture gives a view 100 high whatever
        // the texture was created with.
        const auto width = static_cast<float>(texture->width()), height = static_cast<float>(texture->height());
        attachmentImage->SetSprite(engine::Sprite::Create(texture, {0, 0, width, height}));
        attachmentImage->SetSizeDelta({width, height});
        attachmentImage->SetActive(true);
        SetSizeDelta({sizeDelta.x, height});
    } catch (const std::exception& e) {
        engine::Log::Error("Attachments try catch");
        engine::Log::Error(e.what());
    }
}

float Attachment::Height() const { return attachmentImage->activeSelf() ? attachmentImage->sizeDelta.y : 0; }
