#pragma once
// The commands that split a model into the four weathering zones (laterite, oxide, transition, fresh
// rock) with their SG values, append them and write the result to `out` sorted by IJK.
#include <string>
#include <vector>

#include "blockmodels/weathering_codes.h"

inline std::vector<std::string> weathering_zone_commands(const std::string& model, const std::string& out,
                                                         const ReefSg& sg) {
  std::vector<std::string> lines{
      "seltri  &IN=" + model +
          " &OUT=_tmplat &WIRETR=wz_b_lat_tr &WIREPT=wz_b_lat_pt *X=XC *Y=YC *Z=ZC @SELECT=1 "
          "@TOLERANC=0.0001",
      "seltri  &IN=" + model +
          " &OUT=_TMP &WIRETR=wz_b_ox_tr &WIREPT=wz_b_ox_pt *X=XC *Y=YC *Z=ZC @SELECT=1 @TOLERANC=0.0001",
      "seltri  &IN=_tmp &OUT=_tmpox &WIRETR=wz_b_lat_tr &WIREPT=wz_b_lat_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
      "@TOLERANC=0.0001",
      "seltri  &IN=" + model +
          " &OUT=_TMP &WIRETR=wz_b_tran_tr &WIREPT=wz_b_tran_pt *X=XC *Y=YC *Z=ZC @SELECT=1 @TOLERANC=0.0001",
      "seltri  &IN=_tmp &OUT=_tmptran &WIRETR=wz_b_ox_tr &WIREPT=wz_b_ox_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
      "@TOLERANC=0.0001",
      "seltri  &IN=" + model +
          " &OUT=_tmpfresh &WIRETR=wz_b_tran_tr &WIREPT=wz_b_tran_pt *X=XC *Y=YC *Z=ZC @SELECT=2 "
          "@TOLERANC=0.0001",
      "extra  &IN=_tmplat &OUT=_tmplatb @ECHO=0 'PCODE=1' 'DISSOL=0' 'RCLASS=0' 'SG=" + sg[0] +
          "' 'WSG=" + sg[0] + "' '' 'GO'",
      "extra  &IN=_tmpox &OUT=_tmpoxb @ECHO=0 'PCODE=2' 'DISSOL=0' 'RCLASS=0' 'SG=" + sg[1] +
          "' 'WSG=" + sg[1] + "' '' 'GO'",
      "extra  &IN=_tmptran &OUT=_tmptranb @ECHO=0 'PCODE=3' 'DISSOL=0' 'RCLASS=0' 'SG=" + sg[2] +
          "' 'WSG=" + sg[2] + "' '' 'GO'",
      "extra  &IN=_tmpfresh &OUT=_tmpfreshb @ECHO=0 'PCODE=4' 'DISSOL=0' 'RCLASS=0' 'SG=" + sg[3] +
          "' 'WSG=" + sg[3] + "' '' 'GO'",
      "sortx  &IN=_tmplatb &OUT=_tmplats *KEY1=IJK @BINS=5 @ORDER=1",
      "sortx  &IN=_tmpoxb &OUT=_tmpoxs *KEY1=IJK @BINS=5 @ORDER=1",
      "sortx  &IN=_tmptranb &OUT=_tmptrans *KEY1=IJK @BINS=5 @ORDER=1",
      "sortx  &IN=_tmpfreshb &OUT=_tmpfreshs *KEY1=IJK @BINS=5 @ORDER=1",
      "append  &IN1=_tmplats &IN2=_tmpoxs &OUT=_tmp1 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
      "sortx  &IN=_tmp1 &OUT=_tmp1s *KEY1=IJK @BINS=5 @ORDER=1",
      "append  &IN1=_tmp1s &IN2=_tmptrans &OUT=_tmp2 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
      "sortx  &IN=_tmp2 &OUT=_tmp2s *KEY1=IJK @BINS=5 @ORDER=1",
      "append  &IN1=_tmp2s &IN2=_tmpfreshs &OUT=_tmp3 @SEQUENCE=0 @PROTODD=0 @PRINT=0",
      "sortx  &IN=_tmp3 &OUT=" + out + " *KEY1=IJK @BINS=5 @ORDER=1"};
  return lines;
}
