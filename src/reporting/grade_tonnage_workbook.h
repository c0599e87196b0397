#pragma once
// The grade-tonnage curve in a spreadsheet: a new workbook whose active sheet holds the title, the
// column headings and the rows of the last model tabled, with a line chart of its tonnage and
// average grade per cut-off, for the user to edit and keep as a macro-enabled workbook.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/excel.h"
#include "reporting/grade_tonnage.h"

class GradeTonnageWorkbook {
 public:
  // Starts the spreadsheet program and adds a new workbook (no template).
  GradeTonnageWorkbook();
  // A run that did not finish closes the program without saving or handing anything over.
  ~GradeTonnageWorkbook();
  GradeTonnageWorkbook(const GradeTonnageWorkbook&) = delete;
  GradeTonnageWorkbook& operator=(const GradeTonnageWorkbook&) = delete;

  // Makes the program visible and writes B2 and the headings of row 3.
  void write_headings();
  // Rows 4 .. 3 + classes: the model's name, the date, the cut-off text and the table's columns.
  void write_rows(const std::string& model, const std::string& date, const std::vector<std::string>& cutoffs,
                  const GradeTonnageTable& table);
  // A line chart of D3:E(3 + classes) over the cut-offs of column C (tonnage in thousands, the grade
  // on the secondary axis, the legend at the bottom).
  void add_chart(int classes);
  // Gives the workbook, as it stands, to the desktop so that the user sees and edits it: a new
  // workbook as a working copy in the current directory ("Book1.xlsx").
  void hand_to_user();
  // Saves the active workbook as a macro-enabled workbook (format 52), with the user's edits of the
  // working copy; the working copy then goes.
  void save_as(const std::string& windows_path);
  // Quits the program at the run's end; the working copy goes, as on every other end of the run.
  void quit();

 private:
  // Removes the working copy hand_to_user() made, when there is one: no file of the run's own stays in
  // the project after it.
  void remove_working_copy();

  std::unique_ptr<office::ExcelApplication> excel_;
  std::string working_copy_;  // its Windows path; empty when none was made
};
