// The variography run through the recorder: the exact command texts of an interactive fitting run and
// of a grade-control chain run, the log and varmod.csv of an update, the selections of the three domain
// types, the rescaling of model records, and the pairs that get no variogram or no rescaling.
#include "variography/variogram_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errors.h"
#include "panel_fixture.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/procedure_failure.h"
#include "shell/step_registry.h"
#include "variography/frm_variogram.h"
#include "variography/frm_vgramr.h"
#include "variography/model_rescaling.h"
#include "variography/variogram_commands.h"
#include "variography/variography_steps.h"

namespace {

// The grade-control form as far as the run reads it: its trend-analysis box.
class frm_gc_stub : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_gc";
  frm_gc_stub() : Form(form_name) {}
  forms::CheckBox Check5{*this, "Check5"};
};

using Commands = std::vector<std::string>;

const std::string kDomainCount = "count  &IN=A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}";
const std::string kDomainOutput = "output  &IN=_tmp *F1=DOM @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'";
const std::string kDipCount = "count  &IN=A1dipdom_per &OUT=_tmp *KEY1=COLOUR";
const std::string kDipOutput = "output  &IN=_tmp *F1=COLOUR @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'";
const std::string kSampleOutput = "output  &IN=_tmpvp @CSV=1 @NODD=1 @ECHO=0 '_TMP.TXT'";
const std::string kSampleCopy = "copy  &IN=_tmpvp &OUT=_tmpo";

// The model extract: 18 fields, VREFNUM first.
std::string model_line(const std::string& refnum, const std::string& rest) {
  return refnum + "," + rest + "\r\n";
}
// Angles 35.5/0/0 around axes 3/1/2; nugget .25; first structure type 1, ranges 50/30/5, C .5; second
// structure type 1, ranges 120/60/10, C .25. Sill 1.
const std::string kModelRest = "35.5,0,0,3,1,2,.25,1,50,30,5,.5,1,120,60,10,.25";

// What an update says of the model file it re-imported: the package here writes the files named "v..."
// (the re-imported model too), not the copy "_vparA1_AU_ALL1_old" kept before, which is not told.
constexpr const char* kUpdateClosing =
    "Complete\n\nRewritten: vparA1_AU_ALL1 (rescaled to the new experimental variograms).";

