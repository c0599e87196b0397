#pragma once
// The site's blast-hole database gcs_database.mdb: the four blast-hole tables (COLLAR, ASSAY, SURVEY,
// GEOLOGY) and the four tables of the site's drill-hole database ("DH Collar", "DH Assay",
// "DH Survey", "DH Litho"). The program never creates it; the layout is written down here for the
// readers and writers of the tables, and for the generator of empty databases that tests and the
// demo project use.
//
// COLLAR keeps positions 1 to 6, 8 and 9 (BHID, XCOLLAR, YCOLLAR, ZCOLLAR, the hole length LENGTH,
// SUBDRILL, -, STATUS, BHTYPE) because the pattern design writes it by position; position 7 (COMMENT)
// is neither written nor read by position, and DATE follows BHTYPE. GEOLOGY keeps BHID, FROM, TO first.
#include <string_view>
#include <vector>

#include "shell/project_database.h"

inline constexpr const char* kSiteDatabaseFile = "gcs_database.mdb";

// The eight tables in the order above.
const std::vector<shell::TableLayout>& site_database_tables();

// Writes an empty site database at a Windows path.
void create_site_database(std::string_view windows_path);
