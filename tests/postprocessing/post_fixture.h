#pragma once
// The project C:\proj of the post-processing steps against the recorder: the panel's windows, the
// steps registered, reef codes A1 and B with A1 ticked, domain type 1, the clock at 14 March 2026,
// 09:30:00, and the project's files read and written directly.
#include <fstream>
#include <iterator>
#include <string>

#include "base/clock.h"
#include "base/drives.h"
#include "postprocessing/postprocessing_steps.h"
#include "shared/frm_reefs.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace post_testing {

// prop_orig_defaults.txt whose grade prototype (fifth block) is 1000, 2000, 300 with cells 5 by 10 by 2.
inline const char* kPrototypes =
    "1 2 3 4 5 6 7 8 9\r\n11 12 13 14 15 16 17 18 19\r\n21 22 23 24 25 26 27 28 29\r\n"
    "31 32 33 34 35 36 37 38 39\r\n1000 2000 300 5 10 2 100 100 10\r\n";

inline void write(const std::string& name, const std::string& content) {
  std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
}
inline std::string read(const std::string& name) {
  std::ifstream in(base::resolve("C:\\proj\\" + name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline bool exists(const std::string& name) {
  return base::file_exists("C:\\proj\\" + name);
}

class PostStepTest : public helpers_testing::RecordedProject {
 protected:
  PostStepTest() {
    testing_support::register_shell_windows();
    register_postprocessing_steps();
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 30, 0}; });
    g_site_profile = 3;
    g_domain_type = 1;
    write("reef_4.txt", "A1\r\nB\r\n");
    write("OXV.mdb", "");
    write("prop_orig_defaults.txt", kPrototypes);
    forms::instance<frm_reefs>().rcb[1].set_value(forms::vbChecked);
  }
  ~PostStepTest() override { base::reset_clock(); }
};

}  // namespace post_testing
