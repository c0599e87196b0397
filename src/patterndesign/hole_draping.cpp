#include "patterndesign/hole_draping.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"

namespace {

std::string plain(double value) {
  return base::plain_number_text(value, base::Precision::Double);
}

// The holes of a string file of the chain: its collars (PTN 1), each with its ZP and LENTE (absent
// in a file before the lengths).
struct Collar {
  double z = 0;
  double length = 0;
};

std::vector<Collar> collars_of(const std::string& file) {
  std::vector<Collar> collars;
  if (!base::file_exists(file + ".dm")) return collars;
  const platform::dm::Table strings = platform::dm::read_table_file(base::resolve(file + ".dm"));
  const int ptn = strings.find("PTN"), zp = strings.find("ZP"), lente = strings.find("LENTE");
  if (ptn < 0 || zp < 0) return collars;
  for (std::size_t r = 0; r < strings.rows(); ++r) {
    if (strings.number(static_cast<std::size_t>(ptn), r) != 1) continue;
    collars.push_back({strings.number(static_cast<std::size_t>(zp), r),
                       lente < 0 ? 0 : strings.number(static_cast<std::size_t>(lente), r)});
  }
  return collars;
}

// What the design window's list calls the working files the chain shows.
void name_shown_files() {
  for (const auto& [file, caption] : std::initializer_list<std::pair<const char*, const char*>>{
           {"_tmpper", "Blast perimeter"},
           {"_tmptopo_tr", "Topography of the project area"},
           {"_tmp_tr", "Blast perimeter surface"},
           {"_TMPDTM4", "Blast holes"},
           {"_tgrid2", "Grid points"}})
    platform::name_working_file(file, caption);
}

std::string metres(double value) {
  return plain(base::round_decimals(value, 2));
}

// Why no hole came out of the chain, read from the collars on the ground (_tmpdtm2, before the cap):
// the bench level and the ground at the grid's points named.
std::string why_no_hole(const DrapeRequest& request) {
  const std::vector<Collar> collars = collars_of("_tmpdtm2");
  const std::string bench = plain(request.depths.bench_level);
  if (collars.empty()) return "No blast hole was made: the design window held no point of a grid to drape.";
  // A point beyond the topography keeps the elevation it started from.
  std::size_t off_ground = 0;
  double low = 0, high = 0;
  bool ground = false, positive = false;
  for (const Collar& c : collars) {
    if (c.z == request.start_elevation) {
      ++off_ground;
      continue;
    }
    low = ground ? std::min(low, c.z) : c.z;
    high = ground ? std::max(high, c.z) : c.z;
    ground = true;
    positive = positive || c.length > 0;
  }
  std::string why = "No blast hole was made: ";
  if (!ground) {
    why += "no point of the grid lies on the topography dtopo_tr";
  } else {
    const std::string at =
        low == high ? "at " + metres(low) : "between " + metres(low) + " and " + metres(high);
    if (!positive)
      why += "the bench level " + bench + " lies above the ground, which lies " + at +
             " at the grid's points: every hole would end above its collar (subdrill " +
             plain(request.depths.subdrill) + ")";
    else
      why += "no hole is longer than the minimum drill length " + plain(request.depths.minimum_length) +
             " between the ground, which lies " + at + " at the grid's points, and the bench level " + bench;
    if (off_ground > 0)
      why += "; " + std::to_string(off_ground) + " of the grid's points lie beyond the topography dtopo_tr";
  }
  return why + ". The grid is left as it was.";
}

// Why the holes are refused when some would be longer than a blast hole (a bench level typed far
// below the ground): how many, and the longest from its collar down to its toe. Empty when none is.
std::string why_too_long(const std::vector<Collar>& holes, const DrapeRequest& request) {
  std::size_t longer = 0;
  Collar longest;
  for (const Collar& c : holes) {
    if (c.length > kLongestHole) ++longer;
    if (c.length > longest.length) longest = c;
  }
  if (longer == 0) return {};
  return "No blast hole was made: " + std::to_string(longer) + " of the " + std::to_string(holes.size()) +
         " holes would be longer than a blast hole's " + plain(kLongestHole) + " m, the longest " +
         metres(longest.length) + " m from the ground at " + metres(longest.z) + " down to its toe at " +
         metres(longest.z - longest.length) + " (bench level " + plain(request.depths.bench_level) +
         "). Check \"Bench Level (Base of Bench)\" on \"General\". The grid is left as it was.";
}

}  // namespace

