#include "shared/project_files.h"

#include "base/project_lock.h"
#include "base/text_rules.h"
#include "platform/datamine/journal.h"

namespace {

struct ProjectFile {
  std::string_view name;
  const char* role;
};

// Those the project directory holds under fixed names; the steps' logs are the steps' own (their
// output names refuse them one by one).
constexpr ProjectFile kProjectFiles[] = {
    {"OXV.mdb", "the project's database"},
    {base::kProjectLockFileName, "the project's lock, which tells another workbench who holds the project"},
    {platform::dm::kJournalFileName, "the journal of the commands sent to Datamine"},
    {"dminteractive.txt", "the answers the Datamine stand-in gives its interactive commands"},
    {"reef_4.txt", "the project's list of reef codes"},
    {"domtype.txt", "the project's list of domain types"},
    {"geomodels.txt", "the settings of Geological Block Models"},
    {"cur_cutoff.txt", "the project's cut-off grades"},
    {"default_sg.txt", "the default density of Resource Options"},
    {"def_post.txt", "the settings of Post Processing"},
    {"level.txt", "the level band of the grade-control options"},
    {"set_rotate.txt", "the settings of Rotate Data"},
    {"prop_orig_defaults.txt", "the settings of the proportional models' origin"},
    {"gc_qy_settings.txt", "the settings of the grade-control models"},
    {"qy_default.txt", "the site's default settings"},
    {"recon_def.txt", "the settings of Reconciliation"},
    {"recon_tailings_def.txt", "the settings of the tailings reconciliation"},
    {"nsr_fin.txt", "the price factors of the NSR calculation"},
    {"gcs_database.mdb", "the grade-control database"},
    {"bh_database.mdb", "the borehole database"},
    {"zbloxv.mdb", "the borehole database"},
};

}  // namespace

std::optional<std::string> project_file_role(std::string_view file) {
  for (const ProjectFile& project_file : kProjectFiles)
    if (base::iequals(project_file.name, file)) return project_file.role;
  return std::nullopt;
}
