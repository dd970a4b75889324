/*
 * Describes the mail records to the reflection system and reads a mail list from XML text through
 * those descriptions. Read hands the type of MailListData to the serializer, which reaches the
 * nested records through their registered fields, so a field left out of Describe is not filled.
 */
#include "model/MailType.h"

#include "engine/reflect/Reflect.h"
#include "foundation/Serializer.h"

CR_REGISTER(MailAttachment);
CR_REGISTER(MailContent);
CR_REGISTER(MailOption);
CR_REGISTER(MailType);
CR_REGISTER(MailListData);

void MailAttachment::Describe(engine::ClassBuilder<MailAttachment>& c) {
    c.field("id", &MailAttachment::id).mark(XmlAttribute{});
}

void MailContent::Describe(engine::ClassBuilder<MailContent>& c) {
    c.field("id", &MailContent::id).mark(XmlAttribute{});
    // The mark gives the element name of a single entry, "attachment", where the field has the
    // plural.
    c.field("attachments", &MailContent::attachments).mark(XmlElement{"attachment"});
}

void MailOption::Describe(engine::ClassBuilder<MailOption>& c) {
    c.field("actionOnSend", &MailOption::actionOnSend).mark(XmlAttribute{});
}

void MailType::Describe(engine::ClassBuilder<MailType>& c) {
    c.field("id", &MailType::id).mark(XmlAttribute{});
    c.field("properties", &MailType::properties).mark(XmlAttribute{});
    c.field("content", &MailType::content).mark(XmlElement{"content"});
    c.field("priority", &MailType::priority);
    c.field("important", &MailType::important);
    c.field("chance", &MailType::chance);
    c.field("iconId", &MailType::iconId);
    c.field("repeat", &MailType::repeat);
    c.field("career", &MailType::career);
    c.field("attachments", &MailType::attachments).mark(XmlElement{"attachment"});
    c.field("option1", &MailType::option1);
    c.field("option2", &MailType::option2);
    c.field("option3", &MailType::option3);
}

void MailListData::Describe(engine::ClassBuilder<MailListData>& c) {
    c.field("mails", &MailListData::mails).mark(XmlElement{"mail"});
}

std::vector<std::shared_ptr<MailType>> MailListData::Read(const std::string& text) {
    XmlSerializer reader(engine::typeOf<MailListData>(), {});
    reader.WithRoot("mails");
    // Only a view of the text, so the text has to outlive the Deserialize call.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    engine::ObjectRef obj = reader.Deserialize(std::span<const std::uint8_t>(bytes, text.size()));
    auto* list = obj ? obj.As<MailListData>() : nullptr;
    // The shared pointers are copied out, which keeps the mails alive after obj is gone. No
    // object, or one of another type, gives an empty list.
    return list ? list->mails : std::vector<std::shared_ptr<MailType>>{};
}
