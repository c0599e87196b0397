#include "variography/variogram_log.h"

#include <vector>

#include "base/channels.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "variography/model_rescaling.h"
#include "variography/variogram_commands.h"

namespace {
std::string dashes(int n) {
  return std::string(static_cast<std::size_t>(n), '-');
}
}  // namespace

void VariogramLog::open(Procedure& p, const std::string& name) {
  channel_ = p.open_channel(g_project_dir + "\\" + name, base::OpenMode::Append);
}

void VariogramLog::close(Procedure& p) {
  p.close_channel(channel_);
}

void VariogramLog::print(const std::vector<base::PrintItem>& items) {
  base::print(channel_, items);
}

void VariogramLog::line(const std::string& text) {
  print({text});
}

void VariogramLog::run_header(const base::DateTime& now, const std::optional<std::string>& type) {
  line(dashes(48));
  line(base::date_mdy(now) + "    " + base::time_hms(now));
  line(dashes(49));
  if (!type) return;
  line("File type selected " + *type);
  line();
}

void VariogramLog::reef_header(const std::string& reef, int domains) {
  line("Reef :" + reef);
  print({"Number of domains :", domains});
  line();
}

void VariogramLog::backup(const VariogramNames& names) {
  line("Copy current " + names.model_file() + " to " + names.prefix + "vapr" + names.key() + "_old");
  line();
}

void VariogramLog::pair_header(const std::string& reef, const std::string& variable, int domain,
                               int dip_domain) {
  line(dashes(19));
  print({"Domain ", domain});
  print({"Dip Domain ", dip_domain});
  line(dashes(19));
  line("Reef " + reef);
  line("Parameter " + variable);
  line();
}

void VariogramLog::samples(const std::string& type, const std::string& reef, long count) {
  line("Select from comp" + type + " records = " + reef);
  print({"Total number of samples = ", count});
  line();
}

void VariogramLog::parameter_row(const std::string& reef, double domain, const std::string& variable,
                                 const VariogramParameters& p) {
  line("Reef :" + reef);
  print({"Domain :", domain, "parameter :", variable});
  const std::pair<const char*, double> settings[] = {
      {"Lag :", p.lag},
      {"Number of lags :", p.lags},
      {"Azimuth :", p.azimuth},
      {"Horizontal tollerance :", p.horizontal_tolerance},
      {"Dip :", p.dip},
      {"Vertical tollerance :", p.vertical_tolerance},
      {"Number of horisontal angles :", p.horizontal_angles},
      {"Horizontal angle increment :", p.horizontal_increment},
      {"Number of vertical angles :", p.vertical_angles},
      {"Vertical angle increment :", p.vertical_increment},
  };
  for (const auto& [label, value] : settings) print({label, value});
  const char* rotations[] = {"First rotation angle :", "Second rotation angle :", "Third rotation angle :"};
  for (std::size_t i = 0; i < 3; ++i) print({rotations[i], p.angle[i], " around axis ", p.axis[i]});
  if (p.top_cut < kNoTopCut)
    print({"Top cut applied :", p.top_cut});
  else
    line("No top cut applied");
}

void VariogramLog::no_parameters(const std::string& reef, int domain, int dip_domain) {
  line(std::string(127, '*'));
  print({"********Critical error : No setup parameters for reef " + reef + " domain ", domain, " dip domain ",
         dip_domain, "**********"});
  line(std::string(128, '*'));
}

void VariogramLog::vgram(const std::string& variogram_file) {
  line(dashes(46));
  line("Run VGRAM process in Datamine creating file " + variogram_file);
  line(dashes(47));
}

void VariogramLog::old_model(const std::string& model_file) {
  line();
  line("Get old variogram Parameters from " + model_file);
  line();
}

void VariogramLog::rescaled(const ModelRecord& old_record, const Rescaling& r, double variance,
                            std::optional<double> relative_sill) {
  const auto& f = old_record.fields;
  print({"Reference Number: ", f[0]});
  line("Rotation angles are relative to the rotate plane as originally defined in OXV.mdb");
  print({"Rotation Angle 1 :", f[1], " around axis ", f[4]});
  print({"Rotation Angle 2 :", f[2], " around axis ", f[5]});
  print({"Rotation Angle 3 :", f[3], " around axis :", f[6]});
  print({"Nugget :", f[7]});
  line();
  for (const auto& [title, first] : {std::pair{"Firtst Structure", 9}, std::pair{"Second Structure", 14}}) {
    line(title);
    for (int k = 0; k < 3; ++k)
      print({"Range " + std::to_string(k + 1) + " :", f[static_cast<std::size_t>(first + k)]});
    print({"C value :", f[static_cast<std::size_t>(first + 3)]});
    line();
  }
  print({"Sill :", r.old_sill});
  print({"Nugget Proportion of sill :", r.nugget_share});
  print({"First structure sill proportion :", r.first_share});
  line(dashes(17));
  line("The following are the new calculated values:");
  print({"Sill :", variance});
  print({"Nugget :", r.nugget});
  print({"First structure C value :", r.first_sill});
  print({"second structure :", r.second_sill});
  const double check = r.nugget + r.first_sill + r.second_sill;
  if (relative_sill)
    print({"new calculated sill is: ", *relative_sill, " check (newnugget+st1p4+st2p4):", check});
  print({"Check sill : population variance ", variance, " and new sill ",
         relative_sill ? *relative_sill : check});
  line(dashes(71));
  line();
}

void VariogramLog::not_scaled(const ModelRecord& record, double mean) {
  print({"Reference Number: ", record.vrefnum()});
  print({"********Critical error : mean grade", mean, "and sill", record.sill(),
         "cannot give a relative sill; the record is kept as it was**********"});
  line(dashes(71));
  line();
}

void VariogramLog::ambiguous_reference(const std::string& model_file, int domain, int dip_domain) {
  print({"********Critical error : dip domain ", dip_domain, " of domain ", domain,
         " has no reference number of its own in " + model_file + "; its record is not rescaled**********"});
}

void VariogramLog::nothing_rescaled(const VariogramNames& names) {
  line("REFNUM: no record of variable " + names.variable + " was rescaled in variogram file " +
       names.model_file());
}