class VariogramRun : public variography_test::ModelProjectTest {
 protected:
  void SetUp() override {
    ModelProjectTest::SetUp();
    select_reef_and_variable();
    recorder.write_outputs("v");  // the experimental variograms, as the package leaves them
    // A1's model of AU on the composites the runs take (ALL1 on the form, all1 or bl1 in a chain):
    // the update has a model to rescale (what it holds, model() says).
    for (const char* type : {"ALL1", "bl1"})
      drives.write("c:\\proj\\vparA1_AU_" + std::string(type) + ".dm", "x");
  }
  // Domains and dip domains as the package counts them, and `samples` composites in every pair.
  void perimeters(const std::string& domains, const std::string& dip_domains, int samples = 6) {
    recorder.write_file_on("count  &IN=A1dom_per", "_TMP.TXT", domains);
    recorder.write_file_on("count  &IN=rt_A1dom_per", "_TMP.TXT", domains);
    recorder.write_file_on("count  &IN=A1dipdom_per", "_TMP.TXT", dip_domains);
    std::string lines;
    for (int i = 0; i < samples; ++i) lines += "1\r\n";
    recorder.write_file_on(kSampleOutput, "_TMP.TXT", lines);
  }
  // The experimental variograms have variance `variance`; the model file holds `model`.
  void model(const std::string& variance, const std::string& model) {
    recorder.write_file_on("*F1=VRGRADE", "_tmp.csv", "  " + variance + "\r\n");
    recorder.write_file_on("'_tvpar.csv'", "_tvpar.csv", model);
  }
  // A parameter row: lag 25, 10 lags, azimuth 0, tolerance 22, dip 0, tolerance 5, one angle each way,
  // first rotation 35.5 around Z, then 0 around X and 0 around Y.
  void parameters(int domain, int dip_domain, double top_cut = 99999) {
    insert("Vgrampar_p",
           {"A1", domain, std::to_string(dip_domain), "AU", 25, 10, 0, 22, 0, 5, 1, 0, 1, 0, 35.5, 3, 0, 1, 0,
            2,    top_cut});
  }
  static std::string vgram(const std::string& out, const std::string& top_cut) {
    return "VGRAM  &IN=_tmpvp &OUT=" + out +
           " *X=X *Y=Y *Z=Z *F1=AU @LAG=25 @NLAGS=10 @NSUBLAG=0 @NLAGS1=0 @AZI=0 @HORANG=22 @DIP=0"
           " @VERANG=5 @CYLRAD=0 @NUMHOR=1 @HORINC=0 @NUMVER=1 @VERINC=0 @ALLKEYS=0 @KEYMETH=1"
           " @CROSSVAR=0 @INDSTEP=0 @INDMIN=0 @INDNUM=0 @NESTED=0 @PRINT=1 @ANGLE1=35.5 @AXIS1=3"
           " @ANGLE2=0 @AXIS2=1 @ANGLE3=0 @AXIS3=2 @LOGCON=0.001 @ADDCON=0 @LAYMETH=0 @SPACING=100"
           " @PAUSE=0 @PROMPT=20 {AU<" +
           top_cut + "} ''";
  }
  static std::string model_output(const std::string& model) {
    return "output  &IN=" + model +
           " *F1=VREFNUM *F2=VANGLE1 *F3=VANGLE2 *F4=VANGLE3 *F5=VAXIS1 *F6=VAXIS2 *F7=VAXIS3"
           " *F8=NUGGET *F9=ST1 *F10=ST1PAR1 *F11=ST1PAR2 *F12=ST1PAR3 *F13=ST1PAR4 *F14=ST2"
           " *F15=ST2PAR1 *F16=ST2PAR2 *F17=ST2PAR3 *F18=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 '_tvpar.csv'";
  }
  static std::string inpfil(const std::string& model) {
    return "inpfil  &OUT=" + model +
           " @PRINT=0 '' 'VREFNUM' '' '' '' 'VANGLE1' '' '' '' 'VANGLE2' '' '' '' 'VANGLE3' '' '' ''"
           " 'VAXIS1' '' '' '' 'VAXIS2' '' '' '' 'VAXIS3' '' '' '' 'NUGGET' '' '' '' 'ST1' '' '' ''"
           " 'ST1PAR1' '' '' '' 'ST1PAR2' '' '' '' 'ST1PAR3' '' '' '' 'ST1PAR4' '' '' '' 'ST2' '' '' ''"
           " 'ST2PAR1' '' '' '' 'ST2PAR2' '' '' '' 'ST2PAR3' '' '' '' 'ST2PAR4' '' '' '' '!' 'Y'"
           " 'varmod.csv'";
  }
  void chain_run() {
    g_batch_flag = kTrue;
    m_variogram_model_p021();
  }
  // The VREFNUM of every line of varmod.csv.
  std::vector<std::string> varmod_references() {
    std::vector<std::string> out;
    std::string text = drives.read("c:\\proj\\varmod.csv");
    for (std::size_t at = 0; at < text.size();) {
      const auto end = text.find("\r\n", at);
      out.push_back(text.substr(at, text.find(',', at) - at));
      at = end + 2;
    }
    return out;
  }
};

