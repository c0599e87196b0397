#include "blockmodels/start_model_block_model_method.h"

#include <array>
#include <string>

#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/chain_form_values.h"
#include "blockmodels/frm_prop.h"
#include "platform/datamine.h"
#include "platform/datamine/table_file.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {

constexpr const char* kTopographyContext = "Problem with the spros.dm or dtopo_tr/pt file. Check Files";
constexpr const char* kEstimationOptions =
    " @DISCMETH=1 @XPOINTS=1 @YPOINTS=1 @ZPOINTS=1 @PARENT=1 @MINDISC=1 @COPYVAL=0 @FVALTYPE=1 "
    "@XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 @UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 "
    "@TOLRNC=0 @PRINT=0 @ECHO=0";

bool site_waste() {
  return g_site_profile == 6;
}

void remove_model(const std::string& name) {
  if (m_check_if_file_exist_f003(name + ".dm")) base::kill(name + ".dm");
}

std::string trimmed(const std::string& text) {
  return base::number_text(start_model_number(text));
}

std::string sortx(const std::string& in, const std::string& out) {
  return "sortx  &IN=" + in + " &OUT=" + out + " *KEY1=IJK @BINS=5 @ORDER=1";
}

std::string estima(const std::string& proto, const std::string& in, const std::string& search,
                   const std::string& estimate, const std::string& model) {
  return "estima  &PROTO=" + proto + " &IN=" + in + " &SRCPARM=" + search + " &ESTPARM=" + estimate +
         " &MODEL=" + model + kEstimationOptions;
}

// The estimate's value field set in a copy of eparf: VALUE_IN="<field>", with further answers.
std::string value_in(const std::string& field, const std::string& more_answers) {
  return "extra  &IN=eparf &OUT=_teparf @ECHO=0 'VALUE_IN=\"" + field + "\"' " + more_answers + "'' 'GO'";
}

// The centre of the prototype's first cell along one axis: origin plus half a cell, trimmed.
std::string first_centre(const FRM_PROP& prop, int block_offset, int axis) {
  const double origin = start_model_number(prop.Text1[block_offset + 1 + axis].text());
  const double cell = start_model_number(prop.Text1[block_offset + 4 + axis].text());
  return base::number_text(origin + cell / 2);
}

// The outlines of the reef's ore cells, planes across X, Y and Z.
void write_ore_outlines(const StartModelRun& run) {
  const auto& prop = forms::instance<FRM_PROP>();
  const std::string tolerance_as_typed = chain_tolerance();
  struct Outline {
    const char* name;
    int direction, axis;
  };
  for (const Outline& o :
       {Outline{"BLKPER_NS_", 3, 0}, Outline{"BLKPER_WE_", 2, 1}, Outline{"BLKPER_PLAN_", 1, 2}})
    run.dm->ParseCommand("blkper  &IN=fmod2 &OUT=" + std::string(o.name) + run.reef +
                         " @DIRECT=" + std::to_string(o.direction) +
                         " @STARTPOS=" + first_centre(prop, run.block_offset, o.axis) +
                         " @STEPSIZE=" + prop.Text1[run.block_offset + 4 + o.axis].text() +
                         " @NUMPLANE=" + prop.Text1[run.block_offset + 7 + o.axis].text() +
                         " @SMOOTH=1 {HFLAG>" + tolerance_as_typed + "}");
}

