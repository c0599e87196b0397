#pragma once
// A project for the block reconciliation, with the recorder in the package's place: REEF_PER, the
// set-up form's period 24 May 2008 to 24 June 2008, the start-model prototype 1000/2000/300, cells
// 5 x 5 x 10, 140 x 100 x 1, and the statistics CSVs the package would write, scripted per command.
#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "blockmodels/frm_prop.h"
#include "reconciliation/qy_recon.h"
#include "reconciliation/reconciliation_steps.h"
#include "shared/helpers_fixture.h"
#include "shell/step_registry.h"
#include "support/shell_windows.h"

namespace recon_testing {

using Lines = std::vector<std::string>;

inline const std::string kStatsHeader =
    "NRECORDS,NSAMPLES,NMISVALS,NUMTRACE,MINIMUM,MAXIMUM,MEAN,TOTAL,FIELD\r\n";
inline const char* kCheckSurfaces =
    "Close this button after you checked the combined wireframes rec_tr/pt and blocks tseam.dm";

// A statistics record of a field: NRECORDS, NSAMPLES, NMISVALS, NUMTRACE, MINIMUM, MAXIMUM, MEAN,
// TOTAL, FIELD (only the totals, the absent and the trace counts matter to the reconciliation).
inline std::string stats_line(const std::string& field, double total, int missing = 0, int trace = 0) {
  auto n = [](double v) {
    std::string t = std::to_string(v);
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
    return t;
  };
  return "4,4," + std::to_string(missing) + "," + std::to_string(trace) + ",0,0,0," + n(total) + "," + field +
         "\r\n";
}

// The six totals of a set of cells as the package writes them: VOL, TON, WAUTOT, WCUTOT, WSTOT, WDENSITY.
inline std::string totals_csv(double vol, double ton, double wau, double wcu, double ws, double wden) {
  return kStatsHeader + stats_line("VOL", vol) + stats_line("TON", ton) + stats_line("WAUTOT", wau) +
         stats_line("WCUTOT", wcu) + stats_line("WSTOT", ws) + stats_line("WDENSITY", wden);
}

// The set-up form's period, 24 May 2008 to 24 June 2008, and the origins form's start prototype:
// origin X, Y, Z, cell sizes, cell counts.
inline void fill_period_and_prototype(const std::array<const char*, 9>& prototype) {
  auto& prop = forms::instance<FRM_PROP>();
  for (int k = 1; k <= 9; ++k) prop.Text1[k].set_text(prototype[static_cast<std::size_t>(k - 1)]);
  auto& setup = forms::instance<qy_recon>();
  const char* dates[] = {"08", "05", "24", "08", "06", "24"};
  forms::TextBox* boxes[] = {&setup.Text1, &setup.Text2, &setup.Text3,
                             &setup.Text4, &setup.Text5, &setup.Text6};
  for (int i = 0; i < 6; ++i) boxes[i]->set_text(dates[i]);
}

class BlockReconProject : public helpers_testing::RecordedProject {
 protected:
  BlockReconProject() {
    testing_support::register_shell_windows();
    shell::clear_step_registry();
    register_reconciliation_steps();
    write("reef_per.dm", "");  // found whatever its case
    write("OXV.mdb", "");      // the origins form's data control opens it
    fill_period_and_prototype({"1000", "2000", "300", "5", "5", "10", "140", "100", "1"});
    // Every output command writes its scripted file, the latest script of that file winning.
    recorder.on_command("output  &IN=", [this](const std::string& command) {
      const auto open = command.rfind(" '");
      const std::string csv = command.substr(open + 2, command.size() - open - 3);
      const auto script = outputs.find(csv);
      if (script != outputs.end()) write(csv, script->second());
    });
  }

 public:
  platform::DatamineRecorder& dm_recorder() { return recorder; }
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  void output(const std::string& csv, std::string content) {
    outputs[csv] = [content] { return content; };
  }
  // The stage-1 outputs: the package's statistics of _tseam (four cells of 2.5 x 2.5 x 10 = 62.5 m3,
  // 250 m3 in all, with centres from 295 to 305 m), and the polygons it lists.
  void script_stage1(const std::string& polygon_lines) {
    output("statseam.csv",
           kStatsHeader + "4,4,0,0,62.5,62.5,62.5,250,VOLW\r\n" + "4,4,0,0,295,305,300,1200,ZC\r\n");
    output("_tcountid.csv", "BENCH,PVALUE,ID,REEFC,MTYPE\r\n" + polygon_lines);
  }
  // The first model's density statistics with one cell without a density: the question comes, and
  // the user stops the run there.
  void stop_at_density_question() {
    output("statsden.csv", kStatsHeader + stats_line("VOL", 1000) + stats_line("DENSITY", 2000, 1));
    driver.expect_message(
        "In file gc_combined_sx The number of missing density values =  1 check for values =0  Continue?",
        dialogs::vbNo);
  }

