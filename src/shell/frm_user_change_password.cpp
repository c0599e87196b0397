#include "shell/frm_user_change_password.h"

#include "platform/companions.h"
#include "platform/companions/password_rule.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/shared_state.h"
#include "shell/frm_main.h"
#include "shell/user_login.h"

namespace {
const bool registered = forms::register_form<frmUserChangePassword>();

void place_row(forms::Label& label, const char* caption, forms::TextBox& box, int top) {
  label.set_geometry({240, top + 60, 1935, 285});
  label.set_caption(caption);
  box.set_geometry({2295, top, 2535, 345});
  box.set_password_char('*');
}
}  // namespace

frmUserChangePassword::frmUserChangePassword() : Form(form_name) {
  set_caption("Change Password");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .start_up_position = forms::StartUpPosition::CenterScreen});
  move(0, 0, 5130, 2730);
  place_row(lblCurrentPassword, "Current Password:", txtCurrentPassword, 240);
  place_row(lblNewPassword, "New Password:", txtNewPassword, 720);
  place_row(lblConfirmNewPassword, "Confirm New Password:", txtConfirmNewPassword, 1200);
  btnOK.set_geometry({2295, 1860, 1215, 435});
  btnOK.set_caption("Ok");
  btnOK.set_default(true);
  forms::accepts(txtNewPassword,
                 forms::BoxRule::name(
                     platform::password_long_enough,
                     "a password of at least " + std::to_string(platform::kShortestPassword) + " characters"),
                 "New Password");
  forms::checks_boxes(btnOK, "Your password has not been changed.");
  btnCancel.set_geometry({3615, 1860, 1215, 435});
  btnCancel.set_caption("Cancel");
  btnCancel.set_cancel(true);

  btnOK.on(forms::Event::Click, [this] { btnOK_Click(); });
  btnCancel.on(forms::Event::Click, [this] { btnCancel_Click(); });
}

void frmUserChangePassword::btnOK_Click() {
  if (txtConfirmNewPassword.text() != txtNewPassword.text()) {
    dialogs::msg_box(kPasswordsDoNotMatch);
    txtCurrentPassword.set_text("");
    txtNewPassword.set_text("");
    txtConfirmNewPassword.set_text("");
    txtCurrentPassword.set_focus();
    return;
  }
  auto& host = platform::host_utility();
  const std::string database_path = host.Common_GetDatabasePath();
  const std::int32_t answer =
      platform::login_service().Login(g_user_name, host.Encode(txtCurrentPassword.text()), database_path);
  // Only the logged-in user's own password is accepted: the service must name this user.
  if (answer <= 0 || shell::narrow_user_id(answer) != g_user_id) {
    dialogs::msg_box(kCurrentPasswordNotValid);
    return;
  }
  const bool updated = platform::sql_executor().Execute(
      kPasswordUpdateStatement,
      {platform::Value(platform::stored_password(host.Encode(txtNewPassword.text()))),
       platform::Value(g_user_name)},
      host.Common_GetDatabasePath());
  dialogs::msg_box(updated ? kPasswordUpdated : kPasswordNotChanged);
  unload();
  forms::instance<frmMain>().show();
}

void frmUserChangePassword::btnCancel_Click() {
  unload();
}
