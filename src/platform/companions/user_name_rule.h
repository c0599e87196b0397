#pragma once
// The rule every new user name meets, wherever a user is added: printable text (UTF-8) of at most
// kLongestUserName characters, neither blank nor beginning or ending with a blank, without control
// characters, and without characters that print nothing (format characters such as the zero-width
// space and joiner, direction marks, the byte-order mark, the soft hyphen, fillers and blank patterns
// that are letters to Unicode but look like nothing): what is typed is what is seen. A name is shown back in
// listings, logs and the title of the main window, one name to a line: a line break or tab in it would forge
// a line or column of its own, an escape sequence would speak to the terminal, and a name of blanks (or with
// blanks around it) looks like no name, or like another user's.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kLongestUserName = 64;

// Why `name` is refused as a new user's name, as a sentence; nothing when it may be added.
std::optional<std::string> user_name_fault(std::string_view name);

// The name as it reads: the same for two names a person cannot tell apart in a listing, whatever the
// letter case, a compatibility form (full-width "ＤＥＭＯ"), a mark on a letter, or a letter of another
// script drawn alike (Cyrillic "Е" for "E"): Unicode's compatibility and case folding, the marks taken
// away, small capitals read as their letters ("ᴅᴇᴍᴏ" as demo, by ICU's character names), a run of
// blanks as one ("de  mo" as "de mo"), then the skeleton of Unicode's confusables (UTS #39, through ICU).
std::string name_as_read(std::string_view name);

// A user's name as a listing shows it, one name to a line: as it is when the rule takes it; otherwise
// (a name stored before the rule held) in double quotes, with each control character and each byte
// that is no UTF-8 written as an escape ("\x0A", "\u202E"), so that it can neither forge a line nor
// speak to the terminal, and shows where the blanks are.
std::string shown_user_name(std::string_view name);

}  // namespace platform
