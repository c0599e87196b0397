#pragma once
// The three routines every Datamine step leans on: is the package running, the wait after a command,
// and the separator line that opens a log entry.
//
// A Datamine step (the helpers of this folder and every processing procedure) goes:
//  1. m_checkdatamine1(); when it answers false, send nothing and return the neutral result (0 for a
//     count, false for a test, an empty text, nothing for a procedure);
//  2. create the automation object "dataminestudio.Application" (Procedure::create_datamine());
//  3. make g_project_dir current where the routine reads or deletes files itself;
//  4. remove stale scratch output: text files with remove_scratch_file(), Datamine scratch files with
//     a command ("del  &IN=_tmp", "delete  &IN=_tmpfield @CONFIRM=0");
//  5. send each command text with ParseCommand; the command is complete when the call returns;
//  6. after the command, or group of commands, whose output is read next: m_SlowDown_f029(g_time_delay)
//     (or the fraction of it the step's description gives);
//  7. read the output the command wrote, on a channel opened through the Procedure, and close it;
//  8. release the automation object;
//  9. on an error: run_procedure() reports it and returns the failure result (procedure_failure.h).
#include <cstdint>
#include <string>

namespace platform {
class DatamineObject;
}

// -1 when the package's process "DatamineStudio.exe" runs. Otherwise asks the user to open it, again
// and again while the user answers Yes and it still does not run; 0 when the user answers No, which is
// noted as the reason the step did not finish (failure_reason.h).
// An error of the host utility reaches the caller.
std::int16_t m_checkdatamine1();

// The wait after a command: shows "Progress Bar" (frm_slowdown), runs its bar up to 100 over
// `count` counted steps and unloads it. It consults no clock and takes no real time (the package has
// finished a command when ParseCommand returns); the bar moves in at most 100 visible steps.
// A count of 0 or less shows the window and unloads it at once. Every error is ignored.
void m_SlowDown_f029(std::int32_t count);

// Writes the line of 100 underscores that opens a log entry on channel 5, which the caller has opened.
// A channel 5 that is not open writes nothing and reports error 221.
void m_print_line_f028();

// Step 4 of a Datamine step for a text file: deletes it when m_check_if_file_exist_f003 finds it.
void remove_scratch_file(const std::string& name);

// Steps 4 to 6 for an output the step reads next, so that a failed output is never read as if it
// were this one: removes the extract (a text file in the current directory) when present, sends the
// output command, waits `wait_count` steps, and requires the extract. When the package rejects the
// command (the automation error, 440) or the extract is missing after the wait, raises error 53
// "<item>: no <extract> was written" (with the package's reason when it rejected the command), the
// same failure either way, for the caller's handler or its skip of that item. Other errors pass.
//
//   read_back_output(dm, "output  &IN=vA d11_AU_all1 *F1=VRGRADE @CSV=0 @NODD=1 @ECHO=0 '_tmp.csv'",
//                    "_tmp.csv", 100000, "variogram vAd11_AU_all1");
//   const int ch = p.open_channel("_tmp.csv", base::OpenMode::Input);
//   const double v = base::input_number_to_blank(ch);  // @CSV=0 columns: the number ends at a blank
void read_back_output(platform::DatamineObject& dm, const std::string& command, const std::string& extract,
                      std::int32_t wait_count, const std::string& item);
