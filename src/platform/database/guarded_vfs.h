#pragma once
// How every database the program opens reaches its files: through a VFS of ours over SQLite's own unix
// one, which holds each file the engine opens (the database, its rollback journal, the WAL and its
// index) to the readers' rules (base/input_file.h) before the engine opens it:
// - what is not a plain file at the name (a pipe, a socket, a device) is refused, and the engine's
//   opens never wait: a pipe at OXV.mdb-journal, where the engine looks for a journal left behind,
//   would otherwise keep the program waiting, the project held, until someone writes to the pipe;
// - a link is followed to read only as the readers follow one, and never to write.
// The engine then fails the open as a file it cannot open; why, in words naming the file, is kept for
// the database layer to tell (take_refusal()).
#include <string>

namespace platform::sqlite {

// The VFS's name, for sqlite3_open_v2(); it is registered, as the engine's default, on the first call.
const char* guarded_vfs();

// Why the last open this thread's engine asked for was refused ("file OXV.mdb-journal cannot be read:
// it is not a file"), forgotten as it is taken; "" when none was.
std::string take_refusal();

}  // namespace platform::sqlite
