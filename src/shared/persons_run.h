#pragma once
// A step the person takes from a menu is the person's own run, not a chain's: while a PersonsRun is held
// the batch flag and the short-term chain's operation code that an earlier chain (or a box of a chain's
// form) left behind are set aside, so that the step asks its questions and tells its outcome to the
// person (in_chain_run() is false). Both are put back afterwards, for the chain they were left for, unless
// the step stored its own.
#include <cstdint>

class PersonsRun {
 public:
  PersonsRun();
  ~PersonsRun();
  PersonsRun(const PersonsRun&) = delete;
  PersonsRun& operator=(const PersonsRun&) = delete;

 private:
  std::int16_t batch_flag_;
  std::int16_t op_code_;
  std::int16_t set_op_code_;  // the code the run starts with
};
