#pragma once
// What the reef-coding steps of grade control share: the ticked reefs, the selection of one reef's
// samples by its solid or its stacked perimeters, the join of the per-reef interval files, the
// samples found in more than one reef, the desurvey that rebuilds a samples file, and the checks
// made before any command is sent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/box_numbers.h"

namespace forms {
class Form;
}
namespace platform {
class DatamineObject;
}
class Procedure;

// The samples file of the flag steps: bhabl in site profile 6, else bha.
const char* flag_samples_file();

// The last copy of a rebuilt samples file: the samples whose ASS_USE is "Y", or all of them when the
// file has no ASS_USE.
void keep_used_samples(platform::DatamineObject& dm, const std::string& from, const std::string& samples);

// The indexes 1..39 of the ticked boxes of frm_reefs.rcb, in ascending order.
std::vector<std::int16_t> ticked_reef_indexes();

// The samples of reef box `index` (code `reef`) in `samples`, into _tmp: inside the reef's solid
// (domain types 1 and 2, the triangles of reef_tr with its wireframe value) or inside its stacked
// perimeters of reef_per, 10 m above and 0 m below (domain type 3).
void select_reef_samples(platform::DatamineObject& dm, const std::string& samples, std::int16_t index,
                         const std::string& reef);
// The same selection by perimeters from an input other than the samples file itself.
std::string reef_perimeter_selection(const std::string& input, const std::string& reef);

// Joins _tmpf1.._tmpf<count> into _tmpf, one after the other.
void join_reef_files(platform::DatamineObject& dm, int count);

// The sorted intervals `sorted` (by BHID and FROM, the reefs' own order kept among equal keys) with an
// interval that lies in several ticked reefs kept once, for the first of those reefs: `sorted` when
// there is no such interval, else `unique`, written here. The user is told how many there were.
// Only a run of more than one reef can have them.
std::string keep_first_reef(Procedure& p, platform::DatamineObject& dm, const std::string& sorted,
                            const std::string& unique, int reef_count);

// The coded intervals of the `count` ticked reefs in _tmpfs: joined, sorted by BHID and FROM into
// `sorted`, each interval once (keep_first_reef), intervals from -0.1 m down.
void order_coded_intervals(Procedure& p, platform::DatamineObject& dm, int count, const std::string& sorted);

// The desurvey of the blast-hole or borehole files with the sample files given ("&SAMPLE1=ass
// &SAMPLE2=_tmpfs ..."), into `out`.
std::string holes3d_command(const std::string& sample_files, const std::string& out);

// Whether the samples file, the reef geometry of g_domain_type (reef_per, or reef_tr and reef_pt) and
// `others` are all in the current directory; otherwise the user is told, after `what`, which are not
// and where each comes from (the step that makes it, or the site), in a box or to the chain that runs
// the step (step_refusal.h).
bool reef_inputs_present(const std::string& samples, const std::vector<std::string>& others,
                         const std::string& what);
// The per-reef file of the k-th ticked reef, _tmpf<k>, removed when an earlier run left it, so that
// only this run's coding can produce it.
std::string fresh_reef_file(platform::DatamineObject& dm, int k);

// The Datamine files among `names` that are not in the current directory (names without ".dm").
std::vector<std::string> missing_dm_files(const std::vector<std::string>& names);

// The site suite's main form, through the registry of steps; nullptr (after saying that the step is
// not available) when this build has none.
forms::Form* suite_form();
