#include "shared/counting.h"

#include <string>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/growable_list.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

// The text the counted values are written to, and the command that writes one key field there.
const std::string kCountOutput = "_TMP.TXT";
std::string output_key(const std::string& key) {
  return "output  &IN=_tmp *F1=" + key + " @CSV=1 @NODD=1 @ECHO=0 '" + kCountOutput + "'";
}

// Makes the project directory current and removes the count output an earlier call left there.
void remove_stale_count_output() {
  base::ch_dir(g_project_dir);
  remove_scratch_file("_tmp.txt");
}

// Reads a text file line by line on a channel the procedure holds (0: a free one), handing each line
// and its number (from 1) to `each`; answers the number of lines.
template <class Each>
std::int32_t read_lines(Procedure& procedure, const std::string& file, Each&& each, int channel = 0) {
  channel = procedure.open_channel(file, base::OpenMode::Input, channel);
  std::int32_t lines = 0;
  while (!base::eof(channel)) {
    ++lines;
    each(lines, base::line_input(channel));
  }
  procedure.close_channel(channel);
  return lines;
}

std::int32_t count_lines(Procedure& procedure, const std::string& file, int channel = 0) {
  return read_lines(
      procedure, file, [](std::int32_t, const std::string&) {}, channel);
}

}  // namespace

std::int16_t m_get_NumOfDomains_f017(const std::string& reef, std::vector<std::string>& domains) {
  return run_procedure(
      {283, "", "m_get_NumOfDomains_f017.bas"},
      [&](Procedure& p) -> std::int16_t {
        if (!m_checkdatamine1()) return 0;
        auto& dm = p.create_datamine();
        const std::string file = domain_count_file(reef);
        remove_stale_count_output();
        base::ch_dir(g_project_dir);
        dm.ParseCommand("del  &IN=_tmp");
        p.set_context("Error in getting the number of domains for reef " + reef +
                      ". Check domain perimeters");
        switch (g_domain_type) {
          case 1:
            dm.ParseCommand("count  &IN=" + file + " &OUT=_tmp *KEY1=DOM {DOM<99}");
            dm.ParseCommand(output_key("DOM"));
            break;
          case 2:
            dm.ParseCommand("copy  &IN=" + file + " &OUT=_tmp_tr {COLOUR<30}");
            dm.ParseCommand("copy  &IN=" + reef + "dom_pt &OUT=_tmp_pt ");
            dm.ParseCommand("count  &IN=_tmp_tr &OUT=_tmp *KEY1=COLOUR");
            dm.ParseCommand(output_key("COLOUR"));
            break;
          case 3:
            dm.ParseCommand("sortx  &IN=" + file + " &OUT=_tmp1 *KEY1=COLOUR @BINS=5 @ORDER=1");
            dm.ParseCommand("count  &IN=_TMP1 &OUT=_tmp *KEY1=COLOUR {COLOUR<30}");
            dm.ParseCommand(output_key("COLOUR"));
            break;
        }
        m_SlowDown_f029(g_time_delay);
        base::ch_dir(g_project_dir);
        const std::int32_t count = read_lines(p, kCountOutput, [&](std::int32_t n, const std::string& line) {
          store_at(domains, static_cast<std::size_t>(n), line);
        });
        domains.resize(static_cast<std::size_t>(count) + 1);
        p.release_datamine();
        return base::to_int16(count);
      },
      std::int16_t{0});
}

std::string domain_count_file(const std::string& reef) {
  if (g_domain_type == 2) return reef + "dom_tr";
  if (g_domain_type == 1 && g_rotated == kTrue) return "rt_" + reef + "dom_per";
  return reef + "dom_per";
}

std::string dip_domain_file(const std::string& reef) {
  return (g_domain_type == 1 && g_rotated == kTrue ? "rt_" : "") + reef + "dipdom_per";
}

