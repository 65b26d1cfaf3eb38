// Turning the bytes of one line into text. Valid UTF-8 is decoded as UTF-8; any other line as
// Windows code page 932 (Shift_JIS, common for Japanese observation lists); a byte that decodes
// in neither becomes U+FFFD. Never fails.
#pragma once

#include <string>
#include <string_view>

namespace kurlo {

// Into out, whose storage is reused: no allocation per line when reading many lines.
void DecodeLineBytes(std::string_view bytes, std::u16string& out);

// UTF-16 to UTF-8, for messages and display; unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace kurlo
