#pragma once
// The start routine of the program: the splash, the refusal of a second instance, the site profile
// from c.def, the login (a login token, or the login form), the main window, and the offer to start
// Datamine Studio. When it returns with no window open, the program ends.
#include <string>

// `login_token` is the token the program was started with (in the environment, else as the command
// line's one argument); empty, the user logs in through the login form.
void m_main_p074(const std::string& login_token);

inline constexpr const char* kAlreadyRunning =
    "OXV is already running, please switch to or end the running application";
// A login token that logs nobody in (unknown, already used, or expired): said before the program ends.
inline constexpr const char* kLoginTokenRefused =
    "The login token was not accepted: it is unknown, has already been used or has expired. Ask your "
    "administrator for a new token, or start Kovestra without one and log in with your name and password.";
inline constexpr const char* kStartDatamineQuestion =
    "DataMine is not running.  Would you like to start DataMine now?";
inline constexpr const char* kLoadingDatamine = "Loading DataMine, please be patient.";
inline constexpr const char* kDatamineExecutable =
    "C:\\Program Files\\Datamine\\Studio3\\Bin\\DatamineStudio.exe";
