/*
 * Does the file work behind the serializer facade and holds the graph serializer that its callers
 * share. Saves build the whole text before WriteFileReplacing touches the disk, so a failed
 * serialization leaves the target as it was. A failed graph is logged and not thrown by
 * SaveObjectGraphRef, while a failed write raises SerializationError. ReadUrlBytes answers an
 * unreadable file with no bytes; ReadObjectGraphText checks for the file first and throws.
 */
#include "foundation/serialization/Serializer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "foundation/serialization/FileReplacing.h"

namespace fs = std::filesystem;

std::string SerializeResult::RawMessages() const {
    std::string out;
    for (const std::string& m : Messages) {
        if (!out.empty()) out += '\n';
        out += m;
    }
    return out;
}

// Unlike RawMessages, each message ends with a newline: "a" and "b" become two lines, "- a" and "-
// b".
std::string SerializeResult::FormattedMessages() const {
    std::string out;
    for (const std::string& m : Messages) out += "- " + m + "\n";
    return out;
}

void SerializeResult::Warn(std::string message) { Messages.push_back(std::move(message)); }

// Exception is left untouched, so a failed result may carry messages alone; SaveObjectGraphRef
// tests for that before rethrowing.
void SerializeResult::Fail(std::string message) {
    Failed = true;
    Messages.push_back(std::move(message));
}

namespace {

// Hands out the pointer itself, not the object, so that CreateNewFsSerializer can put a new one in
// its place.
std::unique_ptr<ObjectGraphSerializer>& SharedGraphSerializer() {
    static std::unique_ptr<ObjectGraphSerializer> s = std::make_unique<ObjectGraphSerializer>();
    return s;
}

// The old file stays as it was until the new one is complete.
void WriteOrThrow(const std::string& path, const std::string& text) {
    std::string error;
    if (!WriteFileReplacing(path, text, 0644, &error)) throw SerializationError("Could not write " + path + ": " + error);
}

std::string PathOfUrl(const std::string& url) {
    constexpr std::string_view prefix = "file://";
    if (url.compare(0, prefix.size(), prefix) == 0) return url.substr(prefix.size());
    return url;
}

}  // namespace

// The previous serializer is destroyed here, so a reference taken earlier from GraphSerializer
// must not be used afterwards.
void Serializer::CreateNewFsSerializer() { SharedGraphSerializer() = std::make_unique<ObjectGraphSerializer>(); }

ObjectGraphSerializer& Serializer::GraphSerializer() { return *SharedGraphSerializer(); }

const std::vector<std::string>& Serializer::ExtraTypes() {
    static const std::vector<std::string> types{"Policeman", "Medic", "Fireman"};
    return types;
}

const std::vector<std::string>& Serializer::IgnoredAttributes() {
    static const std::vector<std::string> names{"texten"};
    return names;
}

const std::vector<std::string>& Serializer::IgnoredElements() {
    static const std::vector<std::string> names{"description"};
    return names;
}

XmlSerializer Serializer::GetVerboseXmlParser(const engine::TypeInfo* type, const std::string&) {
    return XmlSerializer(type, {});
}

std::string Serializer::GetFileURL(const std::string& path) {
    std::error_code ec;
    fs::path abs = fs::absolute(fs::path(path), ec);
    return "file://" + (ec ? path : abs.lexically_normal().string());
}

std::vector<std::uint8_t> Serializer::ReadUrlBytes(const std::string& url) {
    std::ifstream in(PathOfUrl(url), std::ios::binary);
    if (!in) return {};
    // One byte past the bound is enough for the readers to refuse the file.
    std::vector<std::uint8_t> bytes;
    char buf[1 << 16];
    while (in && bytes.size() <= SerializerLimits::kMaxDocumentBytes) {
        in.read(buf, sizeof buf);
        // The last, short read sets the stream's fail state but still delivers bytes; gcount tells
        // how many.
        bytes.insert(bytes.end(), buf, buf + in.gcount());
    }
    return bytes;
}

std::string Serializer::ReadObjectGraphText(const std::string& path) {
    std::error_code ec;
    // Without this check a missing file would look like an empty document.
    if (!fs::is_regular_file(path, ec)) throw SerializationError("Could not find file " + path);
    std::vector<std::uint8_t> bytes = ReadUrlBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void Serializer::SaveXmlRef(const std::string& path, const engine::ObjectRef& obj) {
    WriteOrThrow(path, XmlSerializer(obj.type(), ExtraTypes()).Serialize(obj));
}

std::string Serializer::SaveObjectGraphRef(const std::string& path, const engine::ObjectRef& obj,
                                           const engine::TypeInfo* declared) {
    SerializeResult result;
    std::string text = GraphSerializer().Serialize(obj, declared, result);
    if (result.Failed) {
        engine::Log::Error("SaveObjectGraph fail");
        engine::Log::Error("SaveObjectGraph _fsResult.Failed _fsResult.RawMessages=" + result.RawMessages());
        try {
            // Rethrown only so that the stored exception can be logged as a std::exception.
            if (result.Exception) std::rethrow_exception(result.Exception);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
        // The target file is not written; the caller gets whatever text Serialize returned.
        return text;
    }
    // Warnings are logged as errors, but the file is still written.
    if (result.HasWarnings()) {
        engine::Log::Error("SaveObjectGraph hasWarning");
        engine::Log::Error("SaveObjectGraph _fsResult.FormattedMessages=" + result.FormattedMessages());
    }
    WriteOrThrow(path, text);
    return text;
}
