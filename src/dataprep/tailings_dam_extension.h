#pragma once
// "Tailings dam Extention": the dam raised lift by lift from the perimeter at its top. Each lift
// raises the last perimeter by the bench height and steps it inward by the berm width in the design
// window, where the user saves the stepped perimeter as tmp; a lift's volume is its area times the
// bench height. Lifts are added until their total exceeds the target volume, or until a lift adds no
// volume (its perimeter vanished or was not saved).
#include <string>

struct TailingsLifts {
  double target = 0;      // m3
  std::string perimeter;  // string file of the perimeter at the top of the dam
  double bench = 0;       // rise of each lift, m
  double berm = 0;        // inward step of each lift, m
};

// How a run ended: the lifts whose volume was added, their total, and whether it exceeds the target.
struct TailingsResult {
  int lifts = 0;
  double volume = 0;
  bool reached = false;
};

// The message that ends a run.
std::string tailings_result_message(const TailingsLifts& settings, const TailingsResult& result);

// The form's Apply: reads frm_taili_ext and adds the lifts.
void frm_taili_ext_apply();
