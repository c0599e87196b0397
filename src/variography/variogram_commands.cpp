#include "variography/variogram_commands.h"

#include "base/text_rules.h"
#include "shared/shared_state.h"

namespace {
constexpr std::int16_t kShortTermCode = 62;

std::string num(double value) {
  return base::number_text(value);
}
}  // namespace

const std::array<const char*, 18> kModelFields{
    "VREFNUM", "VANGLE1", "VANGLE2", "VANGLE3", "VAXIS1", "VAXIS2",  "VAXIS3",  "NUGGET",  "ST1",
    "ST1PAR1", "ST1PAR2", "ST1PAR3", "ST1PAR4", "ST2",    "ST2PAR1", "ST2PAR2", "ST2PAR3", "ST2PAR4"};

std::string variogram_prefix() {
  return g_rotated != kFalse && g_op_code != kShortTermCode ? "rt_" : "";
}

std::string VariogramNames::key() const {
  return reef + "_" + variable + "_" + type;
}

std::string VariogramNames::model_file() const {
  return prefix + "vpar" + key();
}

std::string VariogramNames::variogram_file(int domain, int dip_domain) const {
  return variogram_file(num(domain) + num(dip_domain));
}

std::string VariogramNames::variogram_file(const std::string& reference) const {
  return prefix + "v" + reef + "d" + reference + "_" + variable + "_" + type;
}

std::vector<std::string> domain_selection_commands(std::int16_t domain_type, const std::string& prefix,
                                                   const std::string& reef, const std::string& type,
                                                   int domain) {
  const std::string dom = num(domain);
  switch (domain_type) {
    case 1:
      return {"copy  &IN=" + prefix + reef + "dom_per &OUT=_tmpdomper {DOM=" + dom + "}",
              "selexy  &IN=" + prefix + "comp" + type +
                  " &PERIM=_tmpdomper &OUT=_tmpvp1 *X=X *Y=Y @OUTSIDE=0 @PRINT=0 {REEF='" + reef + "'}"};
    case 2:
      return {"seltri  &IN=comp" + type + " &OUT=_tmpvp1 &WIRETR=" + reef + "dom_tr &WIREPT=" + reef +
              "dom_pt *X=X *Y=Y *Z=Z @SELECT=3 @TOLERANC=0.001 {WFVALUE=" + dom + ",REEF='" + reef + "'}"};
    case 3:
      return {"selper  &IN=comp" + type + " &PERIMIN=" + reef +
              "dom_per &OUT=_tmpvp1 *X=X *Y=Y *Z=Z @OUTSIDE=0 @CLIP=0 @DPLUS=10 @DMINUS=0 @PRINT=0 {REEF='" +
              reef + "',COLOUR=" + dom + "}"};
    default:
      return {};
  }
}

std::string dip_domain_selection_command(const std::string& reef, const std::string& perimeter,
                                         int dip_domain) {
  return "selexy  &IN=_tmpvp1 &PERIM=" + perimeter +
         " &OUT=_tmpvp *X=X *Y=Y @OUTSIDE=0 @PERIM=" + num(dip_domain) + " @PRINT=0 {REEF='" + reef + "'}";
}

std::vector<std::string> display_commands(const std::string& reef) {
  return {"unload-all-data", "get-drillholes &_tmpvp 'X>0' '' 'yes'",
          "get-all-strings &" + reef + "dom_per ''"};
}

