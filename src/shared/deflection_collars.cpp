#include "shared/deflection_collars.h"

#include <string>

#include "base/channels.h"
#include "base/drives.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

namespace {

constexpr int kAssayItems =
    13;  // BHID, BHORIG, DEFL, FROM, TO, REEF, CW, AU, CMGT, U3O8, UCMGT, REEFY, REEFX
constexpr int kCollarItems = 7;  // BHID, BHORIG, DEFL, XCOLLAR, YCOLLAR, ZCOLLAR, EOH

struct Borehole {
  std::string bhid, bhorig, defl;
};

struct AssayRow {
  Borehole hole;
  std::string reef;
};

AssayRow read_assay_row(int channel) {
  AssayRow row;
  for (int item = 0; item < kAssayItems; ++item) {
    std::string value = base::input_item(channel);
    if (item == 0) row.hole.bhid = value;
    if (item == 1) row.hole.bhorig = value;
    if (item == 2) row.hole.defl = value;
    if (item == 5) row.reef = value;
  }
  return row;
}

// Writes the borehole's line with the first collar row of its mother hole, if there is one. At least one
// collar row is read, so a col.csv without rows fails (input past end of file) instead of ending in
// "Complete" with an empty colout.csv.
void write_collar_line(Procedure& p, int out, const Borehole& hole) {
  const int collars = p.open_channel("col.csv", base::OpenMode::Input);
  base::line_input(collars);
  do {
    std::string items[kCollarItems];
    for (auto& item : items) item = base::input_item(collars);
    if (items[1] != hole.bhorig) continue;
    const auto coordinate = [&](int i) { return base::PrintItem(base::numeric_prefix(items[i])); };
    base::print(out, {hole.bhid,     base::join, ",", base::join, hole.bhorig,   base::join, ",", base::join,
                      hole.defl,     base::join, ",", base::join, coordinate(3), base::join, ",", base::join,
                      coordinate(4), base::join, ",", base::join, coordinate(5)});
    break;
  } while (!base::eof(collars));
  p.close_channel(collars);
}

}  // namespace

void m_get_def_col_p049() {
  run_procedure({238, " ", "m_get_def_col_p049.bas"}, [](Procedure& p) {
    // The collars are read from what this run wrote: a colout.csv without a line (no assayed hole has
    // its mother hole's collar) does not pass for a result, and the earlier one is kept.
    StepOutcome outcome("Deflection collars", "load the collar and assay files of the boreholes");
    if (!m_checkdatamine1()) return;
    // The package writes col.csv and ass.csv where the tool reads them and writes colout.csv.
    base::ch_dir(g_project_dir);
    auto& dm = p.create_datamine();
    // The listings of an earlier run are not read as this run's.
    remove_scratch_file("col.csv");
    remove_scratch_file("ass.csv");
    parse_needing(dm, "sortx  &IN=collar &OUT=collars *KEY1=BHID @BINS=5 @ORDER=1", {{"collar.dm"}});
    parse_needing(dm, "sortx  &IN=assay &OUT=assays *KEY1=BHID *KEY2=DEFL @BINS=5 @ORDER=1", {{"assay.dm"}});
    dm.ParseCommand(
        "output  &IN=collars *F1=BHID *F2=BHORIG *F3=DEFL *F4=XCOLLAR *F5=YCOLLAR *F6=ZCOLLAR *F7=EOH @CSV=1 "
        "@NODD=0 @ECHO=0 'col.csv' ''");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand(
        "output  &IN=assays *F1=BHID *F2=BHORIG *F3=DEFL *F4=FROM *F5=TO *F6=REEF *F7=CW *F8=AU *F9=CMGT "
        "*F10=U3O8 *F11=UCMGT *F12=REEFY *F13=REEFX @CSV=1 @NODD=0 @ECHO=0 'ass.csv'");
    m_SlowDown_f029(g_time_delay);

    outcome.replace({"colout.csv"});
    const int out = p.open_channel("colout.csv", base::OpenMode::Output);
    const int assays = p.open_channel("ass.csv", base::OpenMode::Input);
    base::line_input(assays);
    const AssayRow first = read_assay_row(assays);
    g_current_reef = first.reef;
    Borehole previous = first.hole;
    while (!base::eof(assays)) {
      const AssayRow row = read_assay_row(assays);
      if (row.hole.bhid != previous.bhid) write_collar_line(p, out, previous);
      previous = row.hole;
    }
    write_collar_line(p, out, previous);
    p.close_channel(assays);
    p.close_channel(out);
    p.release_datamine();
    outcome.tell("Complete", dialogs::vbInformation | dialogs::vbOKOnly | dialogs::vbSystemModal);
  });
}
