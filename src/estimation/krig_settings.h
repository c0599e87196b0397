#pragma once
// The settings a kriging run fixes once, when it starts: file prefix, cell-size base, composite type,
// pass count, whether it asks per domain, and what kind of run it is; and the start model each reef
// is kriged from.
#include <cstdint>
#include <string>

// What the run reads to fix its settings.
struct KrigRunInputs {
  std::int16_t site_profile = 1;
  std::int16_t op_code = 0;
  std::int16_t batch_flag = 0;
  bool rotated = false;            // g_rotated non-zero, after the origins form's "Rotated"
  std::int16_t type_index = 8;     // the set composite-type option of the kriging form, 0 for none
  bool krig_form_prompt = false;   // "Prompt for Domains " of the kriging form
  bool site_suite_prompt = false;  // "Prompt for Domains" of the site suite's form
};

struct KrigSettings {
  std::string prefix;  // "", "rt_" or "st_"
  // "rt_" in rotated space, otherwise none: it heads the run's files that carry no prefix in the
  // unrotated frame (the variograms it reads, each domain's copy of the working model and its sample
  // output), so that a rotated run never reads or writes over the unrotated frame's files.
  std::string rotated_prefix;
  int cell_size_base = 40;  // grade cell sizes are the origins boxes base+4 .. base+6
  std::string ft;           // composite type: "ALL1", ... or the chains' "all1" / "bl1"
  bool ask_per_domain = false;
  int passes = 1;
  bool batch = false;             // a grade-control chain runs (g_batch_flag)
  bool short_term = false;        // the short-term chain (operation code 62)
  bool site_suite_chain = false;  // the site suite's grade-control chain (profile 6 with the flag)

  // Chains keep estimates absent where nothing was estimated and end without the "Complete" box.
  bool chain_run() const { return batch || short_term; }
  // The site suite's chains start from its own models and estimate without local means.
  bool site_or_short_term() const { return site_suite_chain || short_term; }
};

KrigSettings krig_settings(const KrigRunInputs& in);

// The start model of a reef: the command that copies it into the working model _tkrig, and the
// line that says so in the log.
struct StartModel {
  std::string command;
  std::string log_line;
  std::string file;  // the model the estimates start from, a Datamine name without ".dm"
};

// `site_suite_append` is "Append to existing Krig Model" of the site suite's form (read for its
// chains only), `krig_form_append` the same box of the kriging form.
StartModel start_model(const KrigSettings& settings, const std::string& reef, bool site_suite_append,
                       bool krig_form_append);

// The reference number of a dip domain: the domain code followed directly by the dip-domain code
// (3 and 1 give 31; 1 and 11, like 11 and 1, give 111).
std::string reference_number(int domain, int dip_domain);
