#pragma once
// The period of a block reconciliation as the set-up form's date boxes give it, and the log line that
// names it.
#include <string>

class qy_recon;

struct ReconDate {
  double day = 0;     // the number the day box begins with (0 when it begins with none)
  std::string month;  // "January".."December", empty for a month number outside 1..12
  double year = 0;    // the number the year box begins with, plus 2000
};

// A date from the texts of its year, month and day boxes. The month number is rounded to a whole
// number, an exact half to the even neighbour.
ReconDate recon_date(const std::string& year, const std::string& month, const std::string& day);

// "Reconciliation for  24  May  2008  to  24  June  2008 ": the first line of log_recon.txt, its
// numbers printed between a leading and a trailing blank, without the line end.
std::string reconciliation_period_line(const ReconDate& start, const ReconDate& end);

// The start (Text1..Text3) and end (Text4..Text6) dates of the form.
ReconDate recon_start_date(qy_recon& form);
ReconDate recon_end_date(qy_recon& form);
