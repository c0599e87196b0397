#include "shell/yes_no_cancel.h"

#include "shared/file_test.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<yes_no_cancel>();
}

yes_no_cancel::yes_no_cancel() : Form(form_name) {
  set_caption("Yes No");
  move(10695, 4890, 3600, 1275);

  Label1.set_geometry({240, 60, 3015, 615});
  Label1.set_word_wrap(true);
  Command1.set_caption("Yes");
  Command1.set_geometry({120, 720, 1035, 375});
  Command2.set_caption("No");
  Command2.set_geometry({1260, 720, 1035, 375});
  Command3.set_caption("Cancel");
  Command3.set_geometry({2400, 720, 1035, 375});

  Command1.on(forms::Event::Click, [this] { answer(kTrue); });
  Command2.on(forms::Event::Click, [this] { answer(kFalse); });
  Command3.on(forms::Event::Click, [this] { answer(shell::kAnswerCancelled); });
}

void yes_no_cancel::Form_Load() {
  m_swot_f030("Yes No");
}

void yes_no_cancel::answer(std::int16_t value) {
  g_yes_no_answer = value;
  unload();
}

// Closing the window without a button is no answer either: the caller must not go on with an
// answer left over from an earlier question.
void yes_no_cancel::Form_QueryUnload(std::int16_t&, std::int16_t unload_mode) {
  if (unload_mode == forms::vbFormControlMenu) g_yes_no_answer = shell::kAnswerCancelled;
}

namespace shell {

std::int16_t ask_yes_no_cancel(const std::string& question) {
  auto& dialog = forms::instance<yes_no_cancel>();
  dialog.Label1.set_caption(question);
  dialog.show(forms::Modality::Modal);
  return g_yes_no_answer;
}

}  // namespace shell
