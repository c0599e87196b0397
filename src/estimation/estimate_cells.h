#pragma once
// The kriging of a dip domain's cells and the numbers its confidence limits and efficiencies need:
// F (the average variogram within a grade cell), the total sill of its variogram model, the block
// variance (sill less F) and the average grade of its experimental variogram. Each number is read
// from this dip domain's own extract; a missing one fails the dip domain.
#include <string>
#include <vector>

#include "estimation/krig_session.h"

struct KrigingVariances {
  double f = 0;
  double sill = 0;
  double block_variance = 0;
  double average_grade = 0;
};

// Kriges session.variable into the cells _tmpm from the samples _tmpest into _tmod (or marks every
// estimate absent when the domain has no samples), fills what was not estimated with the global mean
// outside the chains (_tmod2), and answers the four numbers.
KrigingVariances estimate_cells(KrigSession& session);

// The first `count` numbers of an extract already written; raises when it holds fewer.
std::vector<double> read_extract_numbers(Procedure& p, const std::string& extract, std::size_t count,
                                         const std::string& item);

// Reads the first `count` comma-separated numbers of an extract that `output_command` writes afresh;
// raises when the extract is not written or holds fewer numbers.
std::vector<double> read_numbers(platform::DatamineObject& dm, Procedure& p,
                                 const std::string& output_command, const std::string& extract,
                                 std::size_t count, const std::string& item);
// The same with the session's package and procedure.
std::vector<double> read_numbers(KrigSession& session, const std::string& output_command,
                                 const std::string& extract, std::size_t count, const std::string& item);
