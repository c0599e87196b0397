#pragma once
// Recording stand-ins for the steps of other subsystems that the grade-control chains call by name:
// each records its call with the operation code and batch flag it started with, and reports the
// outcome the test gives it (finished unless told otherwise). Stand-ins of the forms whose boxes
// the chains fill.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/errors.h"
#include "platform/forms.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace chain_testing {

class ImportForm : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_import2";
  ImportForm() : Form(form_name) {}
  forms::CheckBox Check1{*this, "Check1"};
  forms::CheckBox Check2{*this, "Check2"};
  forms::CheckBox Check3{*this, "Check3"};
  forms::CheckBox Check4{*this, "Check4"};
  forms::CheckBox Check10{*this, "Check10"};
};

class CompositeForm : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_comp";
  CompositeForm() : Form(form_name) {}
  forms::CheckBox Check3{*this, "Check3"};    // "Composite Over a Specific Interval"
  forms::CheckBox Check10{*this, "Check10"};  // "Combine(COMPALL1)"
};

// A form the chain only shows, hides or unloads.
template <const char* Name>
class PlainForm : public forms::Form {
 public:
  static constexpr const char* form_name = Name;
  PlainForm() : Form(form_name) {}
  forms::CommandButton Command1{*this, "Command1"};
};
inline constexpr char kIntervalForm[] = "frm_compspec";
inline constexpr char kDipToleranceForm[] = "diptol";
using IntervalForm = PlainForm<kIntervalForm>;

// "Dilution Options" as far as the chain reads it: the method, neither chosen in its design.
class DilutionForm : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_dilution";
  DilutionForm() : Form(form_name) {}
  forms::OptionButton Option1{*this, "Option1"};  // "Top and Bottom Skin (m)"
  forms::OptionButton Option2{*this, "Option2"};  // "Percentage to all blocks"
};

class StatisticsForm : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_db";
  StatisticsForm() : Form(form_name) {
    for (int i = 1; i <= 12; ++i) ch.add(i);
    Option2.set_container(Frame5);
    Option10.set_container(Frame4);
    for (forms::OptionButton* analysis : {&Option3, &Option4, &Option5, &Option6})
      analysis->set_container(Frame1);
  }
  forms::ControlArray<forms::CheckBox> ch{*this, "ch"};
  forms::Frame Frame1{*this, "Frame1"};             // analysis
  forms::Frame Frame4{*this, "Frame4"};             // top cut
  forms::Frame Frame5{*this, "Frame5"};             // basis
  forms::OptionButton Option2{*this, "Option2"};    // "Domains/Geo-Zones"
  forms::OptionButton Option3{*this, "Option3"};    // "Descriptive Stats"
  forms::OptionButton Option4{*this, "Option4"};    // "Histogram/Probability Plots"
  forms::OptionButton Option5{*this, "Option5"};    // "Decluster Statistics"
  forms::OptionButton Option6{*this, "Option6"};    // "Trend Surface Plots"
  forms::OptionButton Option10{*this, "Option10"};  // "Use krig top-cut"
  // The analysis chosen, by its option's name.
  std::string analysis() const {
    for (const forms::OptionButton* option : {&Option3, &Option4, &Option5, &Option6})
      if (option->value()) return option->name();
    return "none";
  }
};

// The steps' routines, recording.
class RecordedSteps {
 public:
  explicit RecordedSteps(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      shell::register_step_routine(name, [this, name] {
        calls.push_back(name + " op=" + std::to_string(g_op_code) + " batch=" + std::to_string(g_batch_flag));
        if (on_call.count(name)) on_call[name]();
        if (raising.count(name)) throw base::RuntimeError(5, name + " went wrong");
        if (failing.count(name))
          g_step_done = kFalse;
        else if (!silent.count(name))
          g_step_done = kTrue;
      });
  }
  std::vector<std::string> calls;
  std::set<std::string> failing;  // report that they did not finish (g_step_done 0)
  std::set<std::string> silent;   // report nothing
  std::set<std::string> raising;  // raise an error out of the call
  std::map<std::string, std::function<void()>> on_call;
};

}  // namespace chain_testing
