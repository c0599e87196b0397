#include "shared/output_name_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One rule for a name a person types for a file a step writes: a plain name of the project folder,
// no work file's name, none of the step's inputs, at most 64 characters with what the step adds.
TEST(OutputNameRule, TakesOnlyANameOfTheProjectFolderThatIsNoInputAndNoWorkFile) {
  const OutputNaming model{.reads = [] { return std::vector<std::string>{"A1_finmod_p", "A1dom_per.dm"}; }};
  const OutputNaming text{.reads = [] { return std::vector<std::string>{"wmodel"}; }, .with_extension = true};
  const OutputNaming suffix{.before = "A1_dil_"};
  const std::string longest(64, 'a');
  struct Case {
    const OutputNaming& naming;
    std::string typed;
    bool holds;
  };
  const Case cases[] = {
      {model, "A1_out", true},
      {model, "", false},
      {model, "a1_FINMOD_p", false},  // an input, whatever the case
      {model, "A1dom_per", false},    // the perimeter the step reads
      {model, "_tmp", false},         // work files' names
      {model, "_TMP1", false},
      {model, "_t1", false},
      {model, "_trial3", false},
      {model, "_t", false},  // Delete Temporary Files takes every "_t*.*"
      {model, "_T", false},
      {model, "a.csv", false},  // a model takes no extension
      {model, longest, true},
      {model, longest + "a", false},
      {text, "Whittle.csv", true},
      {text, "A1_finmod_p.dm", false},  // a Datamine model's name for a text file
      {text, "wmodel.DM", false},
      {text, "..\\other\\x.csv", false},
      {text, "../x.csv", false},
      {text, "C:x.csv", false},
      {text, "..", false},
      {text, ".csv", false},
      {text, "_tmpres.csv", false},
      {text, "_t.csv", false},
      {text, "x.csv.", false},  // Windows writes x.csv
      {text, "x.csv ", false},
      {text, "OXV.mdb", false},
      {text, "oxv.MDB", false},
      {suffix, "1510", true},
      {suffix, std::string(57, '1'), true},  // "A1_dil_" and 57: 64
      {suffix, std::string(58, '1'), false},
      {suffix, "a.b", false},
  };
  for (const Case& c : cases) EXPECT_EQ(output_name_holds(c.typed, c.naming), c.holds) << c.typed;
}

// A refused name is told why, judged by the whole file name it makes: the project's own files by what
// they are, the step's own log, a work file's "_t" and a closing dot. What the rule's words say already
// (a folder, a Datamine model) has no reason of its own.
TEST(OutputNameRule, SaysWhyANameIsRefusedByTheFileItMakes) {
  const OutputNaming text{.with_extension = true,
                          .own_files = {{"whittle_log.txt", "the run log of the Whittle exports"}}};
  const OutputNaming prefix{.after = "_<reef>mod"};
  const OutputNaming templates{.after = "_col.csv", .with_extension = true};
  const OutputNaming model{.reads = [] { return std::vector<std::string>{"A1dom_per"}; }};
  struct Case {
    const OutputNaming& naming;
    std::string typed;
    std::optional<std::string> problem;  // nothing: taken; empty: refused without a reason
  };
  const Case cases[] = {
      {text, "OXV.mdb", "OXV.mdb is the project's database"},
      {text, "Oxv.Mdb", "Oxv.Mdb is the project's database"},
      {text, "oxv_project.lock",
       "oxv_project.lock is the project's lock, which tells another workbench who holds the project"},
      {text, "dmjournal.txt", "dmjournal.txt is the journal of the commands sent to Datamine"},
      {text, "reef_4.txt", "reef_4.txt is the project's list of reef codes"},
      {text, "domtype.txt", "domtype.txt is the project's list of domain types"},
      {text, "cur_cutoff.txt", "cur_cutoff.txt is the project's cut-off grades"},
      {text, "whittle_log.txt", "whittle_log.txt is the run log of the Whittle exports"},
      {text, "_t", "\"_t\" begins \"_t\" as the steps' work files do, which Delete Temporary Files removes"},
      {text, "x.csv.", "\"x.csv.\" ends in a dot, which a file's name cannot end in"},
      {text, "x.csv ", "\"x.csv \" ends in a blank, which a file's name cannot end in"},
      {text, "../x.csv", ""},
      {text, "reef_5.txt", std::nullopt},
      // Windows gives a device's name to the device, whatever the extension.
      {text, "con", "con names a device, not a file"},
      {text, "Lpt1.rtf", "Lpt1.rtf names a device, not a file"},
      {prefix, "nul", std::nullopt},
      {text, "console", std::nullopt},
      // The Project Code prefix "_t" makes "_t_A1mod...", a work file's name.
      {prefix, "_t",
       "\"_t_<reef>mod\", the file it makes, begins \"_t\" as the steps' work files do, which Delete "
       "Temporary Files removes"},
      {prefix, "rr", std::nullopt},
      // The KWV prefix ends in a dot, the names it makes do not.
      {templates, "TMP.", std::nullopt},
      {templates, "_tmp",
       "\"_tmp_col.csv\", the file it makes, begins \"_t\" as the steps' work files do, which Delete "
       "Temporary "
       "Files removes"},
      {model, "a1DOM_PER", "\"a1DOM_PER\" names a file the step reads"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(output_name_problem(c.typed, c.naming), c.problem);
    // The box's and the input box's rule tells the reason beside what it wants.
    const forms::BoxRule rule = output_name_rule(c.naming);
    EXPECT_EQ(rule.holds(c.typed), !c.problem);
    EXPECT_EQ(rule.refusal(c.typed), c.problem && !c.problem->empty() ? c.problem : std::nullopt);
  }
}

}  // namespace
