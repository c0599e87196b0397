#pragma once
// A batch run of a block-model step of site profile 2 carried out by the stand-in: the test host, an
// error log the benchmark reads after each run, a project C:\proj with reef A1 in reef_4.txt and a
// project database the step forms look for, and the main window the steps hand back to.
#include <fstream>
#include <memory>
#include <stdexcept>

#include "bench_project.h"
#include "platform/companions.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine.h"
#include "shared/shared_state.h"
#include "support/step_project.h"

namespace bench_support {

class SiteBatchRun {
 public:
  SiteBatchRun() {
    platform::use_standin();
    reset_shared_state();
    g_project_dir = "C:\\proj";
    g_site_profile = 2;
    g_time_delay = 0;
    g_batch_flag = kTrue;
    testing_support::main_window();
    std::ofstream(base::resolve("C:\\proj\\reef_4.txt")) << "A1\r\n";
    std::ofstream(base::resolve("C:\\proj\\OXV.mdb"));
  }
  // Throws the first error the run logged.
  void throw_logged_error() const {
    if (!errors_->entries().empty()) throw std::runtime_error(errors_->entries().front().description);
  }

 private:
  platform::ScopedCompanion<testing_support::TestHost> host_{std::make_shared<testing_support::TestHost>()};
  platform::ScopedCompanion<platform::RecordingErrorLog> errors_{
      std::make_shared<platform::RecordingErrorLog>()};

 public:
  BenchProject project;
};

}  // namespace bench_support
