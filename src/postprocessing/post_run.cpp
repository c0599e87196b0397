#include "postprocessing/post_run.h"

#include "base/drives.h"
#include "platform/dialogs.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

std::vector<std::string> ticked_reefs() {
  std::vector<std::string> reefs;
  auto& form = forms::instance<frm_reefs>();
  for (std::int16_t i = 1; i <= kReefCount; ++i)
    if (form.rcb[i].value() == forms::vbChecked) reefs.push_back(m_get_reef_f024(i));
  return reefs;
}

std::vector<std::string> reef_domain_codes(const std::string& reef) {
  std::vector<std::string> listed;
  const std::int16_t count = m_get_NumOfDomains_f017(reef, listed);
  base::ch_dir(g_project_dir);
  std::vector<std::string> codes;
  for (std::int16_t j = 1; j <= count; ++j) codes.push_back(base::trim(listed[static_cast<std::size_t>(j)]));
  return codes;
}

std::string domain_file_number(const std::string& code) {
  return std::to_string(base::to_int32(base::numeric_prefix(code)));
}

void tell_reef_skipped(const std::string& reef) {
  dialogs::msg_box("No domains were found for reef " + reef + ": it is skipped.", dialogs::vbExclamation);
}

void hide_panel_for_run(Procedure& p, const std::string& step) {
  hide_background_window();
  p.on_failure([&p, step] {
    show_background_window();
    dialogs::msg_box("The " + step + " stopped at " + p.id().context + ".", dialogs::vbExclamation);
  });
}

std::vector<std::vector<std::string>> read_extract(Procedure& p, const std::string& file, std::size_t lines,
                                                   std::size_t items, const std::string& where) {
  if (!m_check_if_file_exist_f003(file)) base::raise_error(53, file + " was not written" + where);
  std::vector<std::vector<std::string>> rows;
  const int channel = p.open_channel(file, base::OpenMode::Input);
  while (!base::eof(channel) && (lines == 0 || rows.size() < lines)) {
    const std::string line = base::line_input(channel);
    if (lines == 0 && base::trim(line).empty()) continue;
    rows.push_back(base::read_items(line));
  }
  p.close_channel(channel);
  bool short_file = rows.size() < lines;
  for (const auto& row : rows) short_file = short_file || row.size() < items;
  if (short_file) base::raise_error(62, file + " holds too few values" + where);
  return rows;
}

void ItemRow::next() {
  if (!first_) row_ += ',';
  first_ = false;
}

ItemRow& ItemRow::number(double value, base::Precision precision) {
  next();
  base::append_label_text(row_, value, precision);
  row_ += ' ';
  return *this;
}

ItemRow& ItemRow::text(const std::string& value) {
  next();
  row_ += value;
  return *this;
}
