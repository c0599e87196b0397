#include "sitesuite/menu_import/site_database.h"

namespace {

using platform::FieldDef;
using platform::FieldType;

FieldDef text(const char* name, int size) {
  return {name, FieldType::Text, size};
}
FieldDef number(const char* name) {
  return {name, FieldType::Double, 0};
}

std::vector<FieldDef> with_numbers(std::vector<FieldDef> fields, std::initializer_list<const char*> numbers) {
  for (const char* name : numbers) fields.push_back(number(name));
  return fields;
}

std::vector<shell::TableLayout> make_tables() {
  std::vector<FieldDef> assay =
      with_numbers({text("BHID", 16), number("FROM"), number("TO"), text("SAMPLEID", 16), text("METHOD", 8),
                    number("SSIZE"), text("TYPE", 8), text("ASS_USE", 4)},
                   {"AUTOT", "AUCN", "CUTOT", "CUCN", "CUAS", "FETOT", "STOT", "PH"});
  assay.push_back(text("LAB", 16));
  return {
      {"COLLAR",
       1,
       {text("BHID", 16),
        number("XCOLLAR"),
        number("YCOLLAR"),
        number("ZCOLLAR"),
        number("LENGTH"),
        number("SUBDRILL"),
        text("COMMENT", 50),
        text("STATUS", 4),
        text("BHTYPE", 4),
        {"DATE", FieldType::Date, 0}}},
      {"ASSAY", 0, assay},
      {"SURVEY", 0, with_numbers({text("BHID", 16)}, {"AT", "BRG", "DIP"})},
      {"GEOLOGY", 0, {text("BHID", 16), number("FROM"), number("TO"), text("LITH", 8)}},
      {"DH Collar",
       1,
       {text("Hole_ID", 16), number("Orig_East"), number("Orig_North"), number("Orig_RL"),
        text("Hole_Type", 4)}},
      {"DH Assay", 0,
       with_numbers({text("Hole_ID", 16), number("mFrom"), number("mTo"), text("SampleID", 16),
                     text("Sample_Type", 8), text("ASS_USE", 4)},
                    {"AuTotal_ppm", "AuCyanide_ppm", "CuTotal_pct", "CuCyanide_pct", "CuSulfuric_pct",
                     "Fe_pct", "STotal_pct"})},
      {"DH Survey", 0, with_numbers({text("Hole_ID", 16)}, {"Depth", "Orig_Azimuth", "Dip"})},
      {"DH Litho", 0, {text("Hole_ID", 16), number("mFrom"), number("mTo"), text("Lith", 8)}},
  };
}

}  // namespace

const std::vector<shell::TableLayout>& site_database_tables() {
  static const std::vector<shell::TableLayout> tables = make_tables();
  return tables;
}

void create_site_database(std::string_view windows_path) {
  shell::create_database_with(windows_path, site_database_tables());
}