TEST(VariogramCommands, EachDomainTypeSelectsTheDomainsCompositesItsWay) {
  struct Case {
    std::int16_t domain_type;
    const char* prefix;
    Commands expected;
  };
  const Case cases[] = {
      // Domain perimeters: the perimeter of DOM 2 cut out, then the composites inside it (rotated names).
      {1,
       "rt_",
       {"copy  &IN=rt_A1dom_per &OUT=_tmpdomper {DOM=2}",
        "selexy  &IN=rt_compALL1 &PERIM=_tmpdomper &OUT=_tmpvp1 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='A1'}"}},
      // Domain solids: the composites inside the wireframe of value 2; no rotated names.
      {2,
       "rt_",
       {"seltri  &IN=compALL1 &OUT=_tmpvp1 &WIRETR=A1dom_tr &WIREPT=A1dom_pt *X=X *Y=Y *Z=Z @SELECT=3 "
        "@TOLERANC=0.001 {WFVALUE=2,REEF='A1'}"}},
      // Stacked perimeters: 10 m above and 0 m below the perimeter of COLOUR 2.
      {3,
       "",
       {"selper  &IN=compALL1 &PERIMIN=A1dom_per &OUT=_tmpvp1 *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 "
        "@DMINUS=0 @PRINT=0 {REEF='A1',COLOUR=2}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.domain_type);
    EXPECT_EQ(domain_selection_commands(c.domain_type, c.prefix, "A1", "ALL1", 2), c.expected);
  }
}

TEST(ModelRescaling, NewSillIsTheNewVarianceWithTheOldProportions) {
  struct Case {
    const char* what;
    double nugget, c1, c2, variance;
    double new_nugget, new_c1, new_c2;
    const char* varmod_tail;  // fields 8 to 18 of the varmod.csv line
  };
  const Case cases[] = {
      // S = .25 + .5 + .25 = 1; pN = .25, p1 = .75; V = 2: N' = .5, C1' = 1.5 - .5 = 1, C2' = 2 - 1 - .5 =
      // .5.
      {"sill 1 to variance 2", .25, .5, .25, 2, .5, 1, .5, ".5,1,50,30,5,1,1,120,60,10,.5"},
      // One structure (ST2 = 0, C2 = 0): S = 1, pN = .25, p1 = 1; V = 4: N' = 1, C1' = 3, C2' = 0.
      {"single structure", .25, .75, 0, 4, 1, 3, 0, "1,1,50,30,5,3,0,120,60,10,0"},
      // The demo's domain 2: S = .2 + .8 = 1, pN = .2, p1 = 1; V = 5.50346070426527: N' = .2 V =
      // 1.100692140853054, C1' = V - N' = .8 V = 4.402768563412216, C2' = V - C1' - N' = 0, exactly:
      // no rounding residue (2.2E-16) left in the second structure.
      {"single structure, a sill to many digits", .2, .8, 0, 5.50346070426527, .2 * 5.50346070426527,
       .8 * 5.50346070426527, 0, "1.10069214085305,1,50,30,5,4.40276856341222,0,120,60,10,0"},
      // C2 = -.5: S = 1, pN = .5, p1 = 1.5; V = 2: N' = 1, C1' = 3 - 1 = 2, C2' = 2 - 2 - 1 = -1, written 0.
      {"negative second structure", .5, 1, -.5, 2, 1, 2, -1, "1,1,50,30,5,2,1,120,60,10,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelRecord old{
        {21, 35.5, 0, 0, 3, 1, 2, c.nugget, 1, 50, 30, 5, c.c1, c.c2 == 0 ? 0.0 : 1.0, 120, 60, 10, c.c2}};
    const Rescaling r = rescale(old, c.variance);
    EXPECT_DOUBLE_EQ(r.nugget, c.new_nugget);
    EXPECT_DOUBLE_EQ(r.first_sill, c.new_c1);
    EXPECT_DOUBLE_EQ(r.second_sill, c.new_c2);
    EXPECT_EQ(varmod_line(rescaled_record(old, r)), std::string("21,35.5,0,0,3,1,2,") + c.varmod_tail);
  }
  // An old sill of 0 cannot be rescaled.
  EXPECT_THROW(rescale(ModelRecord{}, 2), base::RuntimeError);
}

const std::string kFitMessage =
    "Model A1 domain  1 ParameterAU. Write model to file as domain number (VREFNUM=domain number). Close "
    "this "
    "box after variogram modelling";

TEST_F(VariogramRun, InteractiveModelRunFitsEachPairInRotatedSpace) {
  g_rotated = kTrue;
  perimeters("1\r\n", "1\r\n2\r\n");
  parameters(1, 1, 30);
  parameters(1, 2, 30);
  // The selections leave their outputs, which the next pair deletes first.
  recorder.write_file_on("&OUT=_tmpvp1", "_tmpvp1.dm", "x");
  recorder.write_file_on("&OUT=_tmpvp ", "_tmpvp.dm", "x");
  forms::instance<frm_vgramr>().show();  // "Rotated" follows g_rotated; "Model Variograms" is set
  forms::instance<frm_variogram>().show();
  driver.answer_input("Y");
  driver.expect_message(kFitMessage);
  driver.answer_input("Y");
  driver.expect_message(kFitMessage);
  driver.expect_message("Complete");
  m_variogram_model_p021();

  const std::string dip_selection =
      "selexy  &IN=_tmpvp1 &PERIM=rt_A1dipdom_per &OUT=_tmpvp *X=X *Y=Y @OUTSIDE=0 @PERIM=";
  const Commands expected{
      "unload-all-data",
      "del  &IN=_tmp",
      "count  &IN=rt_A1dom_per &OUT=_tmp *KEY1=DOM {DOM<99}",
      kDomainOutput,
      "del  &IN=_tmp",
      kDipCount,
      kDipOutput,
      // Domain 1, dip domain 1: domain and dip-domain perimeters and composites in rotated space (the
      // dip domains counted in the unrotated perimeters, whose codes the rotation keeps); the variograms
      // of the rotated frame under its own names.
      "copy  &IN=rt_A1dom_per &OUT=_tmpdomper {DOM=1}",
      "selexy  &IN=rt_compALL1 &PERIM=_tmpdomper &OUT=_tmpvp1 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='A1'}",
      dip_selection + "1 @PRINT=0 {REEF='A1'}",
      kSampleOutput,
      kSampleCopy,
      vgram("rt_vA1d11_AU_ALL1", "30"),
      "varfit  &IN=rt_vA1d11_AU_ALL1 &OUT=rt_vparA1_AU_ALL1 *AVE.DIST=AVE.DIST *VGRAM=VGRAM *AZI=AZI "
      "*DIP=DIP "
      "'' '+' '!'",
      // Dip domain 2: the earlier selections go first.
      "delete  &IN=_tmpvp @CONFIRM=0",
      "delete  &IN=_tmpvp1 @CONFIRM=0",
      "copy  &IN=rt_A1dom_per &OUT=_tmpdomper {DOM=1}",
      "selexy  &IN=rt_compALL1 &PERIM=_tmpdomper &OUT=_tmpvp1 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='A1'}",
      dip_selection + "2 @PRINT=0 {REEF='A1'}",
      kSampleOutput,
      kSampleCopy,
      vgram("rt_vA1d12_AU_ALL1", "30"),
      "varfit  &IN=rt_vA1d12_AU_ALL1 &OUT=rt_vparA1_AU_ALL1 *AVE.DIST=AVE.DIST *VGRAM=VGRAM *AZI=AZI "
      "*DIP=DIP "
      "'' '+' '!'",
  };
  EXPECT_EQ(recorder.commands(), expected);
  ASSERT_EQ(driver.shown().size(), 5u);
  EXPECT_EQ(driver.shown()[0].text, "Process Reef: A1 Domain:  1 dipdom  1 Parameter:AU");
  EXPECT_EQ(driver.shown()[2].text, "Process Reef: A1 Domain:  1 dipdom  2 Parameter:AU");
  const std::string log = drives.read("c:\\proj\\log_variogram.txt");
  EXPECT_NE(log.find("Top cut applied : 30 \r\n"), std::string::npos);
  EXPECT_NE(log.find("Created variogram model file :rt_vA1d12_AU_ALL1\r\n"), std::string::npos);
  // Nothing was rescaled in the fitting mode: the model file is left to the fitting.
  EXPECT_NE(log.find("REFNUM: no record of variable AU was rescaled in variogram file rt_vparA1_AU_ALL1\r\n"),
            std::string::npos);
  EXPECT_EQ(drives.read("c:\\proj\\varmod.csv"), "");
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(VariogramRun, ChainRunOfSiteProfileSixUpdatesTheModelWithoutAsking) {
  g_site_profile = 6;
  perimeters("1\r\n", "1\r\n");
  parameters(1, 1);
  // Record 21 belongs to a domain this run does not process: it is carried over unchanged.
  model("2", model_line("11", kModelRest) + model_line("21", "0,0,0,3,1,2,.1,1,40,20,5,.3,0,0,0,0,0"));
  chain_run();

  const Commands expected{
      "unload-all-data",
      "del  &IN=_tmp",
      kDomainCount,
      kDomainOutput,
      "del  &IN=_tmp",
      kDipCount,
      kDipOutput,
      "copy  &IN=vparA1_AU_bl1 &OUT=_vparA1_AU_bl1_old",
      "copy  &IN=A1dom_per &OUT=_tmpdomper {DOM=1}",
      "selexy  &IN=compbl1 &PERIM=_tmpdomper &OUT=_tmpvp1 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='A1'}",
      "selexy  &IN=_tmpvp1 &PERIM=A1dipdom_per &OUT=_tmpvp *X=X *Y=Y @OUTSIDE=0 @PERIM=1 @PRINT=0 "
      "{REEF='A1'}",
      kSampleOutput,
      kSampleCopy,
      vgram("vA1d11_AU_bl1", "99999"),
      "output  &IN=vA1d11_AU_bl1 *F1=VRGRADE @CSV=0 @NODD=1 @ECHO=0 '_tmp.csv'",
      "copy  &IN=vA1d11_AU_bl1 &OUT=_tmpo",
      model_output("vparA1_AU_bl1"),
      inpfil("vparA1_AU_bl1"),
  };
  EXPECT_EQ(recorder.commands(), expected);
  EXPECT_TRUE(driver.shown().empty());  // no question, no message
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_EQ(forms::instance<frm_message>().Label1.caption(), "Updated Variogram Models");
  EXPECT_FALSE(forms::instance<frm_variogram>().loaded());
  EXPECT_FALSE(forms::instance<frm_vgramr>().loaded());

  // Record 11 rescaled from sill 1 to 2 (nugget .5, C1 1, C2 .5, worked in ModelRescaling), record 21
  // as it was.
  EXPECT_EQ(drives.read("c:\\proj\\varmod.csv"),
            "11,35.5,0,0,3,1,2,.5,1,50,30,5,1,1,120,60,10,.5\r\n"
            "21,0,0,0,3,1,2,.1,1,40,20,5,.3,0,0,0,0,0\r\n");
  const std::string d19(19, '-');
  EXPECT_EQ(drives.read("c:\\proj\\log_variogram.txt"),
            std::string(48, '-') +
                "\r\n"
                "12-13-2026    09:05:03\r\n" +
                std::string(49, '-') +
                "\r\n"
                "File type selected bl1\r\n"
                "\r\n"
                "Reef :A1\r\n"
                "Number of domains : 1 \r\n"
                "\r\n"
                "Copy current vparA1_AU_bl1 to vaprA1_AU_bl1_old\r\n"
                "\r\n" +
                d19 +
                "\r\n"
                "Domain  1 \r\n"
                "Dip Domain  1 \r\n" +
                d19 +
                "\r\n"
                "Reef A1\r\n"
                "Parameter AU\r\n"
                "\r\n"
                "Select from compbl1 records = A1\r\n"
                "Total number of samples =  6 \r\n"
                "\r\n"
                "Get Variogram Parameters for the VGRAM process from OXV.mdb\r\n"
                "Reef :A1\r\n"
                "Domain : 1 parameter :AU\r\n"
                "Lag : 25 \r\n"
                "Number of lags : 10 \r\n"
                "Azimuth : 0 \r\n"
                "Horizontal tollerance : 22 \r\n"
                "Dip : 0 \r\n"
                "Vertical tollerance : 5 \r\n"
                "Number of horisontal angles : 1 \r\n"
                "Horizontal angle increment : 0 \r\n"
                "Number of vertical angles : 1 \r\n"
                "Vertical angle increment : 0 \r\n"
                "First rotation angle : 35.5  around axis  3 \r\n"
                "Second rotation angle : 0  around axis  1 \r\n"
                "Third rotation angle : 0  around axis  2 \r\n"
                "No top cut applied\r\n" +
                std::string(46, '-') +
                "\r\n"
                "Run VGRAM process in Datamine creating file vA1d11_AU_bl1\r\n" +
                std::string(47, '-') +
                "\r\n"
                "\r\n"
                "Get old variogram Parameters from vparA1_AU_bl1\r\n"
                "\r\n"
                "Reference Number:  11 \r\n"
                "Rotation angles are relative to the rotate plane as originally defined in OXV.mdb\r\n"
                "Rotation Angle 1 : 35.5  around axis  3 \r\n"
                "Rotation Angle 2 : 0  around axis  1 \r\n"
                "Rotation Angle 3 : 0  around axis : 2 \r\n"
                "Nugget : .25 \r\n"
                "\r\n"
                "Firtst Structure\r\n"
                "Range 1 : 50 \r\n"
                "Range 2 : 30 \r\n"
                "Range 3 : 5 \r\n"
                "C value : .5 \r\n"
                "\r\n"
                "Second Structure\r\n"
                "Range 1 : 120 \r\n"
                "Range 2 : 60 \r\n"
                "Range 3 : 10 \r\n"
                "C value : .25 \r\n"
                "\r\n"
                // S = .25 + .5 + .25 = 1; pN = .25 / 1; p1 = (.25 + .5) / 1.
                "Sill : 1 \r\n"
                "Nugget Proportion of sill : .25 \r\n"
                "First structure sill proportion : .75 \r\n" +
                std::string(17, '-') +
                "\r\n"
                "The following are the new calculated values:\r\n"
                "Sill : 2 \r\n"
                "Nugget : .5 \r\n"
                "First structure C value : 1 \r\n"
                "second structure : .5 \r\n"
                "Check sill : population variance  2  and new sill  2 \r\n" +
                std::string(71, '-') +
                "\r\n"
                "\r\n");
}

TEST_F(VariogramRun, EachPairRescalesOnlyItsOwnRecord) {
  // Domains 1 and 12, dip domains 1 and 3: the pairs' numbers are 11, 13, 121 and 123. Record 123
  // belongs to domain 12, dip domain 3 (not to domain 1 with dip domain 23); record 31 to no pair.
  perimeters("1\r\n12\r\n", "1\r\n3\r\n");
  for (int domain : {1, 12})
    for (int dip : {1, 3}) parameters(domain, dip);
  std::string old_model;
  for (const char* ref : {"31", "123", "13", "121", "11"}) old_model += model_line(ref, kModelRest);
  model("2", old_model);
  chain_run();
  // Rescaled in pair order, then the record no pair rescaled, unchanged; each number once.
  EXPECT_EQ(varmod_references(), (std::vector<std::string>{"11", "13", "121", "123", "31"}));
  EXPECT_NE(drives.read("c:\\proj\\varmod.csv").find("31," + kModelRest + "\r\n"), std::string::npos);
}

TEST_F(VariogramRun, ADipDomainOfTenOrMoreIsLoggedAndNotRescaled) {
  // Domain 1 with dip domain 10 would be 110, as domain 11 with dip domain 0.
  perimeters("1\r\n", "1\r\n10\r\n");
  parameters(1, 1);
  parameters(1, 10);
  model("2", model_line("11", kModelRest) + model_line("110", kModelRest));
  chain_run();
  EXPECT_EQ(varmod_references(), (std::vector<std::string>{"11", "110"}));
  EXPECT_NE(drives.read("c:\\proj\\varmod.csv").find("110," + kModelRest), std::string::npos);  // unchanged
  EXPECT_NE(
      drives.read("c:\\proj\\log_variogram.txt")
          .find("********Critical error : dip domain  10  of domain  1  has no reference number of its own "
                "in vparA1_AU_all1; its record is not rescaled**********\r\n"),
      std::string::npos);
}

TEST_F(VariogramRun, FewerThanSixSamplesGiveNoVariogram) {
  struct Case {
    int samples;
    bool variogram;
  };
  for (const Case c : {Case{5, false}, Case{6, true}}) {
    SCOPED_TRACE(c.samples);
    recorder.clear();
    select_reef_and_variable();  // the last run closed the step forms
    drives.write("c:\\proj\\log_variogram.txt", "");
    perimeters("1\r\n", "1\r\n", c.samples);
    if (c.samples == 5) parameters(1, 1);
    forms::instance<frm_vgramr>().Option4.set_value(false);
    forms::instance<frm_vgramr>().Option5.set_value(true);  // update, so that no fitting is asked for
    model("2", model_line("11", kModelRest));
    forms::instance<frm_variogram>().show();
    driver.answer_input("Y");
    // A pair without its variogram leaves the run unfinished: the kriging needs it.
    if (!c.variogram) driver.expect_message("Not enough samples for domain  1 dip domain  1");
    driver.expect_message(
        c.variogram ? kUpdateClosing
                    : "Variography did not finish:\nnot enough samples for a variogram (6 at least) "
                      "of reef A1, AU, domain 1, dip domain 1: 5 composites in compALL1");
    m_variogram_model_p021();
    bool vgram_sent = false;
    for (const auto& command : recorder.commands()) vgram_sent = vgram_sent || command.rfind("VGRAM", 0) == 0;
    EXPECT_EQ(vgram_sent, c.variogram);
    EXPECT_EQ(drives.read("c:\\proj\\log_variogram.txt")
                      .find("Not enough samples for domain  1 dip domain  1\r\n") != std::string::npos,
              !c.variogram);
  }

  // A chain asks nothing; the pair passed over leaves the step unfinished, and says why.
  select_reef_and_variable();
  perimeters("1\r\n", "1\r\n", 5);
  parameters(1, 1);
  model("2", model_line("11", kModelRest));
  clear_last_failure_reason();
  chain_run();
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_EQ(last_failure_reason(),
            "not enough samples for a variogram (6 at least) of reef A1, AU, domain 1, dip domain 1: 5 "
            "composites in compall1");
}

// Each pair is asked Y or N: N or Cancel passes it over and the closing words name it; any other
// answer (a small y among them) is asked again, never taken for a No. A run whose every pair was
// answered No says so, not that no reef was ticked.
TEST_F(VariogramRun, EachPairIsAnsweredYOrNAndThePairsAnsweredNoAreNamed) {
  const std::string q1 = "Process Reef: A1 Domain:  1 dipdom  1 Parameter:AU",
                    q2 = "Process Reef: A1 Domain:  2 dipdom  1 Parameter:AU";
  const auto refused = [](const std::string& answer, const std::string& question) {
    return "\"" + answer + "\" is no answer to \"" + question +
           "\": it must be Y or N. Type it again, or press Cancel.";
  };
  const std::string no1 = "reef A1, AU, domain 1, dip domain 1", no2 = "reef A1, AU, domain 2, dip domain 1";
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> refusals;
    std::vector<bool> variograms;  // domain 1, domain 2
    std::string closing;
  };
  const Case cases[] = {
      {"maybe is asked again",
       {"maybe", "Y", "N"},
       {refused("maybe", q1)},
       {true, false},
       "Complete\n\nAnswered No: " + no2},
      {"a small y is asked again", {"y", "Y", "Y"}, {refused("y", q1)}, {true, true}, "Complete"},
      {"an empty answer is asked again",
       {"Y", "", "N"},
       {refused("", q2)},
       {true, false},
       "Complete\n\nAnswered No: " + no2},
      {"every pair answered No",
       {"N", std::nullopt},
       {},
       {false, false},
       "Variography did not finish:\nnothing was made (answered No: " + no1 + "; " + no2 + ")"},
  };
  parameters(1, 1);
  parameters(2, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.clear();
    select_reef_and_variable();  // the last run closed the step forms
    perimeters("1\r\n2\r\n", "1\r\n");
    model("2", model_line("11", kModelRest));
    forms::instance<frm_vgramr>().Option6.set_value(true);  // neither fitting nor "Update Variograms"
    forms::instance<frm_variogram>().show();
    for (const auto& answer : c.answers) driver.answer_input(answer);
    for (const std::string& refusal : c.refusals) driver.expect_message(refusal);
    driver.expect_message(c.closing);
    m_variogram_model_p021();
    for (int domain : {1, 2}) {
      bool sent = false;
      for (const auto& command : recorder.commands())
        sent = sent ||
               command.rfind("VGRAM  &IN=_tmpvp &OUT=vA1d" + std::to_string(domain) + "1_AU_ALL1", 0) == 0;
      EXPECT_EQ(sent, c.variograms[static_cast<std::size_t>(domain - 1)]) << "domain " << domain;
    }
  }
}

TEST_F(VariogramRun, TheGradeControlTrendBoxSwitchesTheUpdateOnWhenItsFormIsLoaded) {
  perimeters("1\r\n", "1\r\n");
  parameters(1, 1);
  model("2", model_line("11", kModelRest));
  forms::instance<frm_vgramr>().Option6.set_value(true);  // neither fitting nor "Update Variograms"
  shell::register_step_form<frm_gc_stub>();
  auto& gc = forms::instance<frm_gc_stub>();
  gc.show();
  gc.Check5.set_value(forms::vbChecked);
  forms::instance<frm_variogram>().show();
  driver.answer_input("Y");
  driver.expect_message(kUpdateClosing);
  m_variogram_model_p021();
  EXPECT_FALSE(gc.visible());  // the run hides the form
  EXPECT_EQ(varmod_references(), std::vector<std::string>{"11"});
  gc.unload();
}

TEST_F(VariogramRun, ApplyOfTheVariographyFormRunsTheRunForModelAndUpdate) {
  register_variography_steps();  // the panel's tests put stand-ins in its place
  struct Case {
    forms::OptionButton frm_vgramr::*option;
    bool update;
  };
  for (const Case c : {Case{&frm_vgramr::Option4, false}, Case{&frm_vgramr::Option5, true}}) {
    SCOPED_TRACE(c.update);
    recorder.clear();
    select_reef_and_variable();  // the last run closed the step forms
    perimeters("1\r\n", "1\r\n");
    model("2", model_line("11", kModelRest));
    if (!c.update) parameters(1, 1);
    auto& form = forms::instance<frm_vgramr>();
    (form.*c.option).set_value(true);
    driver.answer_input("Y");
    if (!c.update) driver.expect_message(kFitMessage);
    driver.expect_message(c.update ? kUpdateClosing : "Complete");
    form.Command1.click();
    const Commands sent = recorder.commands();
    auto sent_starting = [&sent](const std::string& start) {
      for (const auto& command : sent)
        if (command.rfind(start, 0) == 0) return true;
      return false;
    };
    EXPECT_TRUE(sent_starting("VGRAM  &IN=_tmpvp &OUT=vA1d11_AU_ALL1"));
    EXPECT_EQ(sent_starting("varfit"), !c.update);
    EXPECT_EQ(sent_starting("inpfil  &OUT=vparA1_AU_ALL1"), c.update);
    // The run's progress window went with it, not left up with the last pair's text.
    EXPECT_FALSE(forms::find_form(frm_message::form_name)->visible());
  }
}

// A chain's update over reefs A1 and B, where only A1 has a model to update, stops before it sends a
// command and gives the chain its cause: B's model is missing and what makes it. The notice that would
// tell it beside the windows is held back by the chain, which names the cause in its own list. In
// rotated space B has neither the rotated model nor the unrotated one that its first update starts from.
TEST_F(VariogramRun, AChainRunOverAReefWithoutAModelNamesTheModelMissing) {
  struct Case {
    std::int16_t rotated;
    const char* reason;
  };
  const Case cases[] = {
      {kFalse,
       "Variography stopped: vparB_AU_all1.dm is missing. Variography with \"Model Variograms\" makes it."},
      {kTrue,
       "Variography stopped: rt_vparB_AU_all1.dm is missing. Variography in rotated space with \"Model "
       "Variograms\" makes it, or makes the unrotated vparB_AU_all1 that the first update in rotated space "
       "starts it from."},
  };
  const dialogs::NoticesToldByCaller told_by_the_chain;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotated);
    recorder.clear();
    select_reef_and_variable();
    forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);  // B
    perimeters("1\r\n", "1\r\n");
    parameters(1, 1);
    model("2", model_line("11", kModelRest));
    g_rotated = c.rotated;
    clear_last_failure_reason();
    chain_run();
    EXPECT_EQ(g_step_done, kFalse);
    EXPECT_EQ(last_failure_reason(), c.reason);
    EXPECT_TRUE(recorder.commands().empty());
    EXPECT_TRUE(driver.shown().empty());
  }
  g_rotated = kFalse;
}

