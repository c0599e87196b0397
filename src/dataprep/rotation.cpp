#include "dataprep/rotation.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/file_times.h"
#include "base/text_rules.h"
#include "dataprep/Frm_rotate.h"
#include "dataprep/step_log.h"
#include "platform/datamine/table_file.h"
#include "platform/dialogs.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/frm_reefs.h"
#include "shared/frm_zbl_data.h"
#include "shared/missing_input.h"
#include "shared/plain_name.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_outputs.h"
#include "shared/step_refusal.h"
#include "shared/step_windows.h"

namespace {

constexpr const char* kLogFile = "log_rotate.txt";
constexpr CoordinateFields kPerimeterFields{"XP", "YP", "ZP"};
constexpr CoordinateFields kSampleFields{"X", "Y", "Z"};

// The order the settings take in the command: the angles, the axes, then the two origins.
constexpr std::size_t kCommandOrder[] = {6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5};

// A block model to bring back: its Datamine name in the project directory and its reef.
struct PickedModel {
  std::string name;
  std::string reef;
};

std::string directory_of(const std::string& path) {
  const auto slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string without_trailing_backslash(std::string path) {
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

// The entry's file name less its ".dm".
std::string model_name(const std::string& path) {
  std::string name = path.substr(path.find_last_of('\\') + 1);
  if (name.size() >= 3 && base::iequals(name.substr(name.size() - 3), ".dm")) name.resize(name.size() - 3);
  return name;
}

void refuse(const std::string& message) {
  dialogs::msg_box(message + " Nothing was rotated.", dialogs::vbCritical);
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The models picked on the file picker paired with their reefs, or nothing after telling the user
// what cannot be brought back. The commands name a model by its file name alone, so the file must be
// the project's: a model of another directory would be mistaken for the project's file of that name.
// Every model needs its reef, whose geological model it is transferred onto.
std::optional<std::vector<PickedModel>> picked_models() {
  forms::Form* picker = forms::find_form(frm_zbl_data::form_name);
  if (!picker || !picker->loaded()) return std::vector<PickedModel>{};
  auto& lists = forms::instance<frm_zbl_data>();
  const std::string project = without_trailing_backslash(g_project_dir);
  std::vector<PickedModel> models;
  std::vector<std::string> elsewhere, unnamed, without_reef;
  for (int i = 0; i < lists.List1.list_count(); ++i) {
    const std::string path = lists.List1.list(i);
    const std::string directory = directory_of(path);
    const std::string reef = i < lists.List2.list_count() ? base::trim(lists.List2.list(i)) : "";
    if (!directory.empty() && !base::iequals(without_trailing_backslash(directory), project))
      elsewhere.push_back(path);
    else if (!plain_name(model_name(path)))
      unnamed.push_back(path);
    if (reef.empty()) without_reef.push_back(path);
    models.push_back({model_name(path), reef});
  }
  if (!elsewhere.empty()) {
    refuse("Block models can only be brought back from the project directory " + g_project_dir +
           ". Copy these there and pick them again: " + joined(elsewhere) + ".");
    return std::nullopt;
  }
  if (!unnamed.empty()) {
    refuse("A block model's name may hold only letters, digits and underscores: " + joined(unnamed) + ".");
    return std::nullopt;
  }
  if (!without_reef.empty()) {
    refuse("Pick a reef for every block model in the reef list. No reef was picked for: " +
           joined(without_reef) + ".");
    return std::nullopt;
  }
  return models;
}

// Who makes what a back-transfer reads, as the person who started it knows the steps.
struct TransferMakers {
  std::string model;                                         // the picked model
  std::string (*geological_model)(const std::string& reef);  // the reef's unrotated geological model
};

std::string geological_model_by_form(const std::string& reef) {
  return "Geological Block Models makes it with \"Unrotated\" chosen on the origins form, from the "
         "unrotated start model " +
         reef + "stm.";
}

const TransferMakers kPickedOnTheForm{"Pick a block model of the project directory.",
                                      geological_model_by_form};

// What the back-transfer of the picked models reads besides them: the search and estimation parameters
// sparn and eparn, and each reef's geological model, whose cells take the values.
bool transfer_inputs_present(const std::vector<PickedModel>& models, const TransferMakers& makers) {
  if (models.empty()) return true;
  std::vector<NeededFile> needed{
      {"sparn.dm", "The project supplies the search parameters of the back-transfer (the nearest point)."},
      {"eparn.dm",
       "The project supplies the estimation parameters of the back-transfer (the point's values)."}};
  for (const PickedModel& model : models) {
    needed.push_back({model.name + ".dm", makers.model});
    // The cells the values land on are the unrotated frame's, whichever frame the run works in.
    needed.push_back({model.reef + "_pgeom.dm", makers.geological_model(model.reef)});
  }
  return needed_files_present("Rotate Data", needed);
}

// The tonnage proportions of the grade classes of the cut-off list (N cut-offs, N + 1 classes).
std::vector<std::string> tonnage_proportions(int classes) {
  std::vector<std::string> fields;
  for (int k = 1; k <= classes; ++k) fields.push_back("TP" + std::to_string(k));
  return fields;
}

// Why the Datamine file `file` of the project directory cannot give `fields`: "has no field TP1", or
// that it cannot be read; empty when it carries them all.
std::string lacking(const std::string& file, const std::vector<std::string>& fields) {
  try {
    const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + file + ".dm"));
    for (const std::string& field : fields)
      if (in.find(field) < 0) return "has no field " + field;
    return {};
  } catch (const std::exception& e) {
    return std::string("cannot be read: ") + e.what();
  }
}

// The number of grade classes of the cut-off list that the back-transfer rescales (0 without models),
// or nothing after telling the person what is wrong. The back-transfer shares each model cell's tonnage
// proportions out over the geological proportion of the cells it lands on: a picked model must carry
// those of every grade class. A kriged model holds grades only; the model to pick is the reef's final
// model, which carries them.
std::optional<int> transfer_classes(const std::vector<PickedModel>& models, bool rotate) {
  if (models.empty()) return 0;
  CutoffList cutoffs;
  try {
    cutoffs = read_cutoff_list();
  } catch (const base::RuntimeError& error) {
    refuse("The back-transfer needs the grade classes of the cut-off list: " + error.description());
    return std::nullopt;
  }
  const std::vector<std::string> fields = tonnage_proportions(cutoffs.class_count());
  for (const PickedModel& model : models) {
    const std::string why = lacking(model.name, fields);
    if (why.empty()) continue;
    const std::string final_model = std::string(rotate ? "" : "rt_") + model.reef + "_finmod_p";
    refuse(model.name + " " + why + ": the back-transfer shares out the tonnage proportions " +
           fields.front() + " to " + fields.back() +
           " of each of its cells over the geological proportion of the cells they land "
           "on. Pick the reef's final model " +
           final_model + ": " + made_by_sentence(final_model + ".dm", final_model));
    return std::nullopt;
  }
  return cutoffs.class_count();
}

// One group's files as the run brings them across: the points transformed, and a wireframe's
// triangles copied with them (empty for a group without triangles). A group goes across whole or not
// at all: a wireframe's triangles belong to its points.
struct GroupFiles {
  std::string transformed;
  CoordinateFields fields;
  std::string copied;
};

// Every reef box is visited, so that no ticked reef is passed over.
std::vector<std::string> ticked_reefs() {
  auto& reefs = forms::instance<frm_reefs>();
  std::vector<std::string> codes;
  for (int i = 1; i <= kReefCount; ++i) {
    if (!ticked(reefs.rcb[i])) continue;
    g_current_reef = m_get_reef_f024(static_cast<std::int16_t>(i));
    codes.push_back(g_current_reef);
  }
  return codes;
}

// The files of the ticked groups, in the order the run takes them, named without prefix.
std::vector<GroupFiles> ticked_groups(Frm_rotate& form) {
  std::vector<GroupFiles> groups;
  if (ticked(form.Check3)) groups.push_back({"project_per", kPerimeterFields, ""});
  if (ticked(form.Check1)) groups.push_back({"reef_pt", kPerimeterFields, "reef_tr"});
  if (ticked(form.Check2))
    groups.push_back(
        {"comp" + m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index()), kSampleFields, ""});
  const std::pair<forms::CheckBox*, const char*> per_reef[] = {
      {&form.Check4, "dom_per"}, {&form.Check8, "dipdom_per"}, {&form.Check6, "_gcpg_per"}};
  for (auto [box, suffix] : per_reef)
    if (ticked(*box))
      for (const std::string& reef : ticked_reefs()) groups.push_back({reef + suffix, kPerimeterFields, ""});
  if (ticked(form.Check5)) groups.push_back({"dtopo_pt", kPerimeterFields, "dtopo_tr"});
  return groups;
}

std::optional<std::filesystem::file_time_type> written_at(const std::string& file) {
  return base::written_time_at(base::resolve(g_project_dir + "\\" + file + ".dm"));
}

// True when the unrotated file is there and was written after its rotated copy: the person changed
// it after the rotation, and rotating back would put the older rotated state in its place.
bool changed_after_rotated_copy(const std::string& file) {
  const auto unrotated = written_at(file), rotated = written_at("rt_" + file);
  return unrotated && rotated && *unrotated > *rotated;
}

// Rotating back writes an unrotated file only from a rotated copy newer than it. When a ticked group
// holds an unrotated file changed since its rotated copy was made, the person is asked, naming the
// files, whether to replace them all the same (No, the default, keeps them and brings back the rest).
// The groups to bring back; `kept` receives the files of the groups left as they are. Asking suits
// both cases a person meets: the rotated copy made stale by later work on the unrotated file (No), and
// a rotated copy meant to win that is older only because the unrotated file was copied in later (Yes).
std::vector<GroupFiles> groups_to_bring_back(std::vector<GroupFiles> groups, std::vector<std::string>& kept) {
  std::vector<std::string> changed;
  for (const GroupFiles& group : groups)
    for (const std::string& file : {group.transformed, group.copied})
      if (!file.empty() && changed_after_rotated_copy(file)) changed.push_back(file + ".dm");
  if (changed.empty()) return groups;
  const int answer = dialogs::msg_box(
      "These files were changed after their rotated copies were made: " + joined(changed) +
          ".\nRotating back would replace them with the older rotated copies (rt_). Replace them?\n"
          "No keeps them as they are and brings back the rest.",
      dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2, "Rotate Data");
  if (answer == dialogs::vbYes) return groups;
  std::vector<GroupFiles> brought;
  for (GroupFiles& group : groups) {
    if (changed_after_rotated_copy(group.transformed) ||
        (!group.copied.empty() && changed_after_rotated_copy(group.copied))) {
      kept.push_back(group.transformed + ".dm");
      if (!group.copied.empty()) kept.push_back(group.copied + ".dm");
    } else {
      brought.push_back(std::move(group));
    }
  }
  return brought;
}

class RotationRun {
 public:
  // `rotate` true into rotated space, false back out of it.
  RotationRun(Procedure& p, platform::DatamineObject& dm, Frm_rotate& form, int classes, bool rotate)
      : p_(p),
        dm_(dm),
        form_(form),
        rotate_(rotate),
        in_(rotate_ ? "" : "rt_"),
        out_(rotate_ ? "rt_" : ""),
        tonnage_proportions_(tonnage_proportions(classes)) {
    const auto boxes = form.setting_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      typed_[i] = boxes[i]->text();
      settings_[i] = base::trim(typed_[i]);
    }
  }

