// oxv-dbcopy: the project-database copy tool companion program (see database_copy.h).
#include <iostream>

#include "base/file_size_limit.h"
#include "dbcopy/database_copy.h"

int main(int argc, char** argv) {
  base::ignore_file_size_signal();
  return dbcopy::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
