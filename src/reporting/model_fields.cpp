#include "reporting/model_fields.h"

#include "base/errors.h"
#include "shared/existence_tests.h"

void reading_fields(const std::string& model, const std::vector<FieldSource>& needed,
                    const std::function<void()>& read) {
  try {
    read();
  } catch (const base::RuntimeError& error) {
    // Asked of the package only now: a run that reads its fields sends nothing more.
    for (const FieldSource& source : needed) {
      if (m_check_if_dmfieldexist_f001(model, source.field)) continue;
      throw base::RuntimeError(error.number(), "The model " + model + " has no " + source.field +
                                                   " field, which \"" + source.step +
                                                   "\" adds: " + error.description());
    }
    throw;
  }
}
