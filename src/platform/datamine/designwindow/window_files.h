#pragma once
// How design-window commands name their files and filters.
//
// Their files come as "&name" without "=" ("get-wf-data &_tmp_tr &_tmp_pt"), and a filter's
// selection may hold quotes of its own ("filter-points 'REEF='ECBA'' ''"), so both are read from
// the command's text as sent.
#include <string>
#include <string_view>
#include <vector>

#include "platform/datamine/command_text.h"

namespace platform::dm {

// The files the command names, in order and as written ("&F=name" gives name).
std::vector<std::string> window_files(const CommandText& command);

// The selection of a filter command: the text after the command word without the closing empty
// answer and without its own outer quotes; "" when the command clears the filter.
std::string filter_expression(const CommandText& command);

}  // namespace platform::dm
