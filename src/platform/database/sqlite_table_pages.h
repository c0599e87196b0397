#pragma once
// TablePages over a table of an SQLite file: rows read by rowid, a page at a time.
#include <memory>

#include "platform/database.h"
#include "platform/database/sqlite_statement.h"

namespace platform::sqlite {

// `writer` stores the rows by rowid (its refusals are the table's).
std::unique_ptr<TablePages> open_table_pages(std::shared_ptr<Connection> connection, TableDef def,
                                             std::shared_ptr<RowWriter> writer);

}  // namespace platform::sqlite
