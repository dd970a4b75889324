#pragma once
// The one entry point through which objects become text and back:
//  - XML for the packaged catalogues and data files,
//  - plain JSON (writing the configuration documents),
//  - fast JSON (configuration, save summaries, cached web answers...),
//  - object-graph JSON, which keeps derived types ("$type") and shared
//    references ("$id", "$ref"): saved games, progress, scenario files.
// Every form works on classes registered with the class registry
// (engine/reflect/Reflect.h): their stored fields, in declaration order.
//
// Readers raise SerializationError for malformed or hostile input and
// engine::InvalidCastError when the document holds an object of another
// class; the facade catches nothing, callers decide.
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/Reflect.h"

class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The outcome of an object-graph run: success or failure, with messages.
struct SerializeResult {
    bool Failed = false;
    std::vector<std::string> Messages;  // warnings, and the reason of a failure
    std::exception_ptr Exception;       // set on failure

    bool Succeeded() const { return !Failed; }
    bool HasWarnings() const { return !Failed && !Messages.empty(); }
    std::string RawMessages() const;
    std::string FormattedMessages() const;

    void Warn(std::string message);
    void Fail(std::string message);
};

// Bounds that keep hostile documents from exhausting memory or the stack.
struct SerializerLimits {
    static constexpr std::size_t kMaxDocumentBytes = 64u << 20;
    static constexpr int kMaxDepth = 256;  // nested objects and arrays
};

// Field mark: the XML form writes this field as an attribute of its
// object's element (the reader accepts attributes and elements alike). A name
// replaces the field's own in the document. A list of numbers, booleans or
// texts is one attribute of space-separated items. On a property with a
// setter the attribute is read through the setter (and written from the
// getter when that gives a text that is not empty).
struct XmlAttribute {
    std::string name;
};

// Field mark: the XML form names this field's element `name`. On a list field
// every item is one such element directly inside the owner, with no wrapper
// element, in document order; a list none of whose items occurs is left as
// the constructor made it (absent, for a list held by std::shared_ptr).
struct XmlElement {
    std::string name;
};

// An XML object serializer for one type, accepting derived classes (given by
// name) wherever their base class is declared.
class XmlSerializer {
public:
    XmlSerializer(const engine::TypeInfo* type, std::vector<std::string> extraTypes);

    // The document's root element is `name` instead of the class name.
    XmlSerializer& WithRoot(std::string name) {
        rootName_ = std::move(name);
        return *this;
    }

    const engine::TypeInfo* Type() const { return type_; }
    // The object seen as its most-derived registered type; empty for an
    // empty document root.
    engine::ObjectRef Deserialize(std::span<const std::uint8_t> bytes) const;
    std::string Serialize(const engine::ObjectRef& obj) const;

private:
    const engine::TypeInfo* type_;
    std::vector<std::string> extraTypes_;
    std::string rootName_;
};

// The fast JSON serializer's interface.
class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual engine::ObjectRef Deserialize(const engine::TypeInfo* type, std::span<const std::uint8_t> utf8) = 0;
    virtual engine::ObjectRef Deserialize(const engine::TypeInfo* type, std::string_view text) = 0;
    virtual std::string Serialize(const engine::ObjectRef& obj, const engine::TypeInfo* declared, bool pretty) = 0;
};

// The shared object-graph serializer: writes and reads graphs of registered
// objects.
class ObjectGraphSerializer {
public:
    std::string Serialize(const engine::ObjectRef& obj, const engine::TypeInfo* declared, SerializeResult& result);
    // Raises SerializationError (carrying the outcome's messages) on failure.
    engine::ObjectRef Deserialize(std::string_view text, const engine::TypeInfo* declared);
};

class Serializer {
public:
    static void CreateNewFsSerializer();

    // --- XML
    template <class T>
    static void SaveXml(const std::string& path, const T& obj) {
        SaveXmlRef(path, Ref(obj));
    }
    template <class T>
    static std::shared_ptr<T> LoadXml(std::span<const std::uint8_t> bytes) {
        return Cast<T>(XmlSerializer(engine::typeOf<T>(), ExtraTypes()).Deserialize(bytes));
    }
    template <class T>
    static std::shared_ptr<T> LoadXml(const std::string& path) {
        std::vector<std::uint8_t> bytes = ReadUrlBytes(GetFileURL(path));
        return LoadXml<T>(std::span<const std::uint8_t>(bytes));
    }
    template <class T>
    static std::shared_ptr<T> LoadXmlFromText(std::string_view text) {
        return LoadXml<T>(AsBytes(text));
    }
    // Without the extra types; the file name is not used.
    static XmlSerializer GetVerboseXmlParser(const engine::TypeInfo* type, const std::string& fileName);
    static std::string GetFileURL(const std::string& path);

