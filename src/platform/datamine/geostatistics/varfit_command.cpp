// varfit: a variogram model fitted to an experimental variogram and saved in a model file. The
// package fits interactively in its fitting window; the stand-in fits every direction by itself
// (automatic_fit.h) and hands that fit to the geologist: as the answers file's varfit line edits it,
// or in the fitting window the running program installs (fitting_window.h), or, with neither, as it
// is.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/text_rules.h"
#include "platform/datamine/command_parameters.h"
#include "platform/datamine/command_registry.h"
#include "platform/datamine/geostatistics/automatic_fit.h"
#include "platform/datamine/geostatistics/fitting_window.h"
#include "platform/datamine/interactive_answers.h"
#include "platform/datamine/number_text.h"

namespace platform::dm {

namespace {

// The model number a v-file's name carries: "v" reef "d" domain and dip digits "_" ..., the digits
// after the last "d" before the first "_" (vA1d11_AU_ALL1 gives 11); nothing for another name.
std::optional<double> number_in_name(const std::string& name) {
  const auto head = name.substr(0, name.find('_'));
  const auto d = head.find_last_of("dD");
  if (d == std::string::npos || d + 1 >= head.size()) return std::nullopt;
  const auto digits = head.substr(d + 1);
  if (digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stod(digits);
}

// The answers file's varfit line: "none" is the user's cancel; otherwise NAME=value items: VREFNUM,
// the model's number; STRUCTURES, 1 or 2, for the automatic fit; and any other field of the model
// record, the values the user gave the model.
struct VarfitAnswer {
  bool cancel = false;
  std::optional<double> number;
  int structures = 2;
  std::vector<std::pair<std::string, std::string>> fields;  // name (upper case), value as given
};

std::optional<VarfitAnswer> take_answer(const CommandContext& context) {
  const auto line = take_interactive_line(context, "varfit");
  if (!line) return std::nullopt;
  VarfitAnswer answer;
  if (base::iequals(*line, "none")) {
    answer.cancel = true;
    return answer;
  }
  std::istringstream items(*line);
  for (std::string item; items >> item;) {
    const auto equals = item.find('=');
    if (equals == std::string::npos || equals == 0)
      reject("\"" + item + "\" of the varfit answer in " + std::string(kInteractiveAnswersFile) +
             " is not NAME=value");
    const auto name = base::to_upper(item.substr(0, equals));
    const auto text = item.substr(equals + 1);
    if (name == "STRUCTURES") {
      if (text != "1" && text != "2")
        reject("STRUCTURES=" + text + " of the varfit answer is neither 1 nor 2");
      answer.structures = text == "1" ? 1 : 2;
    } else if (name == "VREFNUM") {
      const auto number = number_in_text(text);
      if (!number || *number < 0 || *number != std::floor(*number) || *number > 1e9)
        reject("VREFNUM=" + text + " of the varfit answer is not a whole number");
      answer.number = *number;
    } else if (std::find(kVariogramRecordFields.begin(), kVariogramRecordFields.end(), name) !=
               kVariogramRecordFields.end()) {
      answer.fields.emplace_back(name, text);
    } else {
      reject(item + " of the varfit answer: " + name + " is not a field of the model");
    }
  }
  return answer;
}

// The user's values put into the fitting, or the command rejected naming the first that cannot be.
void apply_answer(const VarfitAnswer& answer, VariogramFitting& fitting) {
  for (const auto& [name, text] : answer.fields) {
    const auto value = number_in_text(text);
    if (!value || !fitting.set_field(name, *value))
      reject(name + "=" + text + " of the varfit answer is not a value " + name + " can take");
  }
}

// The model number: VREFNUM of the answer, else from the v-file's name, else 1 (journaled).
double model_number(const std::optional<VarfitAnswer>& answer, const std::string& in_name,
                    CommandContext& context) {
  if (answer && answer->number) return *answer->number;
  if (const auto number = number_in_name(in_name)) return *number;
  context.note("no VREFNUM answered and none in the name " + in_name + ": the model is numbered 1");
  return 1;
}

std::size_t named_field(const CommandText& command, const Table& table, const char* name) {
  const auto field_name = required_field_name(command, name);
  const int f = table.find(field_name);
  if (f < 0 || !table.is_numeric(static_cast<std::size_t>(f)))
    reject("*" + std::string(name) + "=" + field_name +
           " is not a numeric field of the experimental variogram");
  return static_cast<std::size_t>(f);
}

// The points of the v-file by direction (its AZI and DIP, in the order they first come), each
// weighted by NUMPAIRS / AVE.DIST^2, or equally when the file has no NUMPAIRS; records without a
// direction, a value or a distance above 0 (or, with NUMPAIRS, without pairs) are left out.
std::vector<ExperimentalDirection> directions_of(const CommandText& command, const Table& v) {
  const auto dist = named_field(command, v, "AVE.DIST"), gamma = named_field(command, v, "VGRAM");
  const auto azi = named_field(command, v, "AZI"), dip = named_field(command, v, "DIP");
  const int pairs_field = v.find("NUMPAIRS");
  std::vector<ExperimentalDirection> directions;
  for (std::size_t r = 0; r < v.rows(); ++r) {
    const double azimuth = v.number(azi, r), down = v.number(dip, r);
    const double h = v.number(dist, r), g = v.number(gamma, r);
    if (is_absent(azimuth) || is_absent(down) || is_absent(h) || is_absent(g) || !(h > 0)) continue;
    VariogramPoint point{h, g, 1, 0};
    if (pairs_field >= 0) {
      point.pairs = v.number(static_cast<std::size_t>(pairs_field), r);
      if (is_absent(point.pairs) || !(point.pairs > 0)) continue;
      point.weight = point.pairs / (h * h);
    }
    auto at = std::find_if(directions.begin(), directions.end(), [&](const ExperimentalDirection& d) {
      return d.direction.azimuth == azimuth && d.direction.dip == down;
    });
    if (at == directions.end()) {
      directions.emplace_back();
      directions.back().direction = {azimuth, down};
      at = directions.end() - 1;
    }
    at->points.push_back(point);
  }
  return directions;
}

// The record of the model's number in the model file, the window's start; a record the window
// cannot start from is journaled and the window starts from the automatic fit.
std::optional<VariogramRecord> stored_model(CommandContext& context, const std::string& out_name,
                                            double number) {
  if (!context.table_exists(out_name)) return std::nullopt;
  std::string why_not;
  auto stored = stored_variogram_record(context.read_table(out_name), number, why_not);
  if (!why_not.empty())
    context.note("the fitting window starts from the automatic fit: the stored " + why_not);
  return stored;
}

// The model saved as the record of its number: over the stored record the fitting started from,
// only what differs from it.
void save_model(CommandContext& context, const std::string& out_name, const VariogramFitting& fitting) {
  Table vpar = context.table_exists(out_name) ? context.read_table(out_name) : Table();
  put_variogram_record(vpar, fitting.record(), out_name, fitting.stored() ? &*fitting.stored() : nullptr);
  context.write_table(out_name, vpar);
}

// For the journal, what a save over the stored record changed: "; over the stored record, changed
// NUGGET, ST1PAR2" ("changed nothing").
std::string changes_to_stored(const VariogramFitting& fitting) {
  if (!fitting.stored() || fitting.stored()->number != fitting.record().number) return {};
  std::string changed;
  const auto mask = fitting.changed_fields();
  for (std::size_t i = 0; i < mask.size(); ++i)
    if (mask[i]) changed += (changed.empty() ? "" : ", ") + std::string(kVariogramRecordFields[i]);
  return "; over the stored record, changed " + (changed.empty() ? std::string("nothing") : changed);
}

// "varfit  &IN=vA1d11_AU_ALL1 &OUT=vparA1_AU_ALL1 *AVE.DIST=AVE.DIST *VGRAM=VGRAM *AZI=AZI *DIP=DIP
// '' '+' '!'": the model fitted to every direction's points (nugget and one or two spherical
// structures), then the geologist's: the answers file's varfit line, else the fitting window (which
// starts from the record the model file holds under the model's number, when it holds one), else
// the automatic fit as it is; saved as the record of its VREFNUM in &OUT. The answers are the package's
// window prompts and are not used. A cancel (the answers file's "varfit none", the window closed
// without saving) rejects the command and writes nothing.
void run_varfit(const CommandText& command, CommandContext& context) {
  const auto in_name = context.required_file(command, "IN");
  const auto out_name = context.required_file(command, "OUT");
  const auto directions = directions_of(command, context.read_table(in_name));
  const auto points = point_count(directions);
  if (points < 3)
    reject("the experimental variogram " + in_name + " has " + std::to_string(points) +
           " points; at least 3 are needed");
  const auto answer = take_answer(context);
  if (answer && answer->cancel)
    reject("the fitting of " + in_name + " was cancelled: " + out_name + " is not written");

  const int structures = answer ? answer->structures : 2;
  const auto automatic =
      automatic_variogram_fit(directions, structures, model_number(answer, in_name, context));
  const bool in_window = !answer && fitting_window_installed();
  VariogramFitting fitting(in_name, out_name, directions, automatic,
                           in_window ? stored_model(context, out_name, automatic.number) : std::nullopt);
  std::string how = "automatically";
  if (answer) {
    apply_answer(*answer, fitting);
    if (!answer->fields.empty()) how = "by the answers in " + std::string(kInteractiveAnswersFile);
  } else if (const auto saved = open_fitting_window(fitting)) {
    if (!*saved)
      reject("the fitting window of " + in_name + " was closed without saving: " + out_name +
             " is not written");
    how = "in the fitting window";
  }
  save_model(context, out_name, fitting);
  context.note("model " + format_number(fitting.record().number) + " fitted " + how + " to " +
               std::to_string(points) + " points" +
               (directions.size() > 1 ? " in " + std::to_string(directions.size()) + " directions" : "") +
               ": " + describe(fitting.record()) + changes_to_stored(fitting));
}

const CommandRegistration varfit_command({"varfit"}, run_varfit);

}  // namespace

}  // namespace platform::dm
