#pragma once
// Where the users database lives. Whoever can change the database, or a folder on its way (to put a
// database of their own in its place), can put a password hash or a login token of their own in it
// and log in as whom they like: the database and every folder from the root down to it must belong to
// the user who opens it or to the administrator (root), and be writable by no one else
// (base/private_place.h).
#include <filesystem>
#include <functional>
#include <memory>

#include "base/private_place.h"

namespace platform::users {

// Makes the database file (empty, readable and writable by its owner only) and the folders it needs
// (open to their owner only), where they are missing.
void create_private_database_file(const std::filesystem::path& path);

// The database opened as checked: refused (error 70) when another user owns or may write it or a
// folder on its way (the folder named, and, when the database is a link, the folders of the file it
// leads to), saying how to mend it.
std::unique_ptr<base::PrivateFile> open_private_database_file(const std::filesystem::path& path);

// The same refusal, when the database the engine opened by its path is not the file checked.
[[noreturn]] void refuse_replaced_database(const std::filesystem::path& path);

// Called with the database's path between its check and the engine's opening of it, in place of
// nothing (empty: nothing again): a test puts another database in its place there.
void set_database_check_hook(std::function<void(const std::filesystem::path&)> hook);
void run_database_check_hook(const std::filesystem::path& path);

}  // namespace platform::users