  void write_log_entry() {
    p_.open_channel(kLogFile, base::OpenMode::Append, kStepLogChannel);
    log_line(std::string(rotate_ ? "Rotate Data  " : "Rotate data back") + base::date_mdy(base::now()));
    log_line();
    for (std::size_t i = 0; i < kRotationSettingCount; ++i)
      log_line(std::string(kRotationSettings[i].log_name) + typed_[i]);
    log_line(rotate_ ? "Inverse=0" : "Inverse=1");
    log_line();
  }

  // The groups' files into the other frame. Files the person chose to keep (rotating back over files
  // changed after their rotated copies) are named in the log and after the closing words.
  void transform_groups(const std::vector<GroupFiles>& groups, const std::vector<std::string>& kept) {
    for (const GroupFiles& group : groups) {
      transform(group.transformed, group.fields);
      if (!group.copied.empty()) copy(group.copied);
    }
    if (kept.empty()) return;
    log_line("Kept (changed after their rotated copies): " + joined(kept));
    outcome_.answered_no("replacing " + joined(kept) + " with their older rotated copies");
  }

  // Each rotated cell's transformed centre becomes a point carrying the cell's record number; each
  // cell of the reef's geological model takes the number of the nearest point, and with it the
  // rotated cell's values; the tonnage proportions are rescaled to the cell's geological share.
  void transfer_model(const PickedModel& model) {
    g_current_reef = model.reef;
    outcome_.replace(StepOutput{model.reef + "_urt.dm"});
    dm_.ParseCommand(transformation_command(model.name, "_tmprt", {"XC", "YC", "ZC"}, {"XPT", "YPT", "ZPT"},
                                            settings_, !rotate_));
    dm_.ParseCommand("copynr  &IN=_tmprt &OUT=_tmp1");
    dm_.ParseCommand("extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'RTID=RECORDNO'  'GO'");
    dm_.ParseCommand("selcop  &IN=_tmp2 &OUT=_tmp3 *F1=XPT *F2=YPT *F3=ZPT *F4=RTID @KEEPALL=0");
    dm_.ParseCommand("estima  &PROTO=" + model.reef +
                     "_pgeom &IN=_tmp3 &SRCPARM=sparn &ESTPARM=eparn &MODEL=_tmpm *X=XPT *Y=YPT *Z=ZPT "
                     "@DISCMETH=1 @XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=0 @MINDISC=1 @COPYVAL=0 "
                     "@FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 "
                     "@UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0");
    dm_.ParseCommand("extra  &IN=_tmpm &OUT=_tmpm1 @ECHO=0 'FLAGRT=1' 'GO'");
    dm_.ParseCommand("sortx  &IN=_tmpm1 &OUT=_tmpm2 *KEY1=RTID  @BINS=5 @ORDER=1");
    dm_.ParseCommand(
        "join  &IN1=_tmp2 &IN2=_tmpm2 &OUT=_tmpf *KEY1=RTID @SUBSETR=0 @SUBSETF=0 @CARTJOIN=0 @PRINT=0");
    dm_.ParseCommand("copy  &IN=_tmpf &OUT=_tmpf2 {PROPG>0.00001,FLAGRT=1}");
    dm_.ParseCommand(rescaling_command());
    dm_.ParseCommand("sortx  &IN=_tmpf3 &OUT=" + model.reef + "_urt *KEY1=IJK  @BINS=5 @ORDER=1");
  }

