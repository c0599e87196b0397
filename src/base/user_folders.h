#pragma once
// This user's own folders for what the workbench keeps per user (the drive map, the users database,
// the settings). They come from the environment and never fall back to a folder others share: without
// the variables that name them the program says so and stops (error 76), rather than put this user's
// state where another user could have made the folder first and put his own in it. A relative HOME
// is refused the same way; a relative XDG folder is passed over.
#include <filesystem>

namespace base {

// $XDG_DATA_HOME/oxv, else $HOME/.local/share/oxv.
std::filesystem::path user_data_folder();
// $XDG_CONFIG_HOME/oxv, else $HOME/.config/oxv.
std::filesystem::path user_config_folder();

}  // namespace base