    // --- plain and fast JSON
    template <class T>
    static std::string ObjectToJson(const T& obj, bool pretty) {
        return ObjectToJsonRef(Ref(obj), Declared<T>(), pretty);
    }
    template <class T>
    static std::string ObjectToJsonFast(const T& obj, bool pretty) {
        return FastSerializer().Serialize(Ref(obj), Declared<T>(), pretty);
    }
    template <class T>
    static std::shared_ptr<T> ParseJsonFast(std::span<const std::uint8_t> utf8) {
        return Cast<T>(FastSerializer().Deserialize(engine::typeOf<T>(), utf8));
    }
    template <class T>
    static std::shared_ptr<T> ParseJsonFast(std::string_view text) {
        return Cast<T>(FastSerializer().Deserialize(engine::typeOf<T>(), text));
    }

    // --- object-graph JSON
    template <class T>
    static std::shared_ptr<T> ParseObjectGraph(std::string_view text) {
        return Cast<T>(GraphSerializer().Deserialize(text, engine::typeOf<T>()));
    }
    template <class T>
    static std::shared_ptr<T> LoadObjectGraph(const std::string& path) {
        return ParseObjectGraph<T>(ReadObjectGraphText(path));
    }
    template <class T>
    static std::string SaveObjectGraphToString(const T& obj) {
        SerializeResult ignored;
        return SaveObjectGraphToString(obj, ignored);
    }
    template <class T>
    static std::string SaveObjectGraphToString(const T& obj, SerializeResult& result) {
        return GraphSerializer().Serialize(Ref(obj), Declared<T>(), result);
    }
    template <class T>
    static void SaveObjectGraph(const std::string& path, const T& obj) {
        SaveObjectGraphRef(path, Ref(obj), Declared<T>());
    }
    template <class T>
    static std::string SaveObjectGraphAndReturnString(const std::string& path, const T& obj) {
        return SaveObjectGraphRef(path, Ref(obj), Declared<T>());
    }

    // The three derived team-member classes the XML forms accept where their
    // base is declared, and the XML names a diagnostic of unmatched content
    // passes over.
    static const std::vector<std::string>& ExtraTypes();
    static const std::vector<std::string>& IgnoredAttributes();
    static const std::vector<std::string>& IgnoredElements();

    // Untyped forms, for callers that hold only a registry type.
    static void SaveXmlRef(const std::string& path, const engine::ObjectRef& obj);
    static std::string ObjectToJsonRef(const engine::ObjectRef& obj, const engine::TypeInfo* declared, bool pretty);
    static std::string SaveObjectGraphRef(const std::string& path, const engine::ObjectRef& obj,
                                          const engine::TypeInfo* declared);
    static ISerializer& FastSerializer();
    static ObjectGraphSerializer& GraphSerializer();

    // File contents by URL ("file://" URLs and plain paths); empty when the
    // file cannot be read.
    static std::vector<std::uint8_t> ReadUrlBytes(const std::string& url);
    static std::string ReadObjectGraphText(const std::string& path);

private:
    static std::span<const std::uint8_t> AsBytes(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
    template <class T>
    static std::shared_ptr<T> Cast(const engine::ObjectRef& r) {
        if (!r) return nullptr;
        T* p = r.As<T>();
        if (!p) throw engine::InvalidCastError("Unable to cast object of type " + r.type()->name + " to type " +
                                               engine::typeOf<T>()->name);
        return std::shared_ptr<T>(r.shared(), p);
    }
    template <class T>
    static engine::ObjectRef Ref(const T& obj) {
        if constexpr (engine::detail::IsSharedPtr<T>::value)
            return engine::ObjectRef::Of(obj);
        else
            return engine::ObjectRef::Of(&obj);
    }
    template <class T>
    static const engine::TypeInfo* Declared() {
        if constexpr (engine::detail::IsSharedPtr<T>::value)
            return engine::typeOf<typename engine::detail::IsSharedPtr<T>::element>();
        else
            return engine::typeOf<T>();
    }
};