std::int16_t m_Get_NumDipDomains_f015(const std::string& reef, std::vector<std::int16_t>& dip_domains) {
  return run_procedure(
      {281, "", "m_Get_NumDipDomains_f015.bas"},
      [&](Procedure& p) -> std::int16_t {
        if (!m_checkdatamine1()) return 0;
        auto& dm = p.create_datamine();
        dm.ParseCommand("del  &IN=_tmp");
        remove_stale_count_output();
        p.set_context("Error in getting the number of dip domains for reef " + reef +
                      ". Check dip domain perimeters");
        dm.ParseCommand("count  &IN=" + reef + "dipdom_per &OUT=_tmp *KEY1=COLOUR");
        dm.ParseCommand(output_key("COLOUR"));
        m_SlowDown_f029(g_time_delay);
        const int channel = p.open_channel(kCountOutput, base::OpenMode::Input);
        std::int16_t count = 0;
        while (!base::eof(channel)) {
          const std::int16_t value = base::to_int16(base::input_number(channel));
          count = base::to_int16(count + 1);
          store_at(dip_domains, static_cast<std::size_t>(count), value);
        }
        dip_domains.resize(static_cast<std::size_t>(count) + 1);
        p.close_channel(channel);
        p.release_datamine();
        return count;
      },
      std::int16_t{0});
}

std::int16_t m_get_NumOfSoftDomains_f021(const std::string& reef) {
  return run_procedure(
      {284, " ", "m_get_NumOfSoftDomains_f021.bas"},
      [&](Procedure& p) -> std::int16_t {
        if (!m_checkdatamine1()) return 0;
        auto& dm = p.create_datamine();
        remove_stale_count_output();
        dm.ParseCommand("del  &IN=_tmp");
        dm.ParseCommand("clear-design-window");
        m_SlowDown_f029(g_time_delay);
        switch (g_domain_type) {
          case 1:
            dm.ParseCommand("count  &IN=" + reef + "dom_per &OUT=_tmp *KEY1=DOM {DOM>100}");
            dm.ParseCommand(output_key("DOM"));
            break;
          case 2:
            dm.ParseCommand("count  &IN=" + reef + "dom_tr &OUT=_tmp *KEY1=WFVALUE {WFVALUE>100}");
            dm.ParseCommand(output_key("WFVALUE"));
            break;
          case 3:
            dm.ParseCommand("count  &IN=" + reef + "dom_per &OUT=_tmp *KEY1=COLOUR {COLOUR>30}");
            dm.ParseCommand(output_key("COLOUR"));
            break;
        }
        m_SlowDown_f029(g_time_delay);
        m_SlowDown_f029(g_time_delay);
        const std::int32_t count = count_lines(p, kCountOutput);
        p.release_datamine();
        return base::to_int16(count);
      },
      std::int16_t{0});
}

std::int32_t m_Get_NumOfsamp_f019(const std::string& file) {
  return run_procedure(
      {204, " ", "m_Get_NumOfsamp_f019.bas"},
      [&](Procedure& p) -> std::int32_t {
        if (!m_checkdatamine1()) return 0;
        auto& dm = p.create_datamine();
        remove_stale_count_output();
        dm.ParseCommand("output  &IN=" + file + " @CSV=1 @NODD=1 @ECHO=0 '" + kCountOutput + "'");
        m_SlowDown_f029(base::to_int32(g_time_delay / 10.0));
        dm.ParseCommand("copy  &IN=" + file + " &OUT=_tmpo");
        m_SlowDown_f029(g_time_delay);
        base::ch_dir(g_project_dir);
        const std::int32_t count = count_lines(p, kCountOutput, 8);
        p.release_datamine();
        return count;
      },
      std::int32_t{0});
}

std::int32_t m_Get_NumOfsamp_ascii_f020(const std::string& file) {
  return run_procedure(
      {203, " ", "m_Get_NumOfsamp_accii_f020.bas"},
      [&](Procedure& p) {
        base::ch_dir(g_project_dir);
        return count_lines(p, file, 8);
      },
      std::int32_t{0});
}

