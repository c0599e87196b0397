#pragma once
// Where the users database lives. Whoever can change the database, or its folder (to put a database
// of their own in its place), can put a password hash or a login token of their own in it and log
// in as whom they like: the database and its folder must belong to the user who opens it or to the
// administrator (root), and be writable by no one else.
#include <filesystem>

namespace platform::users {

// Makes the database file (empty, readable and writable by its owner only) and the folders it needs
// (open to their owner only), where they are missing.
void create_private_database_file(const std::filesystem::path& path);

// Refuses (error 70) a database, or a folder holding it (the folder named and, when the database is a
// link, the folder of the file it leads to), that another user owns or that anyone but its owner may
// write, saying how to mend it.
void refuse_unless_private(const std::filesystem::path& path);

}  // namespace platform::users
