#include "estimation/estimate_cells.h"

#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "shared/datamine_steps.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

std::vector<double> read_extract_numbers(Procedure& p, const std::string& extract, std::size_t count,
                                         const std::string& item) {
  std::vector<double> values;
  const int channel = p.open_channel(extract, base::OpenMode::Input);
  while (values.size() < count && !base::eof(channel)) {
    const std::string text = base::input_item(channel);
    const auto value = base::parse_number(text);
    if (!value) break;
    values.push_back(*value);
  }
  p.close_channel(channel);
  if (values.size() < count)
    base::raise_error(base::err::kInputPastEndOfFile,
                      item + ": " + extract + " holds fewer than " + std::to_string(count) + " numbers");
  return values;
}

std::vector<double> read_numbers(platform::DatamineObject& dm, Procedure& p,
                                 const std::string& output_command, const std::string& extract,
                                 std::size_t count, const std::string& item) {
  read_back_output(dm, output_command, extract, g_time_delay, item);
  return read_extract_numbers(p, extract, count, item);
}

std::vector<double> read_numbers(KrigSession& s, const std::string& output_command,
                                 const std::string& extract, std::size_t count, const std::string& item) {
  return read_numbers(s.dm, s.procedure, output_command, extract, count, item);
}

namespace {

std::string estima_command(const KrigSession& s) {
  return "estima  &PROTO=_tmpm &IN=_tmpest &SRCPARM=spar &ESTPARM=epar &MODEL=_tmod &VMODPARM=_vmod "
         "&SAMPOUT=" +
         s.settings.rotated_prefix + s.reef + "d" + std::to_string(s.domain) + "sampout_" + s.settings.ft +
         " *X=X *Y=Y *Z=Z *KEY=BHID @DISCMETH=1 @XPOINTS=" + s.discretisation[0] +
         " @YPOINTS=" + s.discretisation[1] + " @ZPOINTS=" + s.discretisation[2] +
         " @PARENT=1 @MINDISC=1 @COPYVAL=1 @FVALTYPE=1 @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @LINKMODE=3 "
         "@UCSAMODE=2 @UCSBMODE=3 @UCSCMODE=2 @PLANE=1 @TOLRNC=0 @PRINT=0 @ECHO=0";
}

void mark_absent(KrigSession& s) {
  s.send(
      "extra  &IN=_tmpm &OUT=_tmod @ECHO=0 'I=absent()' 'SK=absent()' 'KVARSK=absent()' 'OK=absent()' "
      "'KVAROK=absent()' 'LG=absent()' 'EO=ABSENT()' 'ES=ABSENT()' 'LS=ABSENT()' 'LO=ABSENT()' 'RS=ABSENT()' "
      "'' "
      "'GO'");
  const std::string dashes(103, '-');
  s.log.paragraph();
  s.log.line(dashes);
  s.log.line("There were no samples to estimate. All blocks are assigned Global means and block variances.");
  s.log.line(dashes);
}

}  // namespace

KrigingVariances estimate_cells(KrigSession& s) {
  const std::string model = s.variogram_model();
  s.send("del  &IN=_tmod");
  if (s.soft_samples > 0)
    s.send(estima_command(s));
  else
    mark_absent(s);

  KrigingVariances k;
  s.send("ffunc  &VMODPARM=_vmod &OUT=_tffunc @VMODNUM=" + s.reference() + " @LOG=0 @IPOINTS=" +
         s.discretisation[0] + " @JPOINTS=" + s.discretisation[1] + " @KPOINTS=" + s.discretisation[2] +
         " '" + s.cell_size[0] + "' '" + s.cell_size[1] + "' '" + s.cell_size[2] + "' '!'");
  s.procedure.set_context("Error in reef " + s.reef + " domain " + base::label_text(s.domain) +
                          " with calculation of the FFUNC process. Check domain perimeters, data etc");
  k.f = read_numbers(s, "output  &IN=_tffunc *F1=FVALUE @CSV=1 @NODD=1 @ECHO=0 '_tffunc.csv'", "_tffunc.csv",
                     1, "F of the variogram model " + s.reference() + " of " + model)[0];
  s.procedure.set_context("");

  const auto sill = read_numbers(
      s,
      "output  &IN=" + model + " *F1=NUGGET *F2=ST1PAR4 *F3=ST2PAR4 @CSV=1 @NODD=1 @ECHO=0 {VREFNUM=" +
          s.reference() + "} '_tvpar.csv'",
      "_tvpar.csv", 3, "sill of the variogram model " + s.reference() + " of " + model);
  k.sill = sill[0] + sill[1] + sill[2];
  k.block_variance = k.sill - k.f;

  s.send("del  &IN=_tmod2");
  // What the estimation reached is counted before anything fills the rest (a missing _tmod is told by
  // the commands that read it).
  if (base::file_exists("_tmod.dm")) s.unsampled.add("_tmod.dm", s.variable, s.domain);
  if (s.settings.chain_run()) {
    s.send("copy  &IN=_tmod &OUT=_tmod2");  // the chains keep what was not estimated absent
  } else {
    const std::string bv = command_number(k.block_variance);
    s.send("extra  &IN=_tmod &OUT=_tmod2 @ECHO=0 'if (SK==absent())' 'SK=GM_" + s.variable + "' 'KVARSK=" +
           bv + "' 'end ' 'if (OK==absent())' 'OK=GM_" + s.variable + "' 'KVAROK=" + bv + "' 'end' 'GO'");
  }
  s.send("del  &IN=_tstats2");
  remove_scratch_file("_tmpstats2.csv");

  const std::string experimental = s.experimental_variogram();
  k.average_grade = read_numbers(
      s, "output  &IN=" + experimental + " *F1=AVGRADE *F2=VRGRADE @CSV=1 @NODD=1 @ECHO=0 '_tvpar2.csv'",
      "_tvpar2.csv", 1, "average grade of " + experimental)[0];
  return k;
}
