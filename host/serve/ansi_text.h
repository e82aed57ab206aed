// Texts between the plug-ins' ANSI bytes and the UTF-8 of JSON and the browser.
#pragma once

#include <string>
#include <string_view>

namespace host::serve {

// ---- Conversions ----

// The plug-ins write one byte a character (the "½" of a drawn result is 0xBD); JSON wants
// UTF-8. Each byte is read as the character of the same number, so the round trip is exact.
std::string AnsiToUtf8(std::string_view ansi);
// The way back: characters beyond one byte, and broken UTF-8, become "?".
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace host::serve