std::int32_t m_get_num_bhid_f012(const std::string& file) {
  return run_procedure(
      {218, " ", "m_get_num_bhid_f012.bas"},
      [&](Procedure& p) -> std::int32_t {
        if (!m_checkdatamine1()) return 0;
        auto& dm = p.create_datamine();
        remove_scratch_file("numbhid.csv");
        dm.ParseCommand("count  &IN=" + file + " &OUT=_tmp *KEY1=BHID");
        dm.ParseCommand("output  &IN=_tmp *F1=BHID *F2=COUNT @CSV=1 @NODD=0 @ECHO=0 'numbhid.csv'");
        dm.ParseCommand("copy  &IN=_tmp &OUT=_tmpo");
        // One row of two items (the borehole and its record count) per borehole, after the header row.
        const int channel = p.open_channel("numbhid.csv", base::OpenMode::Input);
        std::int32_t rows = 0;
        while (!base::eof(channel)) {
          base::input_item(channel);
          base::input_item(channel);
          ++rows;
        }
        p.close_channel(channel);
        remove_scratch_file("_tmpo.dm");
        p.release_datamine();
        return rows - 1;
      },
      std::int32_t{0});
}

std::int16_t m_get_num_perimeters_f013() {
  std::vector<std::string> values;
  return m_get_num_perimeters_f013(values);
}

std::int16_t m_get_num_perimeters_f013(std::vector<std::string>& values) {
  return run_procedure(
      {219, " ", "m_get_num_perimeters_f013.bas"},
      [&](Procedure& p) -> std::int16_t {
        if (!m_checkdatamine1()) return 0;
        auto& dm = p.create_datamine();
        remove_scratch_file("_tmp.txt");
        dm.ParseCommand("del  &IN=_tmp");
        dm.ParseCommand("count  &IN=" + g_current_file + " &OUT=_tmp *KEY1=PVALUE");
        dm.ParseCommand(output_key("PVALUE"));
        m_SlowDown_f029(g_time_delay);
        const std::int32_t count = read_lines(p, kCountOutput, [&](std::int32_t n, const std::string& line) {
          store_at(values, static_cast<std::size_t>(n), base::trim(line));
        });
        p.release_datamine();
        return base::to_int16(count);
      },
      std::int16_t{0});
}

std::int16_t m_get_number_of_id_f014(const std::string& field) {
  return run_procedure(
      {280, " ", "m_get_number_of_id_f014.bas"},
      [&](Procedure& p) -> std::int16_t {
        if (!m_checkdatamine1()) return 0;
        auto& dm = p.create_datamine();
        remove_stale_count_output();
        dm.ParseCommand("del  &IN=_tnid");
        dm.ParseCommand("count  &IN=_tmp &OUT=_tnid *KEY1=" + field);
        dm.ParseCommand("output  &IN=_tnid *F1=" + field + " @CSV=1 @NODD=1 @ECHO=0 '" + kCountOutput + "'");
        m_SlowDown_f029(g_time_delay);
        base::ch_dir(g_project_dir);
        const std::int32_t count = count_lines(p, kCountOutput);
        p.release_datamine();
        return base::to_int16(count);
      },
      std::int16_t{0});
}

std::int16_t m_get_num_cutoff_f018() {
  return run_procedure(
      {220, " ", "m_get_num_cutoff_f018.bas"},
      [&](Procedure&) {
        base::ch_dir(g_project_dir);
        if (!base::file_exists(kCutoffFile))
          base::raise_error(base::err::kFileNotFound, std::string(kCutoffFile) + " does not exist");
        CutoffList list;
        try {
          list = read_cutoff_grades(kMostCutoffGrades);
        } catch (const base::RuntimeError& e) {
          // A count that is no count is told in the reading's words, never read as 0.
          dialogs::msg_box(e.description() + ". " + settings_set_by(kCutoffSettings), dialogs::vbExclamation);
          return std::int16_t{0};
        }
        if (list.count() < 1) dialogs::msg_box(kNoCutoffGrades, dialogs::vbCritical | dialogs::vbOKOnly);
        return static_cast<std::int16_t>(list.count());
      },
      std::int16_t{0});
}