TEST_F(VariogramRun, AChainRunThatRescalesNothingSendsNoReimport) {
  perimeters("1\r\n", "1\r\n");
  parameters(1, 1);
  model("2", model_line("21", kModelRest));  // no record of pair 11
  chain_run();
  for (const auto& command : recorder.commands()) EXPECT_EQ(command.rfind("inpfil", 0), std::string::npos);
  EXPECT_EQ(drives.read("c:\\proj\\log_variogram.txt").find("REFNUM"), std::string::npos);
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(VariogramRun, AnErrorStopsTheRunAndTellsTheUserWhere) {
  perimeters("1\r\n", "1\r\n");
  parameters(1, 1);
  recorder.raise_on("VGRAM", "VGRAM failed");
  forms::instance<frm_variogram>().show();
  driver.answer_input("Y");
  driver.expect_message(
      "The variogram run stopped with an error at reef A1, variable AU, domain 1, dip domain 1: VGRAM "
      "failed. "
      "The error is recorded in the error log.");
  m_variogram_model_p021();
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 301);
  EXPECT_EQ(error_log->entries()[0].unit_name, "m_variogram_model_p021.bas");
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_FALSE(forms::instance<frm_message>().loaded());
  EXPECT_FALSE(forms::instance<frm_variogram>().loaded());  // the step's windows went with the background
}

}  // namespace
