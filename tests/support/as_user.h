#pragma once
// Another user of the machine played by a child process that takes their user and group ids (the tests
// run as the superuser): what a piece of code answers, or the error it raised, run as that user.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"

namespace testing_support {

struct TestUser {
  uid_t uid;
  gid_t group;                // their own
  std::vector<gid_t> listed;  // the groups that list them
};

// What `act` answers, run as `user` in a process of its own: its text, or the description of the error
// it raised. Nothing when this process cannot act as another user (it does not run as the superuser).
inline std::optional<std::string> answer_as(const TestUser& user, const std::function<std::string()>& act) {
  if (::geteuid() != 0) return std::nullopt;
  int answer[2];
  if (::pipe(answer) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(answer[0]);
    if (::setgroups(user.listed.size(), user.listed.data()) != 0 || ::setgid(user.group) != 0 ||
        ::setuid(user.uid) != 0)
      ::_exit(3);
    std::string text;
    try {
      text = act();
    } catch (const base::RuntimeError& e) {
      text = e.description();
    } catch (const std::exception& e) {
      text = e.what();
    }
    const bool whole = ::write(answer[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(whole ? 0 : 2);
  }
  ::close(answer[1]);
  std::string text;
  char piece[256];
  for (ssize_t n; (n = ::read(answer[0], piece, sizeof piece)) > 0;)
    text.append(piece, static_cast<std::size_t>(n));
  ::close(answer[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

}  // namespace testing_support
