#include "platform/forms/asked_answer.h"

#include "base/text_rules.h"

namespace forms {

std::optional<std::string> ask(const dialogs::InputRequest& request, const BoxRule& rule) {
  std::string offered = request.default_text;
  while (true) {
    const auto answer = dialogs::input_box(request.prompt, request.title, offered);
    if (!answer) return std::nullopt;
    if (rule.holds(*answer)) return answer;
    dialogs::msg_box(refused_answer_message(request, rule, *answer), dialogs::vbExclamation);
    offered = *answer;
  }
}

std::string refused_answer_message(const dialogs::InputRequest& request, const BoxRule& rule,
                                   const std::string& answer) {
  const std::string refused = "\"" + answer + "\" is no answer to \"" + base::trim(request.prompt) + "\": ";
  if (const auto reason = rule.refusal(answer))
    return refused + *reason + ". It must be " + rule.wanted() + ". Type it again, or press Cancel.";
  return refused + "it must be " + rule.wanted() + ". Type it again, or press Cancel.";
}

const BoxRule& yes_no_rule() {
  static const BoxRule rule =
      BoxRule::name([](std::string_view t) { return t == "Y" || t == "N"; }, "Y or N");
  return rule;
}

const BoxRule& yes_no_any_case_rule() {
  static const BoxRule rule = BoxRule::name(
      [](std::string_view t) { return t == "Y" || t == "N" || t == "y" || t == "n"; }, "Y or N");
  return rule;
}

std::optional<bool> ask_yes_no(const dialogs::InputRequest& request, Letters letters) {
  const auto answer = ask(request, letters == Letters::AnyCase ? yes_no_any_case_rule() : yes_no_rule());
  if (!answer) return std::nullopt;
  return *answer == "Y" || *answer == "y";
}

}  // namespace forms
