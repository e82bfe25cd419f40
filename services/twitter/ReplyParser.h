#pragma once

#include <string>
#include <string_view>

namespace Twitter {

// Reads the social network's replies by splitting them, never with a regular expression: a
// backtracking matcher recurses once per character of a value, and a reply of a few dozen kilobytes
// would overflow the stack. Every function takes any text and runs in time linear in it.
class ReplyParser {
public:
    // The value of the first field `name` with a non-empty value in a form-encoded reply
    // ("name=value&name=value"), URL-decoded; empty when there is none.
    static std::string FormField(std::string_view reply, std::string_view name);
    // That value as the reply carries it, still form-encoded.
    static std::string EncodedFormField(std::string_view reply, std::string_view name);
    // The text of the first "<error>...</error>" element of a reply; empty when there is none.
    static std::string ErrorElement(std::string_view reply);
};

} // namespace Twitter