  std::map<std::string, std::function<std::string()>> outputs;
};

// The commands of the first stage with the fixture's names and a wait of 40 (short wait 0).
inline const Lines& stage1_transcript() {
  static const Lines lines = {
      "protom  &OUT=sprorecon @ROTMOD=0 'N' 'Y' '1000' '2000' '300' ' 2.5' ' 2.5' '10' ' 280' ' 200' '1'",
      "wait 40",
      "addtri  &WIRETR1=080524_tr &WIREPT1=080524_pt &WIRETR2=080624_tr &WIREPT2=080624_pt &WIRETROU=rec_tr "
      "&WIREPTOU=rec_pt",
      "trifil  &PROTO=sprorecon &MODEL=_tmpfill &WIRETR=rec_tr &WIREPT=rec_pt @MODLTYPE=5 @ZONE=1 @MAXDIP=0 "
      "@SPLITS=0 @PLANE='XY' @XSUBCELL=1 @YSUBCELL=1 @ZSUBCELL=1 @RESOL=0",
      "wait 40",
      "extra  &IN=_tmpfill &OUT=_tmpseam @ECHO=0 'USE=1' '' 'GO'",
      "seltri  &IN=_tmpseam &OUT=_tmpseam2 &WIRETR=080524_tr &WIREPT=080524_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
      "@TOLERANC=0.0001",
      "extra  &IN=_tmpseam2 &OUT=_tmpseam3 @ECHO=0 'VOLW=XINC*YINC*ZINC' '' 'GO'",
      "selexy  &IN=_tmpseam3 &PERIM=survey_per &OUT=_tmpseam4 *X=XC *Y=YC @OUTSIDE=0 @PRINT=0",
      "sortx  &IN=_tmpseam4 &OUT=_tseam *KEY1=IJK @BINS=5 @ORDER=1",
      "stats  &IN=_tseam &OUT=statseam *F1=VOLW *F2=ZC'' ''",
      "output  &IN=statseam *F1=NRECORDS *F2=NSAMPLES *F3=NMISVALS *F4=NUMTRACE *F5=MINIMUM *F6=MAXIMUM "
      "*F7=MEAN *F8=TOTAL *F9=FIELD @CSV=1 @NODD=0 @ECHO=0 'statseam.csv'",
      "wait 0",  // the short wait: 40 / 100 rounds to 0
      "selexy  &IN=gcpg_per &PERIM=survey_per &OUT=_tgcpg *X=XP *Y=YP @OUTSIDE=0 @PRINT=0",
      "checkit  &IN=_tgcpg &OUT=_tgcpg1",
      "copy  &IN=_tgcpg1 &OUT=_tgcpg2 {PTN=1}",
      "extra  &IN=_tgcpg2 &OUT=_tgcpg1 @ECHO=0 'FLAG=1' 'GO'",
      "selcop  &IN=_tgcpg1 &OUT=_tgcpg2 *F1=ID *F2=FLAG @KEEPALL=0",
      "sortx  &IN=gcpg_per &OUT=_tgcpgs *KEY1=ID *KEY2=PVALUE *KEY3=PTN @BINS=5 @ORDER=1",
      "sortx  &IN=_tgcpg2 &OUT=_tgcpg2s *KEY1=ID @BINS=5 @ORDER=1",
      "subjoi  &IN1=_tgcpgs &IN2=_tgcpg2s &OUT=_tgcpg1 *KEY1=ID",
      // The level window: 295 - 20 = 275 to 305 + 20 = 325.
      "copy  &IN=_tgcpg1 &OUT=cgcpg {ZP>275,ZP<325}",
      "wait 40",
      "count  &IN=cgcpg &OUT=_TCOUNT *KEY1=BENCH *KEY2=PVALUE *KEY3=ID *KEY4=REEFC *KEY5=MTYPE",
      "output  &IN=_tcount *F1=BENCH *F2=PVALUE *F3=ID *F4=REEFC *F5=MTYPE @CSV=1 @NODD=0 @ECHO=0 "
      "'_tcountid.csv'",
      "wait 40",
  };
  return lines;
}

inline Lines first(const Lines& lines, std::size_t n) {
  return Lines(lines.begin(), lines.begin() + static_cast<long>(n));
}

}  // namespace recon_testing