// Site profile 6: the reef's cells that are not ore classified from its waste samples, the zones
// extended into the cells still unclassified; _tmp becomes the extended ore cells, _tmpw the waste.
void classify_waste(const StartModelRun& run, const std::string& tolerance) {
  auto& dm = *run.dm;
  dm.ParseCommand("copy  &IN=_tmpb &OUT=_tmpwmod {OREZONE=0}");
  if (m_Get_NumOfsamp_f019("_tmpwmod") == 0) return;
  dm.ParseCommand("extra  &IN=_tbha &OUT=_tbha2 @ECHO=0 'TREEF;A8=REEF' 'ERASE (REEF)' '' 'GO'");
  dm.ParseCommand(
      "selper  &IN=_tbha2 &PERIMIN=reef_per &OUT=_tbhaw *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 "
      "@DMINUS=0 @PRINT=0 {REEF='" +
      run.reef + "'}");
  dm.ParseCommand("extra  &IN=_tbhaw &OUT=_tbhaw2 @ECHO=0 'NSRFLAG=1' '' 'GO'  {TREEF='W" + run.reef + "'} ");
  if (m_Get_NumOfsamp_f019("_tbhaw2") == 0) return;
  dm.ParseCommand(sortx("_tmpwmod", "_tmpwmods"));
  dm.ParseCommand(estima("_tmpwmods", "_tbhaw2", "sparf", "eparf", "_twmod"));
  dm.ParseCommand("extra  &IN=_twmod &OUT=_twmod2 @ECHO=0 'ZONE=99' 'IF (NSRFLAG>" + tolerance +
                  ")' 'ZONE=98' 'END' '' 'GO'");
  dm.ParseCommand(sortx("_tmp", "_tmps"));
  dm.ParseCommand(sortx("_twmod2", "_twmod2s"));
  dm.ParseCommand("addmod  &IN1=_twmod2s &IN2=_tmps &OUT=_trw @TOLERNCE=0.0001");
  dm.ParseCommand("copy  &IN=_trw &OUT=_trw2 {ZONE=99}");
  dm.ParseCommand("copy  &IN=_trw &OUT=_trwz {ZONE<98.5}");
  dm.ParseCommand("selcop  &IN=_trwz &OUT=_trwz2 *F1=XC *F2=YC *F3=ZC *F4=ZONE @KEEPALL=0");
  dm.ParseCommand("dmedit  &IN=_trwz2 @ECHO=0 @PRINT=0 'C' 'XC' 'X' 'C' 'YC' 'Y' 'C' 'ZC' 'Z' 'E'");
  const auto extension = suite_extension_distances();
  dm.ParseCommand("extra  &IN=sparf &OUT=_tspar @ECHO=0  'SDIST1=" + extension[0] +
                  "'  'SDIST2=" + extension[1] + "'  'SDIST3=" + extension[2] + "' '' 'GO'");
  dm.ParseCommand(value_in("ZONE", "'IMETHOD=1' "));
  dm.ParseCommand(estima("_trw2", "_trwz2", "_tspar", "_teparf", "_trwr"));
  const std::array<std::pair<const char*, const char*>, 4> parts{
      {{"_trwz", "1"}, {"_trwr", "1"}, {"_trwz", "98"}, {"_trwr", "98"}}};
  for (std::size_t k = 0; k < parts.size(); ++k)
    dm.ParseCommand("copy  &IN=" + std::string(parts[k].first) + " &OUT=_t" + std::to_string(k + 1) +
                    " {ZONE=" + parts[k].second + "}");
  for (int k = 1; k <= 4; ++k)
    dm.ParseCommand(sortx("_t" + std::to_string(k), "_t" + std::to_string(k) + "s"));
  dm.ParseCommand("addmod  &IN1=_t1s &IN2=_t2s &OUT=_treef @TOLERNCE=0.0001");
  dm.ParseCommand("addmod  &IN1=_t3s &IN2=_t4s &OUT=_tw @TOLERNCE=0.0001");
  dm.ParseCommand(sortx("_treef", "_tmp"));
  dm.ParseCommand(sortx("_tw", "_tmpw"));
  for (const char* name : {"_tmpwmod", "_tbha2", "_tbhaw", "_tbhaw2 ", "_tmpwmods", "_twmod2", "_tmps ",
                           "_teparf", "_tspar", "_t1", "_t2", "_t3", "_t4", "_t1s", "_t2s", "_t3s", "_t4s"})
    dm.ParseCommand(std::string("del  &IN=") + name);
}

// Whether the Datamine file `table` of the project directory has the field `field`; true for a file
// that cannot be read (the package then says why).
bool carries_field(const std::string& table, const std::string& field) {
  try {
    const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + table + ".dm"));
    return in.find(field) >= 0;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

bool samples_carry_flag() {
  const SamplesFlag flag = samples_flag();
  return carries_field(flag.samples, flag.field);
}

std::string samples_flag_refusal() {
  if (samples_carry_flag()) return {};
  const SamplesFlag flag = samples_flag();
  return "The block-model method estimates the samples' flag " + flag.field + " into the cells, and " +
         flag.samples + " has no " + flag.field + ": tick \"" + flag.option + "\" on the " + flag.form +
         ", which flags the samples before the start models are made, and Apply again; or choose \"Use "
         "Wireframes (REEF_TR/PT)\".";
}

SamplesFlag samples_flag() {
  if (site_waste())
    return {"bhabl", "NSRFLAG", "6) Create Grade Envelope Flag for  BHABL", "Grade Control Process"};
  return {"bha", "HFLAG", "Create Grade Envelope Flag for BHA", "Grade Control Options"};
}

bool block_model_method_values_given() {
  if (g_site_profile != 2 && g_site_profile != 6) {
    dialogs::msg_box(
        "Start models by the block-model method are made for site profiles 2 and 6 only; "
        "this project has site profile " +
            std::to_string(g_site_profile) +
            ". Choose \"Use Wireframes (REEF_TR/PT)\" in the grade-control form.",
        dialogs::vbCritical);
    return false;
  }
  // A chain runs the step without the chain form's button: the boxes it reads are checked here.
  if (!forms::boxes_hold(chain_boxes_read(site_waste()), "The start model did not run.")) return false;
  // The samples' flag is what the method estimates: without it every command runs on nothing.
  if (const std::string refusal = samples_flag_refusal(); !refusal.empty()) {
    dialogs::msg_box(refusal + " The start model did not run.", dialogs::vbExclamation);
    return false;
  }
  return true;
}

