#include <memory>
#include <stdexcept>
#include <string>

#include "app/config/Config.h"
#include "app/config/ConfigFileWriter.h"
#include "app/config/ConfigParts.h"
#include "app/config/DevConfig.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"
#include "foundation/serialization/Serializer.h"

using namespace config_parts;

namespace {

template <class T>
const char* TypeName();
template <>
const char* TypeName<DevConfig>() {
    return "DevConfig";
}
template <>
const char* TypeName<PlayerConfig>() {
    return "PlayerConfig";
}

// The member at path in a parsed document, or null.
const nlohmann::json* Find(const nlohmann::json& doc, const std::vector<const char*>& path) {
    const nlohmann::json* node = &doc;
    for (const char* name : path) {
        if (!node->is_object()) return nullptr;
        const auto it = node->find(name);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

// A document text for a log line, with every credential member's value masked.
template <class T>
std::string MaskedForLog(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // Appended in place: GCC 12 at -O3 takes the sum of the three for an
        // overflow that cannot happen (-Wstringop-overflow).
        std::string size = "(";
        size += std::to_string(text.size());
        size += " characters)";
        return size;
    }
    for (const auto& credential : Credentials<T>()) {
        nlohmann::json* node = &doc;
        for (const char* name : credential.path) {
            if (!node->is_object() || !node->contains(name)) {
                node = nullptr;
                break;
            }
            node = &(*node)[name];
        }
        if (node) *node = "***";
    }
    return doc.dump();
}

}  // namespace

// ---- documents ----------------------------------------------------------------

template <class T>
T Config::LoadConfigFile(const std::string& path) {
    std::shared_ptr<T> result;
    std::string text;
    try {
        if (!ReadWholeFile(path, &text)) throw std::runtime_error("cannot read " + path);
        result = Serializer::ParseJsonFast<T>(text);
        if (!result) {
            // No object from the fast read: read the file once more and try again.
            std::string again;
            if (!ReadWholeFile(path, &again)) engine::Log::Error("www.error=cannot read " + path);
            engine::Log::Error("json=" + MaskedForLog<T>(again));
            result = Serializer::ParseJsonFast<T>(again);
            engine::Log::Error("3config == null");
            if (!result) result = std::make_shared<T>();  // such as the word null: the type's defaults
            text = std::move(again);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Error when loading config ") + TypeName<T>() + ": " + ExceptionForLog(e));
        // Keep what could not be read beside the document before the defaults
        // are written over it.
        const std::string kept = path + ".broken";
        std::string error;
        if (WriteFileReplacing(kept, text, 0600, &error))
            engine::Log::Warning("The unreadable configuration was kept as " + kept);
        else
            engine::Log::Error("The unreadable configuration could not be kept: " + error);
        result = std::make_shared<T>();
        text.clear();
    }

    // Credentials found in the document move into protected storage; the
    // in-memory document holds what the storage keeps.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    for (const auto& credential : Credentials<T>()) {
        const nlohmann::json* found = doc.is_discarded() ? nullptr : Find(doc, credential.path);
        if (found && found->is_string() && !found->get_ref<const std::string&>().empty())
            Storage().Set(credential.key, found->get<std::string>());
        credential.field(*result) = Storage().Get(credential.key).value_or("");
    }

    SaveConfigFile(*result, path);
    return std::move(*result);
}

template <class T>
void Config::SaveConfigFile(const T& document, const std::string& path) {
    engine::Log::Info("SaveConfigFile");
    for (const auto& credential : Credentials<T>())
        Storage().Set(credential.key, credential.field(const_cast<T&>(document)));
    const std::string folder = UserFolder("try catch ConfigDirectory ");
    if (folder.empty() || path.empty()) {
        SayInMemoryOnce();
        return;
    }
    CreateFolder(folder + configDirectory);
    // Credential members are not part of the document form, so the text never
    // holds them.
    const std::string text = Serializer::ObjectToJson(document, true);
    std::string error;
    if (!WriteFileReplacing(path, text, 0644, &error)) engine::Log::Error("SaveConfigFile failed: " + error);
}

template DevConfig Config::LoadConfigFile<DevConfig>(const std::string&);
template PlayerConfig Config::LoadConfigFile<PlayerConfig>(const std::string&);
template void Config::SaveConfigFile<DevConfig>(const DevConfig&, const std::string&);
template void Config::SaveConfigFile<PlayerConfig>(const PlayerConfig&, const std::string&);
