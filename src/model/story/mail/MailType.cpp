/*
 * Reads mail types from the packaged XML files. LoadAll lists the files and tidies their paths,
 * Load fetches one file's text, Read turns it into objects, and each type's properties expression
 * then runs on the type itself. Failures are contained at two levels: a failing expression drops
 * one type, while an exception from loading drops the whole file. The Describe functions tie the
 * fields to their places in the XML.
 */
#include "model/story/mail/MailType.h"

#include <exception>
#include <set>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/serialization/Serializer.h"
#include "foundation/assets/TmpTextResorces.h"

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
    // The list is tied to elements called "attachment", not to the field's own name.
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
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    engine::ObjectRef obj = reader.Deserialize(std::span<const std::uint8_t>(bytes, text.size()));
    // No object, or one of another type, gives an empty list instead of an error.
    auto* list = obj ? obj.As<MailListData>() : nullptr;
    return list ? list->mails : std::vector<std::shared_ptr<MailType>>{};
}

namespace {
QuorvaneExpressions& PropertiesRunner() {
    // One engine serves all types and is made on first use.
    static QuorvaneExpressions expressions;
    return expressions;
}

// A type whose properties fail is left out, with the reason logged.
bool RunProperties(const std::shared_ptr<MailType>& type) {
    if (type->properties.empty()) return true;
    try {
        // The type is the scope, so the expression can set its fields; it runs after the XML has
        // been read and so overrides values given there. A none result counts as success here,
        // unlike for a mail placeholder.
        const ExprValue result =
            PropertiesRunner().Run(ExprContext{engine::Value(engine::ObjectRef::Of(type))}, type->properties, true);
        if (result == QuorvaneExpressions::ERROR()) throw std::runtime_error("the expression gave no value");
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Mail '" + type->id + "' properties failed: " + type->properties + " (" + e.what() + ")");
        return false;
    }
}
}  // namespace

std::vector<std::shared_ptr<MailType>> MailListData::Load(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    // LoadAll catches and logs this; any other caller has to handle it.
    if (!text) throw std::runtime_error("no packaged mail file " + path);
    std::vector<std::shared_ptr<MailType>> out;
    for (auto& type : Read(*text))
        if (type && RunProperties(type)) out.push_back(std::move(type));
    return out;
}

std::vector<std::shared_ptr<MailType>> MailListData::LoadAll() {
    std::vector<std::shared_ptr<MailType>> all;
    std::set<std::string> ids;
    // Each name is taken by value because the steps below change it: "\story\main.xml" becomes
    // "story/main", the form passed to Load.
    for (std::string file : TmpTextResorces::Get().HelpGetFiles(engine::Resources::Root() + "/Mails/")) {
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".xml") != 0) continue;
        file.resize(file.size() - 4);
        if (!file.empty() && file.front() == '\\') file.erase(0, 1);
        for (char& c : file)
            if (c == '\\') c = '/';
        try {
            for (auto& type : Load(file)) {
                // Types that Load dropped never reach this set, so a later declaration of the same
                // id can still be used. Which one comes first depends on the order of the file
                // list.
                if (!ids.insert(type->id).second) {
                    engine::Log::Warning("Duplicate declaration of mail '" + type->id + "'");
                    continue;
                }
                all.push_back(std::move(type));
            }
        } catch (const std::exception& e) {
            engine::Log::Error("Mail file " + file + " could not be read: " + e.what());
        }
    }
    return all;
}
