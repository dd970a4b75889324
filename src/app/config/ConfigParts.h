#pragma once
// What the configuration store's two files share: the credential members of
// each document (kept in protected storage, never in a document's text) and
// the helpers of its log lines and folders. Config.cpp loads and resets the
// store; ConfigDocuments.cpp reads and writes the documents, whose readers
// are the costliest templates of the store to compile.
#include <exception>
#include <string>
#include <vector>

#include "app/config/Config.h"

namespace config_parts {

// A credential member of a document: where it sits in the document and the key
// under which protected storage keeps it.
template <class T>
struct Credential {
    const char* key;
    std::vector<const char*> path;
    std::string& (*field)(T&);
};

// The credential members of a document.
template <class T>
const std::vector<Credential<T>>& Credentials();
template <>
const std::vector<Credential<DevConfig>>& Credentials<DevConfig>();
template <>
const std::vector<Credential<PlayerConfig>>& Credentials<PlayerConfig>();

// An exception text for a log line: a parser's quote of the text it stopped in
// could hold part of a credential, so it is cut off.
std::string ExceptionForLog(const std::exception& e);

// Makes the folder where it is missing; logs and answers false when it cannot.
bool CreateFolder(const std::string& folder);

}  // namespace config_parts
