/*
 * Puts each dialog call into a request and passes it to the one installed backend, whose answer
 * goes back to the caller unchanged. The state is process-wide and sits in function-local statics:
 * the backend, the innermost box keeper, the count of notice holders and the default title.
 * Keepers and holders act by scope, from constructor to destructor, and are consulted before the
 * backend, so what they hold back needs none. With no backend, a dialog that needs an answer
 * throws, while a notice goes to standard error.
 */
#include "platform/dialogs.h"

#include <iostream>
#include <stdexcept>
#include <utility>

namespace dialogs {

namespace {

Backend*& current() {
  static Backend* b = nullptr;
  return b;
}

Backend& require(std::string_view what) {
  if (!current()) throw std::logic_error("no dialog backend is installed to show: " + std::string(what));
  return *current();
}

InformingBoxesKept*& innermost_keeper() {
  static InformingBoxesKept* keeper = nullptr;
  return keeper;
}

// A count rather than a flag, so that the end of an inner holder does not release the notices an
// outer one still holds.
int& notices_held() {
  static int held = 0;
  return held;
}

// Looks at the icon bits alone: style 20 (vbYesNo + vbCritical) counts, 68 (vbYesNo +
// vbInformation) does not.
bool tells_of_a_stop(const Message& message) {
  return message.icon() == vbCritical || message.icon() == vbExclamation;
}

std::string& title_storage() {
  static std::string title = "Kovestra";
  return title;
}

}  // namespace

std::string_view answer_name(int answer) {
  switch (answer) {
    case vbOK:
      return "OK";
    case vbCancel:
      return "Cancel";
    case vbAbort:
      return "Abort";
    case vbRetry:
      return "Retry";
    case vbIgnore:
      return "Ignore";
    case vbYes:
      return "Yes";
    case vbNo:
      return "No";
    default:
      return "?";
  }
}

// Expects the bare button set, as Message::buttons() gives it; a whole style such as 36 matches no
// case and yields false.
bool answer_offered(int buttons, int answer) {
  switch (buttons) {
    case vbOKOnly:
      return answer == vbOK;
    case vbOKCancel:
      return answer == vbOK || answer == vbCancel;
    case vbAbortRetryIgnore:
      return answer == vbAbort || answer == vbRetry || answer == vbIgnore;
    case vbYesNoCancel:
      return answer == vbYes || answer == vbNo || answer == vbCancel;
    case vbYesNo:
      return answer == vbYes || answer == vbNo;
    case vbRetryCancel:
      return answer == vbRetry || answer == vbCancel;
    default:
      return false;
  }
}

int msg_box(std::string_view text, int style, std::string_view title) {
  const Message message{std::string(text), style, std::string(title)};
  // Only the buttons decide, so an OK-only box with a warning icon is kept too, and withdraws no
  // notices.
  if (InformingBoxesKept* keeper = innermost_keeper(); keeper && message.buttons() == vbOKOnly) {
    keeper->keep(message.text);
    return vbOK;
  }
  Backend& b = require(text);
  if (tells_of_a_stop(message)) b.withdraw_notices();
  return b.message(message);
}

bool may_replace(std::string_view question, int style, std::string_view title) {
  // Both default-button bits are cleared first, since 512 | 256 would name neither button: 548
  // (vbYesNo + vbQuestion + vbDefaultButton3) becomes 292. Any answer but Yes counts as a refusal.
  return msg_box(question, (style & ~(vbDefaultButton2 | vbDefaultButton3)) | vbDefaultButton2, title) ==
         vbYes;
}

std::optional<std::string> input_box(std::string_view prompt, std::string_view title,
                                     std::string_view default_text) {
  return require(prompt).input(
      InputRequest{std::string(prompt), std::string(title), std::string(default_text)});
}

std::optional<std::string> open_file(const OpenFileRequest& request) {
  return require("open-file dialog \"" + request.title + "\"").open_file(request);
}

std::optional<std::string> pick_folder(const FolderRequest& request) {
  return require("folder picker \"" + request.title + "\"").pick_folder(request);
}

// Keepers form a stack linked through outer_, so they must end in the reverse order of their
// making.
InformingBoxesKept::InformingBoxesKept() : outer_(innermost_keeper()) {
  innermost_keeper() = this;
}
InformingBoxesKept::~InformingBoxesKept() {
  innermost_keeper() = outer_;
}

std::vector<std::string> InformingBoxesKept::take() {
  return std::exchange(kept_, {});
}

NoticesToldByCaller::NoticesToldByCaller() {
  ++notices_held();
}
NoticesToldByCaller::~NoticesToldByCaller() {
  --notices_held();
}

void notice(std::string_view title, std::string_view text) {
  // Held notices are dropped, not queued for later.
  if (notices_held() > 0) return;
  if (Backend* b = current()) {
    b->notice(Notice{std::string(title), std::string(text)});
    return;
  }
  std::cerr << (title.empty() ? application_title() : std::string(title)) << ": " << text << '\n';
}

const std::string& application_title() {
  return title_storage();
}
void set_application_title(std::string title) {
  title_storage() = std::move(title);
}

// The pointer is not owned: the backend must outlive its use here or be replaced first.
void set_backend(Backend* backend) {
  current() = backend;
}
Backend* backend() {
  return current();
}

}  // namespace dialogs
