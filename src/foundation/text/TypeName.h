#pragma once
// The readable (demangled) name of a type, for messages.
#include <string>
#include <typeinfo>

std::string TypeName(const std::type_info& type);
