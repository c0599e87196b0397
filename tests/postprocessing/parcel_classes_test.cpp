// The grade classes of a block between the cut-offs .5 .7 .9 1.1 1.5 2, worked from the definitions:
// X0 = T, Xk = T Pk; TPk = X(k-1) - Xk, TP7 = T - (TP1 + ... + TP6); GPk = (G(k-1) X(k-1) - Gk Xk) / TPk
// with G0 = z, replaced by the class midpoint when outside [c(k-1), ck]; GP7 = G6.
#include "postprocessing/parcel_classes.h"

#include <gtest/gtest.h>

#include "base/text_rules.h"

namespace {

using Values = std::vector<double>;

const std::vector<float> kCutoffs = {.5f, .7f, .9f, 1.1f, 1.5f, 2.f};
// The SMU proportions and grades of the block z 1, Vk .3, Vd .2, m 1 above those cut-offs.
const std::vector<float> kP = {.7794004f, .5955163f, .4392317f, .3198706f, .169753f, .0797237f};
const std::vector<float> kG = {1.1807491f, 1.360448f, 1.5612528f, 1.7725418f, 2.2096691f, 2.7670513f};
const std::vector<float> kZero(6, 0.f);

TEST(ParcelClasses, ClassesOfOneBlock) {
  struct Case {
    const char* title;
    double z, t;
    std::vector<float> p, g, cutoffs;
    Values tp, gp;
    double z_written;
  };
  const Case cases[] = {
      // TP1 = 1 - .7794004 = .2205996; GP1 = (1 - 1.1807491 * .7794004) / .2205996 = .3613955.
      // TP7 = 1 - (1 - .0797237) = .0797237 -> .07972; GP7 = G6 = 2.7670513 -> 2.76705.
      {"lognormal block, T 1",
       1,
       1,
       kP,
       kG,
       kCutoffs,
       {.2206, .18388, .15628, .11936, .15012, .09003, .07972},
       {.3614, .59879, .79609, .99503, 1.27824, 1.71609, 2.76705},
       1},
      // Every tonnage halves (TP1 = .1102998 -> .1103), every grade stays.
      {"lognormal block, T .5",
       1,
       .5,
       kP,
       kG,
       kCutoffs,
       {.1103, .09194, .07814, .05968, .07506, .04501, .03986},
       {.3614, .59879, .79609, .99503, 1.27824, 1.71609, 2.76705},
       1},
      // All P and G 0: class 1 takes the block; its grade 1 lies above .5, so the midpoint .25; the
      // empty classes 2 to 6 their midpoints .6 .8 1 1.3 1.75; class 7 G6 = 0.
      {"no spread reported",
       1,
       1,
       kZero,
       kZero,
       kCutoffs,
       {1, 0, 0, 0, 0, 0, 0},
       {.25, .6, .8, 1, 1.3, 1.75, 0},
       1},
      // s = 0 with z 1: P = G = 1 up to c3 = .9, 0 from 1.1: all in class 4 at grade 1 (inside [.9, 1.1]).
      {"block without spread",
       1,
       1,
       {1, 1, 1, 0, 0, 0},
       {1, 1, 1, 0, 0, 0},
       kCutoffs,
       {0, 0, 0, 1, 0, 0, 0},
       {0, .6, .8, 1, 1.3, 1.75, 0},
       1},
      // z -.5 is written 0; GP1 = -.5 is taken as 0, inside [0, .5].
      {"negative estimate",
       -.5,
       1,
       kZero,
       kZero,
       kCutoffs,
       {1, 0, 0, 0, 0, 0, 0},
       {0, .6, .8, 1, 1.3, 1.75, 0},
       0},
      // No cut-offs: one class holding T at grade z (1.23 single is 1.23000002 -> 1.23).
      {"no cut-offs", 1.23, .8, {}, {}, {}, {.8}, {1.23}, 1.23},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto classes = parcel_classes(c.z, c.t, c.p, c.g, c.cutoffs);
    EXPECT_EQ(classes.tp, c.tp);
    EXPECT_EQ(classes.gp, c.gp);
    EXPECT_EQ(classes.z, c.z_written);
    EXPECT_EQ(classes.t, c.t);
  }
}

TEST(ParcelClasses, HalvesGoToTheEvenDigit) {
  // .015625 and .046875 are exact binary fractions, ties at the 5th decimal; .125 and .375 at the 2nd.
  EXPECT_EQ(base::round_decimals(.015625, 5), .01562);
  EXPECT_EQ(base::round_decimals(.046875, 5), .04688);
  EXPECT_EQ(base::round_decimals(.125, 2), .12);
  EXPECT_EQ(base::round_decimals(.375, 2), .38);
  // Through the classes: a block of tonnage .015625 in class 1 alone (all P 0) is such a tie.
  const auto classes = parcel_classes(.3, .015625, kZero, kZero, kCutoffs);
  EXPECT_EQ(classes.tp.front(), .01562);
  EXPECT_EQ(classes.t, .01562);
}

}  // namespace
