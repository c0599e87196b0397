#include "shared/output_name_box.h"

#include "platform/forms/asked_answer.h"

std::optional<std::string> ask_file_name(const dialogs::InputRequest& request, const OutputNaming& naming,
                                         const std::function<bool(const std::string& answer)>& may_write) {
  const forms::BoxRule rule = output_name_rule(naming);
  dialogs::InputRequest asked = request;
  for (;;) {
    auto answer = forms::ask(asked, rule);
    if (!answer || may_write(*answer)) return answer;
    asked.default_text = *answer;  // No: the name comes back to be changed
  }
}
