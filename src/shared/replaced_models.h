#pragma once
// A file a person names for a step to write may already be there. One the step itself made earlier
// (a file of the step's own in the table of step_outputs.h, or one it wrote under the person's name
// since the program started) is written over as the step always did. Any other is replaced only when
// the person says so, to a question that names what it is: the model of another step (the geological
// model of Geological Block Models under a name given to Final Models), or a file no step makes (the
// person's own earlier result, the project's reef list). No is the default: nothing is lost to a name
// typed by mistake.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "shared/output_name_rule.h"

// Whether `step` may write `file` (a file name of the project directory with its extension): true
// when no such file is there or the step made it; otherwise the person is asked, and true only for
// Yes. A file the step may write is counted as the step's from then on.
bool may_replace_file(std::string_view step, const std::string& file);
// The same for the Datamine model `model` (without ".dm").
bool may_replace_model(std::string_view step, const std::string& model);

// A name for the files `step` writes, asked through the file-name box of output_name_box.h under the
// output-name rule of `naming`; `files_of` gives the files an answer names (the diluted model of each
// reef, "A1_dil_" + the answer + ".dm"). A file that is there already is replaced only after the
// question above; No brings the box back for another name. Nothing for Cancel.
std::optional<std::string> ask_output_name(
    std::string_view step, const dialogs::InputRequest& request, const OutputNaming& naming,
    const std::function<std::vector<std::string>(const std::string&)>& files_of);
