#pragma once
// The end of a statistics run that collects its outputs in one report: the report's name asked of the
// user, and the save checked.
#include <optional>
#include <string>

namespace statistics {
class Application;
}

// Why a report was not made when the person cancelled its name.
inline constexpr const char* kNoReportName = "no name was given for the report";

// Asks for the text added to `prefix` ("stats_desc_"): the name is prefix + text + ".rtf" (the text may
// be empty); nothing when the person cancels. The name keeps the output-name rule of every file a
// person names (output_name_box.h): a refused text is told why and asked again; while a file of that
// name exists in the project directory the user is asked whether to overwrite it, and No asks for
// another text. The existing file is not deleted: the save replaces it.
std::optional<std::string> ask_report_name(const std::string& prefix, const std::string& prompt);

// The same for a whole file name offered as `default_name` ("Stats.rtf"): a name without an extension
// takes ".rtf", one with another is refused (the report is RTF); nullopt when the user cancels.
std::optional<std::string> ask_whole_report_name(const std::string& prompt, const std::string& default_name);

// Whether the file `name` may be written: true when there is none in the project directory, else the
// user's answer to the overwrite question, No its default.
bool may_overwrite(const std::string& name);

// Saves the active report as the file `name` of the project directory and closes it and the workbook.
// True when saved; otherwise the user is told why and the answer is false.
bool save_statistics_report(statistics::Application& app, const std::string& name);

// Ends the statistics application (its own quit, then the object's); failures are passed over, as the
// object is released either way.
void quit_statistics(statistics::Application& app);

// A report without a single output of the analysis is no result: the package is ended, the report is
// not saved, and the step `step` is told as not finished because of `why`, with what became of an
// earlier report the run removed (`earlier`, earlier_output.h) when it did. Answers false.
bool tell_report_unmade(statistics::Application& app, const std::string& step, const std::string& why,
                        const std::string& earlier = {});
