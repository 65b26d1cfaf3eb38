#include "platform/runtime/TextDecoding.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <iconv.h>

namespace kurlo {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsAscii(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
#if defined(__SSE2__)
  if (n >= 16) {
    // Sixteen bytes at a time, the last sixteen overlapping what was seen: a high bit anywhere.
    __m128i any = _mm_setzero_si128();
    for (std::size_t i = 0; i + 16 <= n; i += 16)
      any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16)));
    return _mm_movemask_epi8(any) == 0;
  }
#endif
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < n; ++i)
    if (p[i] & 0x80) return false;
  return true;
}

struct TUtf8Char {
  char32_t Code;      // the code point, or kReplacement when Valid is false
  std::size_t Length; // bytes consumed: the whole character, or the invalid stretch
  bool Valid;
};

// Decodes the character at bytes[pos]. An invalid sequence consumes its longest prefix that could
// have begun a valid character (at least one byte), so each broken character gives one U+FFFD.
// Overlong forms, surrogates and values above U+10FFFF are invalid.
TUtf8Char DecodeUtf8Char(std::string_view bytes, std::size_t pos) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + pos;
  const std::size_t avail = bytes.size() - pos;
  const unsigned char b0 = p[0];
  if (b0 < 0x80) return {b0, 1, true};

  std::size_t length;
  char32_t code;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    code = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    code = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;       // overlong
    else if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    code = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;       // overlong
    else if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return {kReplacement, 1, false};
  }

  for (std::size_t k = 1; k < length; ++k) {
    if (k >= avail) return {kReplacement, k, false};
    const unsigned char b = p[k];
    const unsigned char min = k == 1 ? lo : 0x80;
    const unsigned char max = k == 1 ? hi : 0xBF;
    if (b < min || b > max) return {kReplacement, k, false};
    code = (code << 6) | (b & 0x3F);
  }
  return {code, length, true};
}

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
  } else {
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  }
}

// Decodes valid UTF-8 into out; false (out unspecified) at the first invalid sequence.
bool DecodeStrictUtf8(std::string_view bytes, std::u16string& out) {
  out.clear();
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const TUtf8Char c = DecodeUtf8Char(bytes, pos);
    if (!c.Valid) return false;
    AppendUtf16(out, c.Code);
    pos += c.Length;
  }
  return true;
}

// One CP932 -> UTF-16LE converter per thread, opened on first use.
class TCp932Decoder {
public:
  TCp932Decoder() : Cd_(iconv_open("UTF-16LE", "CP932")) {}
  ~TCp932Decoder() {
    if (Cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(Cd_);
  }
  TCp932Decoder(const TCp932Decoder&) = delete;
  TCp932Decoder& operator=(const TCp932Decoder&) = delete;

  std::u16string Decode(std::string_view bytes) {
    std::u16string out;
    if (Cd_ == reinterpret_cast<iconv_t>(-1)) {
      // No converter on this system: keep ASCII, mark every other byte.
      for (unsigned char b : bytes) out.push_back(b < 0x80 ? b : static_cast<char16_t>(kReplacement));
      return out;
    }
    iconv(Cd_, nullptr, nullptr, nullptr, nullptr);
    // CP932 gives at most one UTF-16 unit per byte; a little slack for the converter.
    out.resize(bytes.size() + 4);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t produced = 0;
    while (inLeft > 0) {
      char* outPtr = reinterpret_cast<char*>(out.data() + produced);
      std::size_t outLeft = (out.size() - produced) * sizeof(char16_t);
      const std::size_t rc = iconv(Cd_, &in, &inLeft, &outPtr, &outLeft);
      produced = out.size() - outLeft / sizeof(char16_t);
      if (rc != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2 + 8);
        continue;
      }
      // EILSEQ (no such character) or EINVAL (a lead byte without its trail byte at the end).
      if (produced == out.size()) out.resize(out.size() * 2 + 8);
      out[produced++] = static_cast<char16_t>(kReplacement);
      ++in;
      --inLeft;
      iconv(Cd_, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(produced);
    return out;
  }

private:
  iconv_t Cd_;
};

std::u16string DecodeCp932(std::string_view bytes) {
  thread_local TCp932Decoder decoder;
  const int savedErrno = errno;
  std::u16string out = decoder.Decode(bytes);
  errno = savedErrno;
  return out;
}

}  // namespace

void DecodeLineBytes(std::string_view bytes, std::u16string& out) {
  if (IsAscii(bytes)) {
    out.resize(bytes.size());
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    char16_t* to = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) to[i] = from[i];
    return;
  }
  if (DecodeStrictUtf8(bytes, out)) return;
  out = DecodeCp932(bytes);
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = kReplacement;
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

}  // namespace kurlo
