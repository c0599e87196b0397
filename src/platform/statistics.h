#pragma once
// The statistics package as automation objects, as the statistics steps drive it: an application
// that imports a CSV extract into a spreadsheet, adds logarithm variables, runs analyses whose
// options are set on their dialog, routes chosen outputs into one report, and saves the report as
// RTF. The numbers are our own computations (docs/statistics-standin.md); pictures come from the
// chart service (platform/charts.h).
//
//   auto app = statistics::create_application();
//   auto& sheet = app->ImportTextAuto(g_project_dir + "\\_tcomp2.csv", 44, 1, 0, false, false, true);
//   sheet.set_visible(true);
//   sheet.VariableName(1, "DOM3_ALL1_A_AU");
//   sheet.AddVariables("Ln_DOM3_ALL1_A_AU", 2, 1, 0, 8, -9999.0, "0.0000", "=Log(DOM3_ALL1_A_AU)");
//   sheet.Recalculate(3);
//   auto& analysis = app->Analysis(1301, sheet);
//   analysis.Dialog().set("Statistics", 0);
//   analysis.Run();
//   analysis.Dialog().set("Variables", "1 3");
//   analysis.Dialog().set("ValidN", true);  ... every option in the step's order
//   analysis.RouteOutput(analysis.Dialog().Summary()).set_visible(true);
//   app->ActiveSpreadsheet().Close();
//   app->set_visible(true);
//   ...
//   app->ActiveReport().Activate();
//   app->ActiveReport().set_SelectionText("End of Descriptive Statistics 13/12/2026");
//   app->ActiveReport().SaveAs(g_project_dir + "\\stats_desc_x.rtf");
//   app->ActiveReport().Close();
//   app->ActiveWorkbook().Close();
//   app->ApplicationQuit();
//   app->Quit();
//
// Analyses: code 1301 is the basic statistics module, whose start panel's "Statistics" option picks
// 0 descriptive statistics (output Summary), 1 correlation matrices (outputs Summary and
// ScatterplotMatrix over "VariableList" / "ResultsVariables"), 9 frequency tables (outputs Histograms
// and NormalProbabilityPlots over "Variables"); code 11033 draws trend surfaces (output Graphs over
// "Variables" "x | y | z", "FitType" 0 plane, 1 quadratic, title from Options "title"). Variable
// lists are numbers of the spreadsheet's variables separated by blanks, with ranges ("1-2 4-5") and
// "|" between the lists of a graph ("1 | 2 | 3").
//
// Failures raise base::RuntimeError: 5 for a call the object does not offer in its state or a value
// it cannot use (an unknown variable, a list it cannot read, a formula other than =Log(name)),
// 53 for a missing import file, 75 when the report cannot be written. Every call is recorded
// (StatisticsRecorder), so step tests can read which options, outputs, titles and saves reached the package,
// and have a chosen call fail.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace statistics {

// An option's value as the step sets it: a flag, a whole number, a number or a text.
using OptionValue = std::variant<bool, long, double, std::string>;
// The value as text: True/False, numbers in their shortest form, texts as they are.
std::string option_text(const OptionValue& value);

// One call that reached the package: the object ("Application", "Spreadsheet", "Analysis",
// "Dialog", "Dialog.Options", "Report", "Workbook", ...), the member, and its argument(s) as text.
struct StatisticsCall {
  std::string object;
  std::string member;
  std::string value;
};

// Records every call of every statistics object while it lives (installed by its constructor).
class StatisticsRecorder {
 public:
  StatisticsRecorder();
  ~StatisticsRecorder();
  StatisticsRecorder(const StatisticsRecorder&) = delete;
  StatisticsRecorder& operator=(const StatisticsRecorder&) = delete;

  const std::vector<StatisticsCall>& calls() const { return calls_; }
  // The calls of one member, in order ("SaveAs", "RouteOutput", "title", ...), case ignored.
  std::vector<StatisticsCall> calls_of(std::string_view member) const;
  // The call of `member` raises error `number` with `description` (before it takes effect).
  void raise_on(std::string member, std::string description = "Automation error", int number = 440);
  void record(const StatisticsCall& call);