  // The tonnage proportions of every grade class rescaled so that they sum to the cell's geological
  // proportion PROPG.
  std::string rescaling_command() const {
    std::string total;
    for (const std::string& tp : tonnage_proportions_) total += (total.empty() ? "" : "+") + tp;
    std::string command = "extra  &IN=_tmpf2 &OUT=_tmpf3 @ECHO=0 'TOTTP=" + total + "'";
    for (const std::string& tp : tonnage_proportions_) command += " '" + tp + "=" + tp + "/TOTTP*PROPG'";
    return command + " '' 'GO'";
  }

  // "Complete" only when every file the run set out to make is there with records; a run with no
  // group ticked and no model picked made nothing and says so. True when it finished.
  bool tell(const std::string& closing_words = "Complete") const {
    return outcome_.tell(closing_words, dialogs::vbInformation);
  }

 private:
  void transform(const std::string& file, CoordinateFields fields) {
    // An empty input transforms into an empty file: the earlier one stays under the result's name.
    outcome_.replace(StepOutput{out_ + file + ".dm"});
    dm_.ParseCommand(transformation_command(in_ + file, out_ + file, fields, fields, settings_, !rotate_));
  }
  void copy(const std::string& file) {
    outcome_.replace(StepOutput{out_ + file + ".dm"});
    dm_.ParseCommand("copy  &IN=" + in_ + file + " &OUT=" + out_ + file);
  }

