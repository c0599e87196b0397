#pragma once
// The shared state of the workbench: the public variables that every window, step and helper
// routine reads and writes. A caller stores a value (an operation code, a window position, a file
// name, a flag) and the window or routine it opens reads it. Flags hold -1 for true and 0 for false.
//
// The start routine gives these their start-up values (reset_shared_state does the same, in the
// same order, and tests call it to begin from a clean state).
#include <array>
#include <cstdint>
#include <string>

inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

extern std::string g_project_dir;    // the project directory (full Windows path)
extern std::string g_project_drive;  // its drive root, such as "c:\"
extern std::string g_start_dir;      // the start directory
extern std::string g_current_file;   // file name handed from a dialog or step to the next routine
extern std::string g_current_reef;   // reef code in process inside a per-reef loop
extern std::string g_project_area;   // pit or project area of the project-area form
extern std::int16_t g_site_profile;  // 1..6
extern std::int16_t g_cdef_value;    // the number read from c.def
extern std::int16_t g_domain_type;   // 1..3
extern std::int16_t g_rotated;       // flag: rotated coordinates, prefix "rt_"
extern std::int16_t g_op_code;       // operation code for the next form or routine
extern std::int16_t g_next_left;     // twips: where the next form places itself
extern std::int16_t g_next_top;
extern std::int32_t g_time_delay;     // wait count after Datamine commands
extern std::int16_t g_batch_flag;     // flag: a grade-control chain runs
extern std::int16_t g_step_done;      // flag: the step just run finished
extern std::int16_t g_prompts_off;    // flag: "Turn prompts off"; also a dialog's accepted answer
extern std::int16_t g_show_messages;  // flag: -1 for the whole run
extern std::int16_t g_yes_no_answer;  // last yes/no/cancel answer
extern std::int16_t g_all_domains;    // flag: reef form's "All Domains"
extern std::array<std::string, 313> g_reef_domain_list;  // "reef, domain" pairs, indices 0..312
extern std::int16_t g_kna_domain;                        // domain under neighbourhood analysis
extern std::string g_dm_command_progid;                  // Datamine's second automation object
extern std::string g_user_name;                          // logged-in user's name, upper case
extern std::int16_t g_user_id;                           // id from the login service
extern std::int16_t g_logged_in;                         // flag
extern std::string g_database_path;                      // users-and-log database path from the host utility

// The start-up values the start routine gives, in its order: g_all_domains, g_show_messages,
// g_batch_flag, g_dm_command_progid, g_prompts_off, g_next_left, g_next_top, g_time_delay,
// g_domain_type, g_rotated, g_cdef_value, g_site_profile. The other variables keep their values.
void set_startup_values();
// Every variable back to its start-up value (the start routine's step 4 for those it sets,
// empty or 0 for the rest).
void reset_shared_state();
