// The reef-model combinations of the Combine form and the chains: the model lists, the exact command
// texts, combined_model_log.txt, the refusals, and the addition of two models of different block sizes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "base/clock.h"
#include "blockmodels/frm_prop.h"
#include "combination/frm_combine.h"
#include "combination/m_combine_diff_p017.h"
#include "combination/m_combine_reefs_p020.h"
#include "combination/reef_model_fold.h"
#include "gradecontrol/frm_flag.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "shared/procedure_failure.h"
#include "support/shell_windows.h"

namespace {

using Lines = std::vector<std::string>;

void touch(const std::string& windows_path, const std::string& content = "") {
  std::ofstream(base::resolve(windows_path), std::ios::binary) << content;
}

bool main_window_shown() {
  const forms::Form* main = forms::find_form("frmMain");
  return main && main->visible();
}

// The package played by the recorder: every command writes its &OUT (an empty file will do), except
// the outputs a test names, and delete deletes; a field test finds AU_LDC only in the models a test
// names.
class Combining : public helpers_testing::RecordedProject {
 protected:
  Combining() {
    testing_support::register_shell_windows();
    touch("C:\\proj\\OXV.mdb");
    touch("C:\\proj\\reef_4.txt", "A1\r\nB\r\nC\r\n");
    base::set_clock([] { return base::DateTime{2026, 12, 31, 9, 5, 3}; });
    cutoffs(6);
    recorder.on_command("", [this](const std::string& command) {
      if (command.rfind("delete  &IN=", 0) == 0) {
        const std::string gone = command.substr(12, command.find(' ', 12) - 12);
        if (base::file_exists("C:\\proj\\" + gone + ".dm")) base::kill("C:\\proj\\" + gone + ".dm");
        return;
      }
      const auto at = command.find("&OUT=");
      if (at == std::string::npos) return;
      const std::string out = command.substr(at + 5, command.find(' ', at) - at - 5);
      if (out == "_tmpfield") {
        const auto in = command.substr(command.find("&IN=") + 4,
                                       command.find(' ', command.find("&IN=")) - command.find("&IN=") - 4);
        if (!with_ldc.count(in)) return;
      }
      if (!unwritten.count(out)) touch("C:\\proj\\" + out + ".dm");
    });
    // The outputs the tests name, as the package leaves them: what a form run reads its outcome from.
    for (const char* output : {"all_reefs", "ldc_all", "resgc", "gc_combined"})
      recorder.write_outputs(output);
  }
  ~Combining() override { base::reset_clock(); }

  static void cutoffs(int n) {
    std::string text = " " + std::to_string(n) + " \r\n";
    for (int i = 1; i <= n; ++i) text += " " + std::to_string(i) + " \r\n";
    touch("C:\\proj\\cur_cutoff.txt", text);
  }
  static frm_combine& form() { return forms::instance<frm_combine>(); }
  // Lists model files of the project that exist.
  static void list_models(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      touch(std::string("C:\\proj\\") + name + ".dm");
      form().List1.add_item(std::string("C:\\proj\\") + name + ".dm");
    }
  }
  void apply() {
    form().show();
    driver.click(form().Command2);
  }
  Lines commands() const {
    Lines out;
    for (const auto& c : driver.transcript)
      if (c.rfind("wait", 0) != 0) out.push_back(c);
    return out;
  }
  std::set<std::string> unwritten;  // outputs the package does not write
  std::set<std::string> with_ldc;   // scratch models that carry AU_LDC
};

const std::string kAbsentToZero1 =
    "extra  &IN=_tmp1 &OUT=_tmp1b @ECHO=0 "
    "'IF (TP1==absent())' 'TP1=0' 'END' 'IF (TP2==absent())' 'TP2=0' 'END' 'IF (TP3==absent())' 'TP3=0' "
    "'END' "
    "'IF (TP4==absent())' 'TP4=0' 'END' 'IF (TP5==absent())' 'TP5=0' 'END' 'IF (TP6==absent())' 'TP6=0' "
    "'END' "
    "'IF (TP7==absent())' 'TP7=0' 'END' 'IF (GP1==absent())' 'GP1=0' 'END' 'IF (GP2==absent())' 'GP2=0' "
    "'END' "
    "'IF (GP3==absent())' 'GP3=0' 'END' 'IF (GP4==absent())' 'GP4=0' 'END' 'IF (GP5==absent())' 'GP5=0' "
    "'END' "
    "'IF (GP6==absent())' 'GP6=0' 'END' 'IF (GP7==absent())' 'GP7=0' 'END' "
    "'IF (PROPG==absent())' 'PROPG=0' 'END' 'IF (AU_LDC==absent())' 'AU_LDC=0' 'END' '' 'GO'";