std::optional<DrapeDepths> drape_depths(const DrapeBoxes& boxes) {
  const auto bench = base::parse_number(boxes.bench_level);
  const auto subdrill = base::parse_number(boxes.subdrill);
  const auto minimum = base::parse_number(boxes.minimum_length);
  if (!bench || !subdrill || !minimum) return std::nullopt;
  return DrapeDepths{*bench, *subdrill, *minimum};
}

DrapeOutcome drape_holes(platform::DatamineObject& dm, const DrapeRequest& request) {
  const bool every_step = request.waits == DrapeWaits::every_step;
  auto wait = [](bool when) {
    if (when) m_SlowDown_f029(g_time_delay);
  };
  const std::string start = plain(request.start_elevation);
  const std::string subdrill = plain(request.depths.subdrill);

  // 1. The points of the window, each numbered by its record.
  dm.ParseCommand("erase-all 'yes'");
  dm.ParseCommand("write-points &_tgrid2 ''");
  dm.ParseCommand("unload-all-data");
  dm.ParseCommand("copynr  &IN=_tgrid2 &OUT=_tmp1");
  dm.ParseCommand("extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'PVALUE=RECORDNO' '' 'GO'");

  // 2. A two-point string per hole; the toe starts 0.01 m east and north of the collar so that the
  // projection keeps two distinct points, and takes the collar's XP, YP again in step 5.
  dm.ParseCommand("copy  &IN=_tmp2 &OUT=_tmp3");
  dm.ParseCommand("copy  &IN=_tmp2 &OUT=_tmp4");
  dm.ParseCommand("extra  &IN=_tmp3 &OUT=_tmp3b @ECHO=0 'PTN=1' 'XP=XPT' 'YP=YPT' 'ZP=" + start +
                  "' 'ERASE(RECORDNO,XPT,YPT,ZPT)' '' 'GO'");
  dm.ParseCommand("extra  &IN=_tmp4 &OUT=_tmp4b @ECHO=0 'PTN=2' 'XP=XPT+0.01' 'YP=YPT+0.01' 'ZP=" + start +
                  "' 'ERASE(RECORDNO,XPT,YPT,ZPT)' '' 'GO'");
  dm.ParseCommand("append  &IN1=_tmp3b &IN2=_tmp4b &OUT=_tmpap @SEQUENCE=0 @PROTODD=0 @PRINT=0");
  dm.ParseCommand("sortx  &IN=_tmpap &OUT=_tmp5 *KEY1=PVALUE *KEY2=PTN @BINS=5 @ORDER=1");

  // 3. Onto the topography (and its display copy inside the project perimeter).
  dm.ParseCommand("selexy  &IN=dtopo_pt &PERIM=project_per &OUT=_tmptopo_pt *X=XP *Y=YP @OUTSIDE=0 @PRINT=0");
  dm.ParseCommand("copy  &IN=dtopo_tr &OUT=_tmptopo_tr");
  dm.ParseCommand("perdtm  &PERIMIN=_tmp5 &PERIMOUT=_TMPDTM &WIRETR=dtopo_tr &WIREPT=dtopo_pt");
  wait(true);

  // 4. Onto the base surface.
  const bool two_surfaces = request.mode == DrapeMode::drape_two_surfaces;
  if (two_surfaces) {
    dm.ParseCommand("perdtm  &PERIMIN=_tmp5 &PERIMOUT=_tmpdtmb &WIRETR=" + request.base_triangles +
                    " &WIREPT=" + request.base_points);
  }
  wait(every_step);

  // 5. The toes.
  if (!two_surfaces) {
    dm.ParseCommand("extra  &IN=_tmpdtm &OUT=_tmpdtm1 @ECHO=0 'COLOUR=55' 'IF (PTN==2)' 'ZP=" +
                    plain(request.depths.bench_level) + "-" + subdrill +
                    "' 'XP=PREV(XP)' 'YP=PREV(YP)' 'END' '' 'GO'");
  } else {
    // The base points follow their hole's toe: PTN 3 under the collar, PTN 4 under the offset toe,
    // each lowered by the subdrill. Sorted by hole and point, every toe then stands between its
    // collar and its lowered base point, whatever the holes' coordinates.
    dm.ParseCommand(
        "extra  &IN=_tmpdtmb &OUT=_tmpdtmb2 @ECHO=0 'COLOUR=55' 'IF (PTN==1)' 'PTN=3' 'END' 'IF (PTN==2)' "
        "'PTN=4' 'END' '' 'GO'");
    dm.ParseCommand("extra  &IN=_tmpdtmb2 &OUT=_tmpdtmb3 @ECHO=0 'ZP=ZP-" + subdrill + "' '' 'GO'");
    dm.ParseCommand("append  &IN1=_tmpdtm &IN2=_tmpdtmb3 &OUT=_tmp @SEQUENCE=0 @PROTODD=0 @PRINT=0");
    dm.ParseCommand("sortx  &IN=_tmp &OUT=_tmp1 *KEY1=PVALUE *KEY2=PTN @BINS=5 @ORDER=1");
    dm.ParseCommand(
        "extra  &IN=_tmp1 &OUT=_tmp2 @ECHO=0 'COLOUR=55' 'IF (PTN==2)' 'ZP=NEXT(ZP)' 'XP=PREV(XP)' "
        "'YP=PREV(YP)' 'END' '' 'GO'");
    dm.ParseCommand("copy  &IN=_tmp2 &OUT=_tmpdtm1 {PTN<3}");
  }
  wait(every_step);

  // 6. The lengths, on both points of a hole.
  dm.ParseCommand(
      "extra  &IN=_tmpdtm1 &OUT=_tmpdtm2 @ECHO=0 'IF(PTN==1)' 'LENTE=ZP-NEXT(ZP)' 'END' 'IF (PTN==2)' "
      "'LENTE=PREV(ZP)-ZP' 'END' '' 'GO'");
  wait(true);

  // 7. The cap: a hole longer than the bench height plus the subdrill keeps its toe and loses the
  // excess at its top.
  if (request.mode == DrapeMode::drape_capped) {
    const std::string cap = plain(request.depths.subdrill + kBenchHeight);
    dm.ParseCommand("extra  &IN=_tmpdtm2 &OUT=_tmpdtm3 @ECHO=0 'COLOUR=55' 'IF (LENTE>" + cap +
                    ")' 'IF (PTN==1)' 'ZP=ZP-(LENTE-" + cap + ")' 'END' 'END' 'IF (LENTE>" + cap +
                    ")' 'LENTE=" + cap + "' 'END' '' 'GO'");
  } else {
    dm.ParseCommand("copy  &IN=_tmpdtm2 &OUT=_tmpdtm3");
  }
  wait(every_step);

  // 8. Holes not longer than the minimum are dropped.
  dm.ParseCommand("copy  &IN=_tmpdtm3 &OUT=_tmpdtm4 {LENTE>" + plain(request.depths.minimum_length) + "}");
  wait(!every_step);

  // 9. The result on screen: the holes, or, when none came out or they are refused, the grid's points
  // as they were.
  const std::vector<Collar> made = collars_of("_tmpdtm4");
  const std::string refusal = made.empty() ? why_no_hole(request) : why_too_long(made, request);
  const std::size_t holes = refusal.empty() ? made.size() : 0;
  std::string left_out;
  if (const std::size_t draped = collars_of("_tmpdtm3").size(); holes > 0 && draped > made.size()) {
    const std::size_t short_holes = draped - made.size();
    left_out = std::to_string(holes) + (holes == 1 ? " blast hole was" : " blast holes were") + " made; " +
               std::to_string(short_holes) + (short_holes == 1 ? " hole" : " holes") +
               " no longer than the minimum drill length " + plain(request.depths.minimum_length) + " m " +
               (short_holes == 1 ? "was" : "were") + " left out.";
  }
  name_shown_files();
  dm.ParseCommand("get-all-strings &_tmpper ''");
  dm.ParseCommand("zoom-all-graphics");
  dm.ParseCommand("get-wf-data &_tmptopo_tr &_tmptopo_pt");
  dm.ParseCommand("get-wf-data &_tmp_tr &_tmp_pt");
  dm.ParseCommand(holes > 0 ? "get-all-strings &_TMPDTM4 ''" : "get-points &_tgrid2 ''");
  wait(true);
  return {holes, refusal, left_out};
}
