#include "dataprep/borehole_reef_adjustment.h"

#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"

namespace {
// The first sample of each hole that does not continue the reef of the hole's first sample.
const char* const kOneSamplePerHole[] = {
    "extra  &IN=bha &OUT=_TMP @ECHO=0 'FLAG=0' 'IF (BHID<>PREV(BHID))' 'FLAG=1' 'END' 'IF "
    "(BHID<>NEXT(BHID))' 'FLAG=1' 'END' '' 'GO'",
    "extra  &IN=_tmp &OUT=_TMP1 @ECHO=0 'IF (REEF==PREV(REEF))' 'IF (PREV(FLAG)==1)' 'FLAG=1' 'END' 'END' "
    "'' 'GO'",
    "copy  &IN=_tmp1 &OUT=_tmp2 {FLAG=0}",
    "extra  &IN=_TMP2 &OUT=_TMP3 @ECHO=0 'FLAG=0' 'IF (BHID<>PREV(BHID))' 'FLAG=1' 'END' '' 'GO'",
    "copy  &IN=_tmp3 &OUT=_tmp4 {FLAG=1}",
};

// Two points per sample, one string per sample, split by the direction the hole dips.
const char* const kStringsByDip[] = {
    "copynr  &IN=_tmp4 &OUT=_TMP",
    "extra  &IN=_TMP &OUT=_TMP1 @ECHO=0 'PVALUE=RECORDNO' 'PTN=1' 'SYMBOL=201' 'LSTYLE=1001' '' 'GO'",
    "extra  &IN=_TMP &OUT=_TMP2 @ECHO=0 'PTN=2' 'PVALUE=RECORDNO' 'SYMBOL=201' 'LSTYLE=1001' '' 'GO'",
    "append  &IN1=_tmp1 &IN2=_tmp2 &OUT=_TMP3 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
    "sortx  &IN=_tmp3 &OUT=_tmp3s *KEY1=BHID *KEY2=PVALUE *KEY3=PTN @BINS=5 @ORDER=1",
    "copy  &IN=_tmp3s &OUT=_tmpD {B0>0.0001}",
    "copy  &IN=_tmp3s &OUT=_tmpU {B0<0}",
};
}  // namespace

std::vector<ReefDrape> reef_drapes(const std::string& reef) {
  return {{"_tmpd", "ect_t_tr", "ect_t_pt", "_tperdtm_" + reef + "_d"},
          {"_tmpu", "ect_b_tr", "ect_b_pt", "_tperdtm_" + reef + "_u"}};
}

void m_bh_adjust_reef_p061() {
  run_procedure({226, " ", "m_bh_adjust_reef_p061"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    for (const char* command : kOneSamplePerHole) dm.ParseCommand(command);
    m_SlowDown_f029(g_time_delay);
    for (const char* command : kStringsByDip) dm.ParseCommand(command);
    m_SlowDown_f029(g_time_delay);
    auto& reefs = forms::instance<frm_reefs>();
    for (std::int16_t i = 1; i <= kReefCount; ++i) {
      if (reefs.rcb[i].value() == forms::vbUnchecked) continue;
      const std::string reef = m_get_reef_f024(i);
      for (const ReefDrape& drape : reef_drapes(reef)) {
        dm.ParseCommand("copy  &IN=" + drape.selection_file + " &OUT=_tmp {REEF='" + reef + "'}");
        // The draping moves XP, YP, ZP: the strings take the sample's position there, and keep it in
        // XPT, YPT, ZPT to be compared with the draped one.
        dm.ParseCommand(
            "extra  &IN=_tmp &OUT=_TMP1 @ECHO=0 'XPT=X' 'YPT=Y' 'ZPT=Z' 'XP=X' 'YP=Y' 'ZP=Z' '' 'GO'");
        dm.ParseCommand("perdtm  &PERIMIN=_tmp1 &PERIMOUT=" + drape.kept + " &WIRETR=" + drape.triangles +
                        " &WIREPT=" + drape.points);
        m_SlowDown_f029(g_time_delay);
      }
    }
    p.release_datamine();
  });
}