// The seven-class texts of one merge, as the package is to receive them.
TEST(ReefModelFold, SevenClassTexts) {
  EXPECT_EQ(absent_to_zero("_tmp1", "_tmp1b", reef_model_fields(7)), kAbsentToZero1);
  EXPECT_EQ(
      rename_built_model("_tmp1b", 7),
      "dmedit  &IN=_tmp1b @ECHO=0 @PRINT=0 'C' 'PROPG' 'PROPG1' 'C' 'AU_LDC' 'AU_LDC1' 'C' 'TP1' 'T1' 'C' "
      "'TP2' 'T2' 'C' 'TP3' 'T3' 'C' 'TP4' 'T4' 'C' 'TP5' 'T5' 'C' 'TP6' 'T6' 'C' 'TP7' 'T7' 'C' 'GP1' "
      "'G1' 'C' 'GP2' 'G2' 'C' 'GP3' 'G3' 'C' 'GP4' 'G4' 'C' 'GP5' 'G5' 'C' 'GP6' 'G6' 'C' 'GP7' 'G7' 'E'");
  EXPECT_EQ(weighted_grades("_tmpm2", "_tmpm1", 7),
            "extra  &IN=_tmpm2 &OUT=_tmpm1 @ECHO=0 'FLAG=0'"
            " 'AU_LDC=((AU_LDC*PROPG)+(AU_LDC1*PROPG1))/(PROPG+PROPG1)' 'GP1=((GP1*TP1)+(G1*T1))/(TP1+T1)' "
            "'GP2=((GP2*TP2)+(G2*T2))/(TP2+T2)' 'GP3=((GP3*TP3)+(G3*T3))/(TP3+T3)'"
            " 'GP4=((GP4*TP4)+(G4*T4))/(TP4+T4)' 'GP5=((GP5*TP5)+(G5*T5))/(TP5+T5)' "
            "'GP6=((GP6*TP6)+(G6*T6))/(TP6+T6)'"
            " 'GP7=((GP7*TP7)+(G7*T7))/(TP7+T7)' '' 'GO'");
  EXPECT_EQ(
      summed_proportions("_tmpm1", "_tmpm2", 7),
      "extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 'FLAG=0' 'PROPG=PROPG+PROPG1' 'TP1=TP1+T1' 'TP2=TP2+T2' "
      "'TP3=TP3+T3' 'TP4=TP4+T4' 'TP5=TP5+T5' 'TP6=TP6+T6' 'TP7=TP7+T7' "
      "'TOTTP=TP1+TP2+TP3+TP4+TP5+TP6+TP7' 'IF (TOTTP>1)' 'FLAG=1' 'TFAC=1/TOTTP' 'TP1=TP1*TFAC' "
      "'TP2=TP2*TFAC' 'TP3=TP3*TFAC' 'TP4=TP4*TFAC' 'TP5=TP5*TFAC' 'TP6=TP6*TFAC' 'TP7=TP7*TFAC' 'END' '' "
      "'GO'");
  EXPECT_EQ(
      erased_built_fields("_tmpm2", "_tmp1", 7),
      "extra  &IN=_tmpm2 &OUT=_tmp1 @ECHO=0 'ERASE (PROPG1)' 'ERASE(AU_LDC1)' 'ERASE (T1)' 'ERASE (T2)' "
      "'ERASE (T3)' 'ERASE (T4)' 'ERASE (T5)' 'ERASE (T6)' 'ERASE (T7)' 'ERASE (G1)' 'ERASE (G2)' "
      "'ERASE (G3)' 'ERASE (G4)' 'ERASE (G5)' 'ERASE (G6)' 'ERASE (G7)' 'GO'");
  // Four cut-offs: five classes, nothing of a sixth or seventh.
  EXPECT_EQ(summed_proportions("_tmpm1", "_tmpm2", 5).find("TP6"), std::string::npos);
  EXPECT_NE(summed_proportions("_tmpm1", "_tmpm2", 5).find("'TOTTP=TP1+TP2+TP3+TP4+TP5'"), std::string::npos);
}

