#pragma once
// The user manager: adds, removes and lists the users of the users database, sets a password and
// issues a login token (the program takes it from the environment variable OXV_LOGIN_TOKEN; it logs in
// once, and a new password revokes it). A password is never an argument: it is asked for (without
// echo on a terminal) or read from standard input, or generated and shown once. A password has at
// least 8 characters.
//
//   oxv-usermgr [--db PATH] list
//   oxv-usermgr [--db PATH] add NAME [--generate-password]
//   oxv-usermgr [--db PATH] remove NAME
//   oxv-usermgr [--db PATH] passwd NAME
//   oxv-usermgr [--db PATH] token NAME [--hours N]
//   oxv-usermgr [--db PATH] errors [COUNT]
//   oxv-usermgr ENCODED_NAME DATABASE_PATH      (as the workbench's File menu starts it)
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace usermgr {

// Answers a password for a prompt, or nothing when there is none to read.
using PasswordSource = std::function<std::optional<std::string>(std::string_view prompt)>;

// Runs one command line (without the program name); answers the exit status: 0 done, 1 failed, 2 misused.
int run(const std::vector<std::string>& args, const PasswordSource& password, std::ostream& out,
        std::ostream& err);

}  // namespace usermgr