 private:
  struct Failure {
    std::string member, description;
    int number;
  };
  std::vector<StatisticsCall> calls_;
  std::vector<Failure> failures_;
};

class Application;
class Analysis;

// A property bag: every option set is kept under its name (case ignored), with groups of options of
// its own ("Options", "CategoryOne", ...).
class OptionBag {
 public:
  explicit OptionBag(std::string object_name) : object_(std::move(object_name)) {}
  void set(std::string_view name, OptionValue value);
  bool has(std::string_view name) const;
  const OptionValue* find(std::string_view name) const;
  bool flag(std::string_view name, bool otherwise = false) const;
  double number(std::string_view name, double otherwise = 0) const;
  std::string text(std::string_view name, std::string otherwise = {}) const;
  OptionBag& group(std::string_view name);
  const std::string& object_name() const { return object_; }

 private:
  std::string object_;
  std::map<std::string, OptionValue> values_;  // by upper-case name
  std::map<std::string, std::unique_ptr<OptionBag>> groups_;
};

// An output of an analysis that can be routed into the report.
class Output {
 public:
  Output(Analysis* analysis, std::string name, bool routed)
      : analysis_(analysis), name_(std::move(name)), routed_(routed) {}
  const std::string& name() const { return name_; }
  // Visible = True on a routed output computes it and puts it into the report, as a section of its
  // own after the report's other sections; on an output that is not routed it only shows it.
  void set_visible(bool visible);

 private:
  Analysis* analysis_;
  std::string name_;
  bool routed_;
};

// The dialog of an analysis' current panel: its options, and the outputs it offers.
class AnalysisDialog : public OptionBag {
 public:
  explicit AnalysisDialog(Analysis* analysis) : OptionBag("Dialog"), analysis_(analysis) {}
  Output Summary() { return output("Summary"); }
  Output ScatterplotMatrix() { return output("ScatterplotMatrix"); }
  Output Histograms() { return output("Histograms"); }
  Output NormalProbabilityPlots() { return output("NormalProbabilityPlots"); }
  Output Graphs() { return output("Graphs"); }
  Output CorrelationMatrix() { return output("CorrelationMatrix"); }
  OptionBag& Options() { return group("Options"); }
  OptionBag& CategoryOne() { return group("CategoryOne"); }
  OptionBag& CategoryTwo() { return group("CategoryTwo"); }

 private:
  Output output(std::string name) { return statistics::Output(analysis_, std::move(name), false); }
  Analysis* analysis_;
};

// The spreadsheet of an imported extract: variables (columns) of cases (rows). A value is a number
// or missing (NaN; shown as the missing-data code -9999); the text of every imported item is kept.
class Spreadsheet {
 public:
  struct Variable {
    std::string name;
    std::string format = "General";
    double missing_code = -9999.0;
    std::string formula;
    std::vector<double> values;
    std::vector<std::string> texts;
  };

  Spreadsheet(Application& application, std::string name) : app_(&application), name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  int variable_count() const { return static_cast<int>(variables_.size()); }
  int case_count() const;
  // Variable i (1-based); error 5 when there is none.
  const Variable& variable(int i) const;
  // The values of variable i (NaN for missing).
  const std::vector<double>& values(int i) const { return variable(i).values; }

  void set_visible(bool visible);
  std::string VariableName(int i) const { return variable(i).name; }
  void VariableName(int i, std::string_view name);
  void VariableFormatString(int i, std::string_view format);
  // Inserts `count` variables named `name` after variable `after` (0: before the first), with the
  // missing-data code, display format and formula given; their values are computed by Recalculate.
  void AddVariables(std::string_view name, int after, int count, int unused, int type, double missing_code,
                    std::string_view format, std::string_view formula);
  // Computes variable j from its formula "=Log(name)": the natural logarithm of the variable of that
  // name (case ignored), missing where that is missing, zero or negative.
  void Recalculate(int j);
  // Closes the spreadsheet unsaved; it is no longer the active one.
  void Close();

 private:
  friend class Application;
  Variable& variable_at(int i);
  void record(std::string member, std::string value) const;