std::string vgram_command(const VariogramNames& names, int domain, int dip_domain,
                          const VariogramParameters& p) {
  const std::string& par = names.variable;
  return "VGRAM  &IN=_tmpvp &OUT=" + names.variogram_file(domain, dip_domain) + " *X=X *Y=Y *Z=Z *F1=" + par +
         " @LAG=" + num(p.lag) + " @NLAGS=" + num(p.lags) + " @NSUBLAG=0 @NLAGS1=0 @AZI=" + num(p.azimuth) +
         " @HORANG=" + num(p.horizontal_tolerance) + " @DIP=" + num(p.dip) +
         " @VERANG=" + num(p.vertical_tolerance) + " @CYLRAD=0 @NUMHOR=" + num(p.horizontal_angles) +
         " @HORINC=" + num(p.horizontal_increment) + " @NUMVER=" + num(p.vertical_angles) +
         " @VERINC=" + num(p.vertical_increment) +
         " @ALLKEYS=0 @KEYMETH=1 @CROSSVAR=0 @INDSTEP=0 @INDMIN=0 @INDNUM=0 @NESTED=0 @PRINT=1 @ANGLE1=" +
         num(p.angle[0]) + " @AXIS1=" + num(p.axis[0]) + " @ANGLE2=" + num(p.angle[1]) +
         " @AXIS2=" + num(p.axis[1]) + " @ANGLE3=" + num(p.angle[2]) + " @AXIS3=" + num(p.axis[2]) +
         " @LOGCON=0.001 @ADDCON=0 @LAYMETH=0 @SPACING=100 @PAUSE=0 @PROMPT=20 {" + par + "<" +
         num(p.top_cut) + "} ''";
}

std::string backup_name(const VariogramNames& names) {
  return "_" + names.model_file() + "_old";
}

std::string backup_command(const VariogramNames& names) {
  return "copy  &IN=" + names.model_file() + " &OUT=" + backup_name(names);
}

std::string variance_output_command(const VariogramNames& names, int domain, int dip_domain) {
  return "output  &IN=" + names.variogram_file(domain, dip_domain) +
         " *F1=VRGRADE @CSV=0 @NODD=1 @ECHO=0 '_tmp.csv'";
}

std::string variance_copy_command(const VariogramNames& names, int domain, int dip_domain) {
  return "copy  &IN=" + names.variogram_file(domain, dip_domain) + " &OUT=_tmpo";
}

std::string model_output_command(const VariogramNames& names, const std::string& extract, bool field_names) {
  std::string text = "output  &IN=" + names.model_file();
  for (std::size_t i = 0; i < kModelFields.size(); ++i)
    text += " *F" + std::to_string(i + 1) + "=" + kModelFields[i];
  return text + " @CSV=1 @NODD=" + (field_names ? "0" : "1") + " @ECHO=0 '" + extract + "'";
}

std::string varfit_command(const VariogramNames& names, int domain, int dip_domain) {
  return "varfit  &IN=" + names.variogram_file(domain, dip_domain) + " &OUT=" + names.model_file() +
         " *AVE.DIST=AVE.DIST *VGRAM=VGRAM *AZI=AZI *DIP=DIP '' '+' '!'";
}

std::string reimport_command(const VariogramNames& names, bool relative) {
  std::string text = "inpfil  &OUT=" + names.model_file() + " @PRINT=0 ''";
  if (relative) text += " 'RELATIVE' '' '' ''";
  for (const char* field : kModelFields) text += std::string(" '") + field + "' '' '' ''";
  return text + " '!' 'Y' 'varmod.csv'";
}

std::string variance_and_mean_output_command(const VariogramNames& names, int domain, int dip_domain) {
  return "output  &IN=" + names.variogram_file(domain, dip_domain) +
         " *F1=VRGRADE *F2=AVGRADE @CSV=0 @NODD=1 @ECHO=0 '_tmp.csv'";
}

std::string whole_model_output_command(const VariogramNames& names, const std::string& extract) {
  return "output  &IN=" + names.model_file() + " @CSV=1 @NODD=0 @ECHO=0 '" + extract + "'";
}

std::string original_backup_command(const VariogramNames& names) {
  return "copy  &IN=" + names.model_file() + " &OUT=" + names.model_file() + "_orig";
}

std::string restore_command(const VariogramNames& names) {
  return "copy  &IN=" + names.model_file() + "_orig &OUT=" + names.model_file();
}
