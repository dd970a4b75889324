#pragma once
// The JSON library with its parser, lexer, document builders and writer
// compiled once, in JsonInstances.cpp: each file that read or wrote a
// document generated them again, a second or more of every such compile.
// Include this instead of <nlohmann/json.hpp>.
#include <istream>
#include <nlohmann/json.hpp>
#include <string>

// The classes compiled once; HOW is `extern` here and empty in JsonInstances.cpp.
#define CR_JSON_INSTANCES(HOW)                                                                       \
    HOW template class nlohmann::detail::lexer<nlohmann::json, CR_JSON_STRING_INPUT>;               \
    HOW template class nlohmann::detail::parser<nlohmann::json, CR_JSON_STRING_INPUT>;              \
    HOW template class nlohmann::detail::lexer<nlohmann::json, CR_JSON_POINTER_INPUT>;              \
    HOW template class nlohmann::detail::parser<nlohmann::json, CR_JSON_POINTER_INPUT>;             \
    HOW template class nlohmann::detail::lexer<nlohmann::json, nlohmann::detail::input_stream_adapter>;  \
    HOW template class nlohmann::detail::parser<nlohmann::json, nlohmann::detail::input_stream_adapter>; \
    HOW template class nlohmann::detail::json_sax_dom_parser<nlohmann::json>;                       \
    HOW template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::json>;              \
    HOW template class nlohmann::detail::serializer<nlohmann::json>;                                \
    HOW template class nlohmann::detail::serializer<nlohmann::ordered_json>;

// What json::parse reads a std::string and a string_view or const char* through.
#define CR_JSON_STRING_INPUT nlohmann::detail::iterator_input_adapter<std::string::const_iterator>
#define CR_JSON_POINTER_INPUT nlohmann::detail::iterator_input_adapter<const char*>

CR_JSON_INSTANCES(extern)
