#pragma once
// The small pieces of a script line's text: comments, quoted strings, words and numbers.
// Problems are thrown as std::invalid_argument with a message for the script's author.
#include <string>
#include <string_view>

namespace ScriptSyntax {

// The line without its comment (from a # outside quotes) and surrounding blanks.
std::string StripComment(std::string_view line);
std::string Trim(std::string_view text);

bool IsQuoted(std::string_view text);
// The text of one whole quoted string, "..." with \" and \\ inside.
std::string Unquote(std::string_view text);

// Splits off the last word (or quoted string) of `text`: returns it, leaves the rest trimmed.
std::string TakeLast(std::string& text);
// Splits off the first word of `text`: returns it, leaves the rest trimmed.
std::string TakeFirst(std::string& text);

// A finite number of at least 0 (of seconds or pixels), written as a decimal.
double Number(std::string_view word, const char* what);
// A whole number of at least 0.
int Count(std::string_view word, const char* what);

} // namespace ScriptSyntax
