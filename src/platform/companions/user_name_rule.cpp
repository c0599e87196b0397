#include "platform/companions/user_name_rule.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>

#include <cstdio>
#include <vector>

namespace platform {
namespace {

// The character that starts at byte `at` of a UTF-8 text, with the number of its bytes; nothing when
// the bytes there are no UTF-8 (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a value past U+10FFFF).
struct Character {
  char32_t code = 0;
  std::size_t bytes = 1;
};
std::optional<Character> character_at(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return std::nullopt;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return Character{c, length};
}

// The characters of a UTF-8 text, or nothing when its bytes are no UTF-8.
std::optional<std::vector<char32_t>> characters(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = character_at(text, i);
    if (!c) return std::nullopt;
    out.push_back(c->code);
    i += c->bytes;
  }
  return out;
}

// The C0 and C1 controls and DEL, and the characters that break a line or turn the direction of the
// text that follows (a name shown backwards can pass for another).
bool is_control(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// The space characters of Unicode (the no-break and the typographic spaces look like a blank too).
bool is_blank(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// Characters that print nothing: format characters (U+200B, U+200D, U+200E, U+FEFF, U+00AD), those
// Unicode says are ignored in display (U+3164 HANGUL FILLER, U+115F, U+1160, U+FFA0), and the blank
// pattern U+2800, a symbol that is drawn as nothing. Unassigned and private characters print as
// nothing known either.
bool prints_nothing(char32_t c) {
  const auto code = static_cast<UChar32>(c);
  const auto type = u_charType(code);
  return type == U_FORMAT_CHAR || type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR || type == U_SURROGATE ||
         u_hasBinaryProperty(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || c == 0x2800;
}

std::string code_point_text(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

std::u16string utf16(std::string_view text) {
  std::u16string out(text.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length, text.data(),
                static_cast<int32_t>(text.size()), &status);
  out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return out;
}

std::u16string normalized(const UNormalizer2* form, const std::u16string& text) {
  std::u16string out(text.size() * 4 + 16, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      unorm2_normalize(form, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                       reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
  out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return out;
}

// The letter a small capital is drawn as, from its name in ICU's table ("LATIN LETTER SMALL CAPITAL D"
// is d): Unicode's foldings leave the small capitals as letters of their own. Nothing for another
// character, or a small capital of no single letter ("... SMALL CAPITAL OU").
std::optional<char16_t> small_capital_letter(char16_t c) {
  static constexpr std::string_view kSmallCapital = "LATIN LETTER SMALL CAPITAL ";
  char name[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = u_charName(c, U_UNICODE_CHAR_NAME, name, sizeof name, &status);
  if (U_FAILURE(status) || length != static_cast<int32_t>(kSmallCapital.size()) + 1) return std::nullopt;
  const std::string_view text(name, static_cast<std::size_t>(length));
  const char letter = text.back();
  if (!text.starts_with(kSmallCapital) || letter < 'A' || letter > 'Z') return std::nullopt;
  return static_cast<char16_t>(letter - 'A' + 'a');
}

// The small capitals as their letters and each run of blanks as one blank.
std::u16string plain_letters(const std::u16string& text) {
  std::u16string out;
  for (const char16_t c : text) {
    if (is_blank(c)) {
      if (out.empty() || out.back() != u' ') out += u' ';
    } else {
      out += small_capital_letter(c).value_or(c);
    }
  }
  return out;
}

}  // namespace

std::string name_as_read(std::string_view name) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* decomposed = unorm2_getNFDInstance(&status);
  const UNormalizer2* folded = unorm2_getNFKCCasefoldInstance(&status);
  static USpoofChecker* const checker = [] {
    UErrorCode opened = U_ZERO_ERROR;
    return uspoof_open(&opened);
  }();
  if (U_FAILURE(status) || !checker) return std::string(name);
  // The marks taken away from the letters they sit on, then the compatibility and case folding.
  std::u16string bare;
  for (const char16_t c : normalized(decomposed, normalized(folded, utf16(name))))
    if (!(U_GET_GC_MASK(c) & U_GC_M_MASK)) bare += c;
  bare = normalized(folded, plain_letters(normalized(folded, bare)));
  std::u16string skeleton(bare.size() * 4 + 16, u'\0');
  const int32_t length = uspoof_getSkeleton(
      checker, 0, reinterpret_cast<const UChar*>(bare.data()), static_cast<int32_t>(bare.size()),
      reinterpret_cast<UChar*>(skeleton.data()), static_cast<int32_t>(skeleton.size()), &status);
  if (U_FAILURE(status)) return std::string(name);
  skeleton.resize(static_cast<std::size_t>(length));
  // Folded once more: the skeleton of a capital may be a capital.
  skeleton = normalized(folded, skeleton);
  std::string out(skeleton.size() * 3 + 1, '\0');
  int32_t bytes = 0;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &bytes,
              reinterpret_cast<const UChar*>(skeleton.data()), static_cast<int32_t>(skeleton.size()),
              &status);
  out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(bytes) : 0);
  return out;
}

std::optional<std::string> user_name_fault(std::string_view name) {
  const auto text = characters(name);
  if (!text) return "The user name is not text (its bytes are not UTF-8); a name is printable text.";
  for (const char32_t c : *text) {
    if (is_control(c))
      return "The user name holds a control character (a line break, a tab, an escape or the like); a name "
             "is "
             "printable text.";
  }
  for (const char32_t c : *text) {
    if (prints_nothing(c))
      return "The user name holds a character that prints nothing (" + code_point_text(c) +
             "): it would read as another name. A name is letters, digits, marks and blanks that print.";
  }
  bool all_blank = true;
  for (const char32_t c : *text) all_blank = all_blank && is_blank(c);
  if (all_blank) return "A user needs a name: it is empty or blank.";
  if (is_blank(text->front()) || is_blank(text->back()))
    return "The user name begins or ends with a blank; a name is given without blanks around it.";
  if (text->size() > kLongestUserName)
    return "The user name has " + std::to_string(text->size()) + " characters; a name has at most " +
           std::to_string(kLongestUserName) + ".";
  return std::nullopt;
}

std::string shown_user_name(std::string_view name) {
  if (!user_name_fault(name)) return std::string(name);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string shown = "\"";
  for (std::size_t i = 0; i < name.size();) {
    const auto c = character_at(name, i);
    if (c && !is_control(c->code) && c->code != '"' && c->code != '\\') {
      shown.append(name.substr(i, c->bytes));
    } else if (c && (c->code == '"' || c->code == '\\')) {
      shown += '\\';
      shown += static_cast<char>(c->code);
    } else if (c && c->code > 0xFF) {
      shown += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) shown += kDigits[(c->code >> shift) & 0xF];
    } else {
      // A control of one byte (or of two, U+0080 to U+009F), or a byte that is no UTF-8: each byte.
      for (std::size_t k = 0; k < (c ? c->bytes : 1); ++k) {
        const auto byte = static_cast<unsigned char>(name[i + k]);
        shown += "\\x";
        shown += kDigits[byte >> 4];
        shown += kDigits[byte & 0xF];
      }
    }
    i += c ? c->bytes : 1;
  }
  return shown + "\"";
}

}  // namespace platform
