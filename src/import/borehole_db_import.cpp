#include "import/borehole_db_import.h"

#include "base/channels.h"
#include "base/drives.h"
#include "platform/dialogs.h"
#include "shared/csv_fields.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

constexpr int kExportFields = 9;

constexpr const char* kWrongFieldCount =
    "Wrong number of fields for BHA.CSV. Should have the following fields: Borehole X Collar  Y Collar Z "
    "Collar "
    "From To Reef Type  AU  U";

constexpr const char* kLoadExport =
    "inpfil  &OUT=_bha @PRINT=0 '' 'BHID' 'A' '16' '' '' 'X' '' '' '' 'Y' '' '' '' 'Z' '' '' '' 'FROM' '' '' "
    "'' "
    "'TO' '' '' '' 'REEF' 'A' '8' '' '' 'AU' '' '' '' 'U' '' '' '' '!' 'Y' 'bha.csv'";

// The export's samples carry their hole's collar as X, Y and Z (nothing desurveys them): a bha.dm the
// project already holds, desurveyed by the borehole import, is not replaced without the person's word.
constexpr const char* kReplaceBha =
    "The project already holds bha.dm. Replace it with the samples of bha.csv? They are not desurveyed: "
    "every sample takes its hole's collar X, Y and Z.";

// The same, told with the end of a first import, where no question said it.
constexpr const char* kAtTheCollars =
    "The samples of bha.csv are not desurveyed: every sample takes its hole's collar X, Y and Z.";

constexpr const char* kAddLength = "extra  &IN=_bha &OUT=bha @ECHO=0 'LENGTH=TO-FROM' '' 'GO'";

// The general grade-control window's "Boreholes Create BHA" calls it by name.
const bool registered =
    (shell::register_step_routine("m_import_strativo_bh_p023", m_import_strativo_bh_p023), true);
}  // namespace

void m_import_strativo_bh_p023() {
  run_procedure({269, "", "m_import_strativo_bh_p023.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    p.set_context("Datamine connection error");
    dm.ParseCommand("unload-all-data");
    base::ch_dir(g_project_dir);

    const int channel = p.open_channel("bha.csv", base::OpenMode::Input);
    const std::string header = base::line_input(channel);
    if (m_GetNumCsvFields_f027(header) != kExportFields) {
      dialogs::msg_box(kWrongFieldCount, dialogs::vbCritical);
      p.close_channel(channel);
      p.release_datamine();
      return;
    }
    p.close_channel(channel);
    base::ch_dir(g_project_dir);
    const bool replacing = base::file_exists("bha.dm");
    if (replacing && !dialogs::may_replace(kReplaceBha, dialogs::vbYesNo | dialogs::vbQuestion)) {
      p.release_datamine();
      return;
    }

    dm.ParseCommand("unload-all-data");
    dm.ParseCommand(kLoadExport);
    dm.ParseCommand("unload-all-data");
    dm.ParseCommand(kAddLength);

    dialogs::msg_box(
        replacing ? std::string("BHA.dm Created") : std::string("BHA.dm Created\r\n") + kAtTheCollars,
        dialogs::vbOKOnly | dialogs::vbInformation);
    p.release_datamine();
  });
}
