// What a step says of an input it lacks: the file, the step that makes it, and, when the project holds
// the file only in the other space (rotated or real coordinates), that it does and that the run does not
// read it there.
#include "shared/missing_input.h"

#include <gtest/gtest.h>

#include "helpers_fixture.h"

namespace {

class MissingInput : public helpers_testing::HelpersTest {};

TEST_F(MissingInput, AFileHeldOnlyInTheOtherSpaceIsNamed) {
  project.write_table("rt_A1stm", {"XC"}, {{"1"}});
  project.write_table("A1_pgeom", {"XC"}, {{"1"}});
  struct Case {
    const char* file;
    const char* text;
  };
  for (const Case& c : {Case{"A1stm.dm",
                             "A1stm.dm is missing. Start Models makes it. The project holds only "
                             "rt_A1stm.dm, in rotated space: "
                             "this run works in real coordinates and does not read it."},
                        Case{"rt_A1_pgeom.dm",
                             "rt_A1_pgeom.dm is missing. Geological Block Models makes it. The project holds "
                             "only A1_pgeom.dm, "
                             "in real coordinates: this run works in rotated space and does not read it."},
                        Case{"B1stm.dm", "B1stm.dm is missing. Start Models makes it."}}) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(missing_text({c.file}), c.text);
  }
  // A step that names the maker itself wants the file in the space it names.
  EXPECT_EQ(missing_text({"A1stm.dm", "Start Models makes it unrotated."}),
            "A1stm.dm is missing. Start Models makes it unrotated.");
}

}  // namespace