bool block_model_method_project(StartModelRun& run) {
  auto& dm = *run.dm;
  const std::string& pfx = run.prefix;
  // 1. The project's cells below the topography.
  run.procedure->set_context(kTopographyContext);
  remove_model("_tmp");
  dm.ParseCommand("trifil  &PROTO=" + pfx + "spros &MODEL=_tmp &WIRETR=" + pfx + "dtopo_tr &WIREPT=" + pfx +
                  "dtopo_pt @MODLTYPE=3 @MAXDIP=0 @SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 "
                  "@RESOL=0");
  run.procedure->set_context("");
  // 2.-3. Cells and samples inside the project perimeter.
  remove_model("_tmp1");
  dm.ParseCommand("selexy  &IN=_tmp &PERIM=" + pfx +
                  "project_per &OUT=_tmp1 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
  const std::string samples = site_waste() ? "bhabl" : "bha";
  dm.ParseCommand("selexy  &IN=" + samples + " &PERIM=project_per &OUT=_tbha *X=X *Y=Y @OUTSIDE=0 @PRINT=1");
  // 4. The level band.
  dm.ParseCommand("copy  &IN=_tmp1 &OUT=_tmp {ZC<" + trimmed(chain_top_level()) + "}");
  dm.ParseCommand("copy  &IN=_tmp &OUT=_tmpstm {ZC>" + trimmed(chain_base_level()) + "}");
  // 5.-6. The search distances and the flag into the parameter files.
  const auto search = chain_search_distances();
  remove_model("_tspar");
  dm.ParseCommand("extra  &IN=sparf &OUT=_tspar @ECHO=0  'SDIST1=" + trimmed(search[0]) +
                  "' 'SDIST2=" + trimmed(search[1]) + "' 'SDIST3=" + trimmed(search[2]) + "' '' 'GO'");
  dm.ParseCommand("copy  &IN=_tspar &OUT=sparf");
  dm.ParseCommand("del  &IN=_tspar");
  dm.ParseCommand(value_in(site_waste() ? "NSRFLAG" : "HFLAG", ""));
  dm.ParseCommand("copy  &IN=_teparf &OUT=eparf");
  // 7. The flag model.
  remove_model("fmod");
  m_SlowDown_f029(g_time_delay);
  dm.ParseCommand(estima("_tmpstm", "_tbha", "sparf", "eparf", "fmod"));
  return true;
}

bool block_model_method_reef(StartModelRun& run) {
  auto& dm = *run.dm;
  // 1.-3. The reef's part of the flag model, kept per reef.
  remove_model("fmod2");
  if (g_domain_type == 3) {
    dm.ParseCommand(
        "selper  &IN=fmod &PERIMIN=REEF_per &OUT=fmod2 *X=XC *Y=YC *Z=ZC @OUTSIDE=0 @CLIP=0 "
        "@DPLUS=10 @DMINUS=0 @PRINT=0 {REEF='" +
        run.reef + "'}");
  } else {
    dm.ParseCommand("copy  &IN=reef_tr &OUT=_TMPTR {WFVALUE=" + base::label_text(m_get_WFN_f025(run.box)) +
                    "}");
    dm.ParseCommand(
        "seltri  &IN=fmod &OUT=fmod2 &WIRETR=_tmptr &WIREPT=reef_pt *X=XC *Y=YC *Z=ZC @SELECT=3 "
        "@TOLERANC=0.001");
  }
  dm.ParseCommand("copy  &IN=fmod2 &OUT=fmod2_" + run.reef);
  // 4. The outlines of the ore cells.
  if (!site_waste()) write_ore_outlines(run);
  // 5.-6. The ore cells: flag above the tolerance. Only profiles 2 and 6 reach here.
  const std::string tolerance = base::trim(chain_tolerance());
  remove_model("_tmpb");
  const std::string zone = site_waste() ? "1" : "0";
  const std::string flag = site_waste() ? "NSRFLAG" : "HFLAG";
  dm.ParseCommand("extra  &IN=fmod2 &OUT=_tmpb @ECHO=0 'ZONE=" + zone + "' 'OREZONE=0' 'IF (" + flag + ">" +
                  tolerance + ")' 'OREZONE=1' 'END' '' 'GO'");
  dm.ParseCommand("copy  &IN=_tmpb &OUT=_tmp {OREZONE=1}");
  // 7. Site profile 6: the waste classification.
  if (site_waste()) classify_waste(run, tolerance);
  return true;
}
