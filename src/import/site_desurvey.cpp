// The site import's desurvey commands, the split of BHA by hole type and the level band.
#include "import/site_desurvey.h"

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"

namespace site_import {

namespace {

const std::string kHeadOfEveryCommand = "holes3d   &COLLAR=col";
const std::string kOutputs = " &OUT=BHA &HOLESMRY=bhsum &ERRORS=bherror *BHID=BHID *XCOLLAR=XCOLLAR";
const std::string kIntervalFields = " *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO";
const std::string kSurveyFields = " *AT=AT *BRG=BRG *DIP=DIP";
const std::string kParameters = " @ENDPOINT=1 @PRINT=0 @ECHO=0";

// The command naming the survey (or not) and the sample files in order.
DesurveyCommand desurvey_of(bool with_survey, const std::vector<std::string>& samples, bool survey_fields,
                            bool rename) {
  std::string text = kHeadOfEveryCommand;
  if (with_survey) text += " &SURVEY=sur";
  for (std::size_t i = 0; i < samples.size(); ++i)
    text += " &SAMPLE" + std::to_string(i + 1) + "=" + samples[i];
  text += kOutputs + kIntervalFields;
  if (survey_fields) text += kSurveyFields;
  return {text + kParameters, samples, rename};
}

// A level box's text as a number, back in its shortest text form: "966.50" gives "966.5".
std::string level_text(const std::string& text) {
  const auto value = base::parse_number(text);
  if (!value) base::raise_error(base::err::kTypeMismatch);
  return base::trim(base::number_text(*value));
}

}  // namespace

std::optional<DesurveyCommand> site_desurvey_command(const SiteBoxes& boxes, bool batch) {
  if (boxes.strat_flag)
    return desurvey_of(true, {"ass", "strat", "geo", "magsus", "struct", "bhaflag"}, true, true);
  if (boxes.grade_flags) return std::nullopt;
  if (batch) return desurvey_of(true, {"ass", "strat"}, false, false);
  std::vector<std::string> samples;
  if (boxes.assay) samples.push_back("ass");
  if (boxes.stratigraphy) samples.push_back("strat");
  if (boxes.geology) samples.push_back("geo");
  if (boxes.magsus) samples.push_back("magsus");
  if (boxes.structure) samples.push_back("struct");
  return desurvey_of(boxes.survey, samples, true, true);
}

std::string summary_rename_command(const std::vector<std::string>& samples) {
  std::string text = "dmedit  &IN=bhsum @ECHO=0 @PRINT=0";
  for (std::size_t i = 0; i < samples.size(); ++i)
    text += " 'C' 'SAMPLE" + std::to_string(i + 1) + "' '" + samples[i] + "'";
  return text + " 'E'";
}

void split_by_hole_type(platform::DatamineObject& dm) {
  dm.ParseCommand("copy  &IN=bha &OUT=bhadd {BHTYPE='DD'}{BHTYPE='Core'}");
  dm.ParseCommand("copy  &IN=BHA &OUT=BHARC {BHTYPE='RC'}");
}

LevelBand level_band(const std::string& top_level, const std::string& base_level) {
  return {level_text(top_level), level_text(base_level)};
}

BandOutcome cut_to_level_band(platform::DatamineObject& dm, const std::string& top_level,
                              const std::string& base_level) {
  const LevelBand band = level_band(top_level, base_level);
  dm.ParseCommand("copy  &IN=bha &OUT=_tmp {Z<" + band.top + "}");
  const bool below_top = m_Get_NumOfsamp_f019("_tmp") > 0;
  dm.ParseCommand("copy  &IN=_tmp &OUT=bha {Z>" + band.base + "}");
  const bool in_band = below_top && m_Get_NumOfsamp_f019("bha") > 0;
  remove_scratch_file("_tmp.dm");
  if (!below_top) return BandOutcome::NoneBelowTop;
  return in_band ? BandOutcome::Kept : BandOutcome::NoneAboveBase;
}

std::string empty_band_message(BandOutcome outcome, const LevelBand& band) {
  const std::string which =
      outcome == BandOutcome::NoneBelowTop
          ? "no sample lies below the top level " + band.top + " m"
          : "no sample below the top level " + band.top + " m lies above the base level " + band.base + " m";
  return "The level band of Grade Control Options (base " + band.base + " m, top " + band.top +
         " m) keeps no sample of BHA: " + which + ".";
}

}  // namespace site_import