// Combined Proportional Model ends naming the model it wrote and what it combined.
TEST_F(Combining, OneModelGetsItsLdcGradeAndNoMerge) {
  g_op_code = 1;
  form().Text1.set_text("all_reefs");
  list_models({"A1_model"});
  driver.expect_message("Complete: all_reefs written, combining A1_model.");
  apply();
  EXPECT_EQ(driver.transcript,
            (Lines{"unload-all-data", "extra  &IN=_tmpp &OUT=_tmpfield @ECHO=0 'A=AU_LDC' '' 'GO'", "wait 40",
                   "extra  &IN=_tmpp &OUT=_tmp1 @ECHO=0 'AU_LDC=0' 'GO'", "copy  &IN=_tmp1 &OUT=all_reefs",
                   "wait 40"}));
  EXPECT_FALSE(form().loaded());
  EXPECT_TRUE(main_window_shown());
  EXPECT_TRUE(log->entries().empty());
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(Combining, ThreeModelsAreFoldedInListOrderAndLogged) {
  g_op_code = 1;
  form().Text1.set_text("all_reefs");
  list_models({"A", "B", "C"});
  with_ldc = {"_tmpp", "_tmp2a"};  // every model carries its LDC grade
  driver.expect_message("Complete: all_reefs written, combining A, B and C.");
  apply();
  const Lines sent = commands();
  // Model 1 and each later model alike keep their AU_LDC.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "copy  &IN=_tmpp &OUT=_tmp1"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "copy  &IN=_tmp2a &OUT=_tmp2"), 2);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), kAbsentToZero1), 2);
  EXPECT_EQ(
      std::count(sent.begin(), sent.end(), "addmod  &IN1=_tmp1bs &IN2=_tmp2bs &OUT=_tmpm @TOLERNCE=0.00001"),
      2);
  EXPECT_EQ(sent.back(), "copy  &IN=_tmp1 &OUT=all_reefs");
  const std::string rule(84, '_');
  EXPECT_EQ(project.read_text("combined_model_log.txt"),
            rule + "\r\n \r\n Date : 12/31/26         Time :09:05:03\r\n \r\n" + rule +
                "\r\n\r\n"
                "Number of model files :  3 \r\n\r\n"
                "The following model files were selected:\r\n\r\n"
                "T1C:\\proj\\A.dm\r\n\r\n"
                "\r\nT2  C:\\proj\\B.dm\r\n\r\n"
                "\r\nT3  C:\\proj\\C.dm\r\n\r\n"
                "Combined model written : all_reefs\r\n");
}

TEST_F(Combining, ALaterModelWithoutLdcGradeGetsZero) {
  g_op_code = 1;
  form().Text1.set_text("all_reefs");
  list_models({"A", "B"});
  with_ldc = {"_tmpp"};
  driver.expect_message("Complete: all_reefs written, combining A and B.");
  apply();
  const Lines sent = commands();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "copy  &IN=_tmpp &OUT=_tmp1"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "extra  &IN=_tmp2a &OUT=_tmp2 @ECHO=0 'AU_LDC=0' 'GO'"),
            sent.end());
}

struct Refusal {
  const char* name;
  std::vector<const char*> models;
  const char* output;
  bool missing;
  const char* message;
};

class CombineRefusals : public Combining, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CombineRefusals, NothingIsSentAndTheMainWindowComesBack) {
  const Refusal& r = GetParam();
  g_op_code = 1;
  form().Text1.set_text(r.output);
  for (const char* m : r.models) list_models({m});
  if (r.missing) form().List1.add_item("C:\\proj\\gone.dm");
  driver.expect_message(r.message);
  apply();
  EXPECT_TRUE(driver.transcript.empty());
  EXPECT_TRUE(main_window_shown());
}