  Procedure& p_;
  platform::DatamineObject& dm_;
  Frm_rotate& form_;
  bool rotate_;
  std::string in_, out_;
  std::array<std::string, kRotationSettingCount> typed_, settings_;
  std::vector<std::string> tonnage_proportions_;
  StepOutcome outcome_{"Rotate/Unrotate Data",
                       "tick the files to rotate (or rotate back) under \"Files\", or pick the block models "
                       "to bring back"};
};

}  // namespace

std::string transformation_command(const std::string& input, const std::string& output, CoordinateFields from,
                                   CoordinateFields to,
                                   const std::array<std::string, kRotationSettingCount>& settings,
                                   bool inverse) {
  std::string command = "cdtran &IN=" + input + " &OUT=" + output + " *X=" + from.x + " *Y=" + from.y +
                        " *Z=" + from.z + " *NEWX=" + to.x + " *NEWY=" + to.y + " *NEWZ=" + to.z;
  for (std::size_t i : kCommandOrder)
    command += std::string(" ") + kRotationSettings[i].parameter + "=" + settings[i];
  return command + " @FACTOR=1 @INVERSE=" + (inverse ? "1" : "0") + " @PRINT=0";
}

void m_rotate_data_p047() {
  g_step_done = kFalse;
  auto& form = forms::instance<Frm_rotate>();
  if (!rotation_settings_are_numbers(form)) return;
  const auto models = picked_models();
  if (!models || !transfer_inputs_present(*models, kPickedOnTheForm)) return;
  const auto classes = transfer_classes(*models, form.Option1.value());
  if (!classes) return;
  std::vector<GroupFiles> groups;
  try {
    groups = ticked_groups(form);
  } catch (const ReefSetupMissing& e) {
    // The reefs' codes name their perimeters: without them nothing is sent.
    dialogs::msg_box(e.description(), dialogs::vbCritical);
    return;
  }
  std::vector<std::string> kept;
  if (!form.Option1.value()) groups = groups_to_bring_back(std::move(groups), kept);
  if (!m_checkdatamine1()) return;
  run_procedure({308, "Open datamine program", "m_rotate_data_p047"}, [&](Procedure& p) {
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    p.set_context("");
    RotationRun run(p, dm, form, *classes, form.Option1.value());
    run.write_log_entry();
    run.transform_groups(groups, kept);
    for (const PickedModel& model : *models) run.transfer_model(model);
    p.close_channel(kStepLogChannel);
    p.release_datamine();
    // The outcome is the run's, told and mirrored for a chain (never read from its words).
    if (run.tell()) g_step_done = kTrue;
    show_background_window();
  });
}

