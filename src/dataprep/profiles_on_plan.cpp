#include "dataprep/profiles_on_plan.h"

#include "base/drives.h"
#include "base/text_rules.h"
#include "dataprep/frm_profplan.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"

namespace {

// Each sample's FROM and TO times PLEN / (TO - FROM) and the factor; a FROM of 0 stays 0.
std::string rescaled(const std::string& command_word, const std::string& in, const std::string& factor) {
  return command_word + "&IN=" + in +
         " &OUT=_TMP @ECHO=0 'PFAC=((TO-FROM)-PLEN)/(TO-FROM)' 'IF (FROM>0)' 'FROM=(FROM-(FROM*PFAC))*" +
         factor + "' 'END' 'TO=(TO-(TO*PFAC))*" + factor + "' 'GO'";
}

}  // namespace

std::vector<std::vector<std::string>> profile_on_plan_commands(const std::string& file,
                                                               const PlanProfile& profile) {
  return {
      {
          "extra  &IN=" + file + " &OUT=_tmpa @ECHO=0 'RDIP=" + profile.dip + "' 'RDIR=" + profile.direction +
              "' 'GO'",
          // The apparent dip ALPHA across the regional dip at the sample's azimuth; the vertical
          // length |tan(ALPHA) cos(B0) - sin(B0)| LENGTH and the plan length |VLEN cos(ALPHA)|.
          "extra  &IN=_tmpa &OUT=_tmp @ECHO=0 'D=360' 'THETX=RDIR-A0' 'THETX=abs(THETX)' 'IF (THETX>180)' "
          "'THETX=D-THETX' 'END' 'TRDIP=TAN(RDIP)' 'CTHETA=COS(THETX)' 'TALPHA=TRDIP*CTHETA' "
          "'ALPHA=ATAN(TALPHA)' "
          "'CB0=COS(B0)' 'SB0=SIN(B0)' 'TACB0=TALPHA*CB0' 'FACTOR=TACB0-SB0' 'FACTOR=ABS(FACTOR)' "
          "'VLEN=LENGTH*FACTOR' 'CALPHA=COS(ALPHA)' 'PLEN=VLEN*CALPHA' 'PLEN=ABS(PLEN)' 'DLEN=LENGTH' "
          "'ERASE(D)' "
          "'ERASE(THETX)' 'ERASE (TRDIP)' 'ERASE (CTHETA)' 'ERASE (TALPHA)' 'ERASE (ALPHA)' 'ERASE (CB0)' "
          "'ERASE (SB0)' 'ERASE (TACB0)' 'ERASE (FACTOR)' 'ERASE (CALPHA)' 'GO'",
          "selcop  &IN=_tmp &OUT=PASS *F1=BHID *F2=FROM *F3=TO *F4=AU *F5=PLEN @KEEPALL=0",
          "selcop  &IN=_tmp &OUT=PLITH *F1=BHID *F2=FROM *F3=TO *F4=REEF *F5=ROCK *F6=DLEN *F7=VLEN *F8=PLEN "
          "@KEEPALL=0",
          "selcop  &IN=_tmp &OUT=_tmpcol *F1=BHID *F2=X *F3=Y *F4=Z *F5=B0 @KEEPALL=0 {FROM=0}",
          "copy  &IN=_tmpcol &OUT=_tmpsur",
          "extra  &IN=_tmpsur &OUT=psur @ECHO=0 'ERASE (X)' 'ERASE (Y)' 'ERASE (Z)' 'AT=0' 'BRG=0' 'IF "
          "(B0>0)' "
          "'BRG=180' 'END' 'DIP=0' 'GO'",
          "extra  &IN=_tmpcol &OUT=pcol @ECHO=0 'XCOLLAR=X' 'YCOLLAR=Y' 'ZCOLLAR=Z' 'ERASE (X)' 'ERASE (Y)' "
          "'ERASE (Z)' '' 'GO'",
      },
      {
          rescaled("extra  ", "pass", profile.factor),
          "copy  &IN=_tmp &OUT=PASS",
          rescaled("extra ", "plith", profile.factor),
          "copy  &IN=_tmp &OUT=PLITH",
      },
      {
          "holes3d   &COLLAR=pcol &SURVEY=psur &SAMPLE1=pass &SAMPLE2=plith &OUT=prof &ERRORS=PERROR "
          "*BHID=BHID "
          "*XCOLLAR=XCOLLAR *YCOLLAR=YCOLLAR *ZCOLLAR=ZCOLLAR *FROM=FROM *TO=TO *AT=AT *BRG=BRG *DIP=DIP "
          "@ENDPOINT=0 @PRINT=0 @ECHO=0",
      },
  };
}

void m_frm_profplan_p() {
  auto& form = forms::instance<frm_profplan>();
  // The form's Apply has checked that the three are numbers, so that none can change what a command
  // does. The factor goes in as typed, the dip and its direction without their blanks.
  const PlanProfile profile{base::trim(form.Text4.text()), base::trim(form.Text5.text()), form.Text1.text()};
  if (!m_checkdatamine1()) return;
  run_procedure({344, "", "m_frm_profplan_p"}, [&](Procedure& p) {
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    base::ch_dir(g_project_dir);
    // A cancelled dialog ends the run: the file of an earlier answer is not laid out again.
    if (!m_get_dm_filename_p051("Select drillhole file")) {
      p.release_datamine();
      return;
    }
    // The layout is read from the profile file it ends with: holes laid out on the plan.
    StepOutcome outcome("Profiles on Plan");
    outcome.expect(StepOutput{"prof.dm"});
    for (const auto& group : profile_on_plan_commands(g_current_file, profile)) {
      for (const auto& command : group) dm.ParseCommand(command);
      m_SlowDown_f029(g_time_delay);
    }
    p.release_datamine();
    outcome.tell("Complete", dialogs::vbOKOnly);
  });
}