  Application* app_;
  std::string name_;
  std::vector<Variable> variables_;
};

// The report that collects the routed outputs of a run.
class Report {
 public:
  // What a section holds, in order.
  struct Table {
    std::vector<std::vector<std::string>> rows;  // the first row carries the column titles
    std::vector<std::vector<bool>> marked;       // the same shape; cells to notice (significant r)
  };
  struct Picture {
    std::string title;
    std::string png;  // empty when no chart service was installed: the title stands in its place
    int width = 0, height = 0;
  };
  struct Text {
    std::string text;
  };
  using Block = std::variant<Text, Table, Picture>;
  struct Section {
    std::string heading;
    std::vector<Block> blocks;
  };

  explicit Report(Application& application) : app_(&application) {}
  const std::vector<Section>& sections() const { return sections_; }
  void add_section(Section section) { sections_.push_back(std::move(section)); }

  void Activate();
  // Places a text at the end of the report, as a paragraph of its own.
  void set_SelectionText(std::string_view text);
  // Writes the report as RTF to a Windows path: each section a bold heading and its blocks, pictures
  // as PNG across the text width. Error 75 when it cannot be written, so that the caller can say so.
  void SaveAs(std::string_view windows_path);
  // The report as RTF, as SaveAs writes it.
  std::string rtf() const;
  void Close();

 private:
  void record(std::string member, std::string value) const;
  Application* app_;
  std::vector<Section> sections_;
};

class Workbook {
 public:
  explicit Workbook(Application& application) : app_(&application) {}
  void Close();

 private:
  Application* app_;
};

// An analysis on a spreadsheet.
class Analysis {
 public:
  Analysis(Application& application, int code, std::shared_ptr<Spreadsheet> sheet);
  int code() const { return code_; }
  AnalysisDialog& Dialog() { return dialog_; }
  OptionBag& AnalysisOption() { return analysis_option_; }
  // Accepts the start panel; the basic statistics module then shows the panel its "Statistics"
  // option chose (0, 1 or 9; error 5 for another).
  void Run();
  Output RouteOutput(const Output& output);

 private:
  friend class Output;
  void produce(const std::string& output);
  Application* app_;
  int code_;
  std::shared_ptr<Spreadsheet> sheet_;
  AnalysisDialog dialog_{this};
  OptionBag analysis_option_{"AnalysisOption"};
  int panel_ = -1;  // the "Statistics" choice accepted by Run
};

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens a CSV file (a Windows path) as a new spreadsheet, which becomes the active one: the first
  // line names the variables, each further line is a case; items are split at commas and unquoted;
  // an empty item, one that is not a number, one equal to -9999 and the mining package's absent value
  // (-1E+30, anything at or below -0.99999E30) are missing, their text kept.
  // Error 53 when the file is missing. The other arguments are recorded only.
  Spreadsheet& ImportTextAuto(std::string_view windows_path, int delimiter = 44, int first_line = 1,
                              int skip = 0, bool a = false, bool b = false, bool names_in_first_line = true);
  // The spreadsheet imported last and not closed; an empty one when there is none (the correlation
  // step reaches the package through it before importing anything).
  Spreadsheet& ActiveSpreadsheet();
  Report& ActiveReport();
  Workbook& ActiveWorkbook();
  // A new analysis of the given code (1301 or 11033; error 5 for another) on a spreadsheet.
  statistics::Analysis& Analysis(int code, Spreadsheet& spreadsheet);
  void set_visible(bool visible);
  bool visible() const { return visible_; }
  // Application.Quit and Quit: recorded; the object is released by the caller.
  void ApplicationQuit();
  void Quit();

  void record(std::string object, std::string member, std::string value) const;

 private:
  friend class Spreadsheet;
  std::vector<std::shared_ptr<Spreadsheet>> sheets_;
  std::vector<std::unique_ptr<statistics::Analysis>> analyses_;
  std::unique_ptr<statistics::Report> report_;
  std::unique_ptr<statistics::Workbook> workbook_;
  bool visible_ = false;
};

// Creates the package's application object (it is created when a step first uses it).
std::unique_ptr<Application> create_application();

}  // namespace statistics