INSTANTIATE_TEST_SUITE_P(
    BeforeAnythingIsSent, CombineRefusals,
    ::testing::Values(
        Refusal{"EmptyList", {}, "out", false, "Add at least one model file"},
        Refusal{"MissingModel",
                {"A"},
                "out",
                true,
                "The model C:\\proj\\gone.dm does not exist: nothing was combined."},
        Refusal{"NameUnchanged",
                {"A"},
                "Text1",
                false,
                "Type the name of the output model (without blanks or quotes) in \"Output  Filename\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The output name is checked by its box before anything runs, for every combination of the form: a
// plain name of at most 64 characters that is none of the listed models (which the run would write
// over), and a model another step made is replaced only after a question. A name refused, or the
// question answered No, keeps the form and its list of models.
TEST_F(Combining, ARefusedOutputNameKeepsTheFormAndItsList) {
  list_models({"A1_finmod_p", "B_finmod_p"});
  touch("C:\\proj\\A1_pgeom.dm");
  const auto refused = [](const std::string& held, const std::string& reason = "") {
    return "The box \"Output  Filename\" of the Combine form must hold a file name of letters, digits and "
           "underscores, at most 64 of them, not beginning \"_t\" as the steps' work files do, not the name "
           "of a file the step reads (it holds " +
           held + ")." + (reason.empty() ? "" : " " + held + reason) + " Nothing was combined.";
  };
  const std::string input = " names a file the step reads.";
  const std::string work_file =
      " begins \"_t\" as the steps' work files do, which Delete Temporary Files removes.";
  const std::string question =
      "A1_pgeom.dm is there already: Geological Block Models made it. Replace it with the model of ";
  struct Case {
    std::int16_t op_code;
    std::string typed;
    std::string message;
  };
  const Case cases[] = {
      {1, "A1_finmod_p", refused("\"A1_finmod_p\"", input)},  // the step's own input
      {1, "b_FINMOD_P", refused("\"b_FINMOD_P\"", input)},    // names compare without regard to case
      {1, "a'b", refused("\"a'b\"")},
      // A work file's name: hidden from pickers, written over, removed.
      {1, "_tmp", refused("\"_tmp\"", work_file)},
      {300, "_t1", refused("\"_t1\"", work_file)},
      {1, std::string(65, 'x'), refused("\"" + std::string(60, 'x') + "...\", 65 characters")},
      {300, "B_finmod_p", refused("\"B_finmod_p\"", input)},
      {1, "A1_pgeom", question + "Combined Proportional Model?"},
      {300, "A1_pgeom", question + "Add Models with Different Block Sizes?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    g_op_code = c.op_code;
    form().Text1.set_text(c.typed);
    // The question is answered No; a refusal's box has OK alone.
    driver.expect_message(c.message, c.message.rfind(question, 0) == 0 ? dialogs::vbNo : dialogs::vbOK);
    apply();
    EXPECT_TRUE(driver.transcript.empty());
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(form().List1.list_count(), 2);
  }
}

// An expression that names a class the model lacks makes the package write nothing: the run stops there
// and names the model, and no output is written from older scratch files.
TEST_F(Combining, AnExpressionWithoutOutputStopsTheRun) {
  g_op_code = 1;
  form().Text1.set_text("all_reefs");
  list_models({"A", "B"});
  unwritten = {"_tmpm1"};
  touch("C:\\proj\\_tmpm1.dm");  // an earlier run's
  driver.expect_message(
      "Combining C:\\proj\\B.dm: the package wrote no _tmpm1 (does the model carry every class field?). The "
      "combination stopped.");
  apply();
  const Lines sent = commands();
  EXPECT_EQ(std::find_if(sent.begin(), sent.end(),
                         [](const auto& c) { return c.find("&OUT=all_reefs") != c.npos; }),
            sent.end());
  EXPECT_FALSE(base::file_exists("C:\\proj\\_tmpm1.dm")) << "the old scratch model went first";
  EXPECT_TRUE(main_window_shown());
}

struct ChainCase {
  const char* name;
  int site_profile;
  bool flag_loaded;
  int option;  // 5 "Add Reef Codes", 6 "Un Dil", 7 "Dil"
  Lines models;
  const char* output;
  bool rotated = false;  // the chain works in rotated space
};

class ChainLists : public Combining, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainLists, ModelsAndOutputFollowTheOptions) {
  const ChainCase& c = GetParam();
  g_site_profile = c.site_profile;
  touch("C:\\proj\\B_finmod_p.dm");  // B's combination wrote its final model, A1 has only its own
  touch("C:\\proj\\A1_finmod.dm");
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  forms::instance<frm_reefs>().rcb[2].set_value(forms::vbChecked);
  if (c.flag_loaded) {
    auto& flag = forms::instance<frm_flag>();
    flag.load();
    (c.option == 5 ? flag.Option5 : c.option == 6 ? flag.Option6 : flag.Option7).set_value(true);
  }
  g_rotated = c.rotated ? kTrue : kFalse;
  const ChainModels chain = chain_models();
  EXPECT_EQ(chain.models, c.models);
  EXPECT_EQ(chain.output, c.output);
  if (!c.flag_loaded) {
    const forms::Form* flag = forms::find_form("frm_flag");
    EXPECT_FALSE(flag && flag->loaded()) << "frm_flag is not loaded to be read";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, ChainLists,
    ::testing::Values(
        ChainCase{"UnDilProfile2", 2, true, 6, {"A1_finmod", "B_finmod_p"}, "gc_combined_undil"},
        ChainCase{"DilProfile2", 2, true, 7, {"A1_dil_mod", "B_dil_mod"}, "gc_combined_dil"},
        ChainCase{"ReefCodesProfile2", 2, true, 5, {"A1_dil_mod", "B_dil_mod"}, "gc_combined_dil"},
        ChainCase{"FormNotLoadedProfile2", 2, false, 7, {"A1_dil_mod", "B_dil_mod"}, "gc_combined_dil"},
        // Profile 5 never shows the options form: its chain combines the final models it made.
        ChainCase{"FormNotLoadedProfile5", 5, false, 7, {"A1_finmod", "B_finmod_p"}, "gc_combined_undil"},
        ChainCase{"UnDilProfile5", 5, true, 6, {"A1_finmod", "B_finmod_p"}, "gc_combined_undil"},
        // In rotated space the final models lie in rotated coordinates: the combination hands on the
        // models brought back to real coordinates, never rt_A1_finmod_p or a project's own A1_finmod.
        ChainCase{"RotatedProfile5", 5, false, 7, {"A1_urt", "B_urt"}, "gc_combined_undil", true},
        ChainCase{"DilProfile6", 6, true, 7, {"A1_finmod", "B_finmod_p"}, "gc_combined"},
        ChainCase{"UnDilProfile6", 6, true, 6, {"A1_finmod", "B_finmod_p"}, "gc_combined"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Combining, TheChainRunAddsTheGradeFieldAndWritesTheFixedName) {
  g_site_profile = 2;
  g_batch_flag = kTrue;  // as the chain runs it
  touch("C:\\proj\\A1_dil_mod.dm");
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  m_combine_reefs_p020(CombinationRun::Chain);
  EXPECT_EQ(g_step_done, kTrue);
  EXPECT_EQ(driver.transcript, (Lines{"unload-all-data", "copy  &IN=A1_dil_mod &OUT=_tmpp",
                                      "extra  &IN=_tmpp &OUT=_tmpfield @ECHO=0 'A=AU_LDC' '' 'GO'", "wait 40",
                                      "extra  &IN=_tmpp &OUT=_tmp1 @ECHO=0 'AU_LDC=0' 'GO'",
                                      "extra  &IN=_tmp1 &OUT=_tmp5 @ECHO=0 'DAU=GP1' 'GO'", "wait 40",
                                      "copy  &IN=_tmp5 &OUT=gc_combined_dil", "wait 40"}));
  EXPECT_TRUE(driver.shown().empty()) << "a chain run shows nothing";
}

// The package's copy leaves a combined model without records: the chain step did not finish, says
// so, and the earlier combined model is there again as it was. A stop before the copy leaves the
// earlier model alone.
TEST_F(Combining, AChainRunWhoseCombinedModelHasNoRecordsIsNotFinished) {
  g_site_profile = 2;
  g_batch_flag = kTrue;
  touch("C:\\proj\\A1_dil_mod.dm");
  touch("C:\\proj\\gc_combined_dil.dm", "an earlier model");
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  recorder.on_command("&OUT=gc_combined_dil", [](const std::string&) {
    touch("C:\\proj\\gc_combined_dil.dm");  // the package's empty file, after the fixture's model
  });
  clear_last_failure_reason();
  g_step_done = kTrue;
  m_combine_reefs_p020(CombinationRun::Chain);
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_EQ(last_failure_reason(),
            "gc_combined_dil cannot be read: file gc_combined_dil.dm is not a Datamine file; "
            "gc_combined_dil: the earlier one is kept");
  EXPECT_EQ(project.read_text("gc_combined_dil.dm"), "an earlier model");
  EXPECT_TRUE(driver.shown().empty()) << "the chain tells the outcome in its summary";
}

TEST_F(Combining, AChainWithAMissingModelIsLoggedAndSendsNothing) {
  g_site_profile = 2;
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  m_combine_reefs_p020(CombinationRun::Chain);
  EXPECT_TRUE(driver.transcript.empty());
  ASSERT_EQ(logged_numbers(), std::vector<int>{259});
  EXPECT_EQ(log->entries()[0].description, "The model A1_dil_mod.dm does not exist: nothing was combined.");
}

// Site profile 5's chain is the Grade Control window's: a final model it lacks is named with the
// window's own 7), not with a main-window step (whose design choice writes another model).
TEST_F(Combining, AChainOfSiteProfile5NamesTheWindowsStepForAMissingFinalModel) {
  g_site_profile = 5;
  forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  m_combine_reefs_p020(CombinationRun::Chain);
  EXPECT_TRUE(driver.transcript.empty());
  ASSERT_EQ(logged_numbers(), std::vector<int>{259});
  EXPECT_EQ(
      log->entries()[0].description,
      "The model A1_finmod_p.dm does not exist: nothing was combined. 7) Combine Geo and Grade Models of "
      "the Grade Control window, with \"Rotated space\" off, makes it.");
}

// The LDC combination of two models: both class sets renamed, merged without sorting, weighted and
// summed set by set, then AU and NAU; the output comes from _tmp2 and the log closes with dashes.
TEST_F(Combining, TwoLdcModelsAreFoldedSetBySet) {
  g_op_code = 2;
  form().Text1.set_text("ldc_all");
  list_models({"A", "B"});
  driver.expect_message("Complete: ldc_all written, combining A and B.");
  apply();
  const Lines sent = commands();
  const auto position = [&](const std::string& text) {
    return std::find(sent.begin(), sent.end(), text) - sent.begin();
  };
  const auto renames = position(rename_class_set("_tmp1b", kGradeClasses, 7));
  EXPECT_EQ(sent.at(static_cast<std::size_t>(renames + 1)), rename_class_set("_tmp1b", kLmClasses, 7));
  EXPECT_EQ(sent.at(static_cast<std::size_t>(renames + 2)),
            "addmod  &IN1=_tmp1b &IN2=_tmp2b &OUT=_tmpm @TOLERNCE=0.00001");
  EXPECT_EQ(rename_class_set("_tmp1b", kLmClasses, 2),
            "dmedit  &IN=_tmp1b @ECHO=0 @PRINT=0 'C' 'LMTP1' 'LMT1' 'C' 'LMTP2' 'LMT2' 'C' 'LMGP1' 'LMG1' "
            "'C' 'LMGP2' "
            "'LMG2' 'E'");
  EXPECT_LT(position(summed_class_proportions("_tmpm1", "_tmpm2a", kGradeClasses, 7)),
            position(summed_class_proportions("_tmpm2a", "_tmpm2", kLmClasses, 7)));
  EXPECT_EQ(sent.at(sent.size() - 2),
            "extra  &IN=_tmp2b &OUT=_tmp2 @ECHO=0 "
            "'WNAU1=((LMGP1*LMTP1)+(LMGP2*LMTP2)+(LMGP3*LMTP3)+(LMGP4*LMTP4))' "
            "'WNAU2=((LMGP5*LMTP5)+(LMGP6*LMTP6)+(LMGP7*LMTP7))' 'NAU=(WNAU1+WNAU2)/LMTOTTP' '' 'GO'");
  EXPECT_EQ(sent.back(), "copy  &IN=_tmp2 &OUT=ldc_all");
  const std::string log = project.read_text("LOG_combined_model_LDC.txt");
  EXPECT_EQ(log.substr(log.size() - 46), "--------------------------------------------\r\n");
}

// ---- Two models of different block sizes ----

class DifferentBlockSizes : public Combining {
 protected:
  DifferentBlockSizes() {
    g_op_code = 300;
    auto& origins = forms::instance<FRM_PROP>();
    const char* boxes[] = {"1000", "2000", "900", "10", "10", "5", "20", "20", "8"};
    for (int i = 1; i <= 9; ++i) origins.Text1[i].set_text(boxes[i - 1]);
    form().Text1.set_text("resgc");
    touch("C:\\proj\\gc_per.dm");
  }
};

TEST_F(DifferentBlockSizes, TheFormShowsItsNotesAndApplyAddsTheTwoModels) {
  form().load();
  EXPECT_TRUE(form().Label5.visible());
  EXPECT_TRUE(form().Label4.visible());
  list_models({"resource"});
  std::filesystem::create_directories(base::drive_folder('D') / "gc");  // a drive of its own, mapped
  touch("D:\\gc\\gcmod.dm");
  form().List1.add_item("D:\\gc\\gcmod.dm");  // chosen outside the project: copied in by its base name
  driver.answer_input("gc_per");
  driver.expect_message("complete");
  apply();
  EXPECT_EQ(
      commands(),
      (Lines{"unload-all-data", "selexy  &IN=gcmod &PERIM=gc_per &OUT=_tmpm *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
             "protom  &OUT=sprosli @ROTMOD=0 'N' 'Y' '1000' '2000' '900' '10' '10' '5' '20' '20' '8'",
             "slimod  &PROTO=sprosli &IN=resource &OUT=_tmpm1",
             "slimod  &PROTO=sprosli &IN=_tmpm &OUT=_tmpm2",
             "sort  &IN=_tmpm1 &OUT=_tmpm1s *KEY1=IJK @BINS=5 @ORDER=1",
             "sort  &IN=_tmpm2 &OUT=_tmpm2s *KEY1=IJK @BINS=5 @ORDER=1",
             "addmod  &IN1=_tmpm1s &IN2=_tmpm2s &OUT=_tmpm3 @TOLERNCE=0.0001",
             "sort  &IN=_tmpm3 &OUT=resgc *KEY1=IJK @BINS=5 @ORDER=1"}));
  EXPECT_TRUE(base::file_exists("C:\\proj\\gcmod.dm"));
  EXPECT_TRUE(main_window_shown());
  EXPECT_FALSE(form().loaded());
}

struct DiffRefusal {
  const char* name;
  int models;
  std::optional<std::string> polygon;
  const char* message;  // nothing for Cancel
};

class DifferentBlockSizesRefusals : public DifferentBlockSizes,
                                    public ::testing::WithParamInterface<DiffRefusal> {};

TEST_P(DifferentBlockSizesRefusals, NothingIsWrittenAndTheMainWindowComesBack) {
  const DiffRefusal& r = GetParam();
  for (int i = 1; i <= r.models; ++i) list_models({i == 1 ? "resource" : i == 2 ? "gcmod" : "third"});
  if (r.models == 2) driver.answer_input(r.polygon);
  if (r.models == 2 && r.polygon) driver.answer_input(std::nullopt);  // asked again, then cancelled
  if (*r.message) driver.expect_message(r.message);
  apply();
  EXPECT_EQ(commands(), Lines{"unload-all-data"});
  EXPECT_TRUE(main_window_shown());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DifferentBlockSizesRefusals,
    ::testing::Values(
        DiffRefusal{"OneModel", 1, std::nullopt, "Must select two models files to complete adding of models"},
        DiffRefusal{"ThreeModels", 3, std::nullopt,
                    "Must select two models files to complete adding of models"},
        DiffRefusal{"CancelledPolygon", 2, std::nullopt, ""},
        DiffRefusal{"MissingPolygon", 2, std::string("nopoly"),
                    "\"nopoly\" is no answer to \"Enter Grade Control Polygon File\": it must be "
                    "the name of a perimeter file in the project directory, without \".dm\". Type "
                    "it again, or press Cancel."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelNameOfEntry, TheBaseNameLessItsExtension) {
  EXPECT_EQ(model_name_of_entry("C:\\proj\\gcmod.dm"), "gcmod");
  EXPECT_EQ(model_name_of_entry("gcmod.dm"), "gcmod");
}

}  // namespace
