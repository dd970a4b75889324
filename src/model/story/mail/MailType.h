#pragma once
// A mail definition of the packaged mail files: its versions, delivery rules,
// attachments and reply options. The texts are localisation keys built from
// the ids.
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class MailAttachment {
public:
    static void Describe(engine::ClassBuilder<MailAttachment>& c);
    std::string id;
};

// One version of a mail type, with the attachments of that version only.
class MailContent {
public:
    static void Describe(engine::ClassBuilder<MailContent>& c);
    std::string id;
    std::vector<std::shared_ptr<MailAttachment>> attachments;
};

class MailOption {
public:
    static void Describe(engine::ClassBuilder<MailOption>& c);
    std::string actionOnSend;  // an expression run when the player picks it
};

class MailType {
public:
    static void Describe(engine::ClassBuilder<MailType>& c);

    static constexpr float MISSION_PRIORITY = 3;
    static constexpr float GAMEPLAY_PRIORITY = 2;
    static constexpr float DECORATION_PRIORITY = 1;

    std::string id;
    std::string properties;  // an expression that sets the fields below when the file is read
    std::vector<std::shared_ptr<MailContent>> content;
    float priority = 0;
    bool important = false;
    float chance = 0;  // percent
    std::string iconId;
    bool repeat = false;
    bool career = false;
    std::vector<std::shared_ptr<MailAttachment>> attachments;
    std::shared_ptr<MailOption> option1;
    std::shared_ptr<MailOption> option2;
    std::shared_ptr<MailOption> option3;
};

// The root of a mail file: "mails" holding "mail" elements.
class MailListData {
public:
    static void Describe(engine::ClassBuilder<MailListData>& c);

    // The types of one file's text; raises on a malformed document.
    static std::vector<std::shared_ptr<MailType>> Read(const std::string& text);
    // The types of one packaged file, their `properties` run.
    static std::vector<std::shared_ptr<MailType>> Load(const std::string& path);
    // Every packaged mail file's types: the first declaration of an id wins.
    // A file that cannot be read, or a type whose `properties` fail, is
    // logged and left out; the others still load.
    static std::vector<std::shared_ptr<MailType>> LoadAll();

    std::vector<std::shared_ptr<MailType>> mails;
};