namespace {

// The rotated files of `reef` in the project directory that stay rotated: "rt_A1stm, rt_A1_pgeom".
std::vector<std::string> rotated_files_of(const std::string& reef) {
  std::vector<std::string> names = base::matching_files(g_project_dir + "\\rt_" + reef + "*.dm");
  for (std::string& name : names) name.resize(name.size() - 3);
  return names;
}

std::string geological_model_of_the_chain(const std::string& reef) {
  return "The back-transfer puts the values on the cells of the reef's geological model in real "
         "coordinates: run 2) Create Start Models and 6) Create geological Model with \"Rotated space\" "
         "off to make " +
         reef + "stm and " + reef + "_pgeom, then 8) Rotate Back data in rotated space again.";
}

const TransferMakers kMadeByTheChain{"7) Combine Geo and Grade Models makes it in rotated space.",
                                     geological_model_of_the_chain};

}  // namespace

void rotate_back_final_models() {
  g_step_done = kFalse;
  auto& form = forms::instance<Frm_rotate>();
  if (!rotation_settings_are_numbers(form)) return;
  std::vector<PickedModel> models;
  try {
    for (const std::string& reef : ticked_reefs()) models.push_back({"rt_" + reef + "_finmod_p", reef});
  } catch (const ReefSetupMissing& e) {
    tell_step_refusal(e.description(), dialogs::vbCritical);
    return;
  }
  if (models.empty()) {
    tell_step_refusal("No reefs selected: tick the reefs whose final models are to be brought back.",
                      dialogs::vbCritical);
    return;
  }
  base::ch_dir(g_project_dir);
  if (!transfer_inputs_present(models, kMadeByTheChain)) return;
  const auto classes = transfer_classes(models, false);
  if (!classes) return;
  if (!m_checkdatamine1()) return;
  run_procedure({308, "Open datamine program", "m_rotate_data_p047"}, [&](Procedure& p) {
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    p.set_context("");
    RotationRun run(p, dm, form, *classes, false);
    run.write_log_entry();
    std::string brought, rotated;
    for (const PickedModel& model : models) {
      run.transfer_model(model);
      brought += (brought.empty() ? "" : ", ") + model.reef + "_urt (from " + model.name + ")";
      for (const std::string& name : rotated_files_of(model.reef))
        rotated += (rotated.empty() ? "" : ", ") + name;
    }
    p.close_channel(kStepLogChannel);
    p.release_datamine();
    if (run.tell("Complete: brought back to real coordinates, where the composites and solids lie: " +
                 brought + "." + (rotated.empty() ? "" : " Stay in rotated space: " + rotated + ".")))
      g_step_done = kTrue;
  });
}
