#include "sitesuite/menu_import/site_extraction.h"

#include "base/channels.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/forms.h"

namespace {

constexpr ColumnKind T = ColumnKind::Text;
constexpr ColumnKind N = ColumnKind::Number;

ExtractColumn reversed(const char* field, ValueTest test) {
  return {field, N, test, true};
}

std::vector<ExtractColumn> assay_grades(std::initializer_list<const char*> fields) {
  static const std::vector<ValueTest> limits{
      below_limit(0.0025, " - Incorrect AUTOT value. ("), below_limit(0.025, " - Incorrect AUCN value. ("),
      below_limit(0.0005, " - Incorrect CUTOT value. ("), below_limit(0.0005, " - Incorrect CUCN value. ("),
      below_limit(0.0005, " - Incorrect CUAS value. ("),  below_limit(0.005, " - Incorrect FETOT value. ("),
      below_limit(0.005, " - Incorrect STOT value. (")};
  std::vector<ExtractColumn> columns;
  auto limit = limits.begin();
  for (const char* field : fields) columns.push_back({field, N, *limit++});
  return columns;
}

const ValueTest kUse{ValueTest::Kind::UseCode, 0, 0, false, " - Incorrect value for field ASS_USE ("};
const ValueTest kAt = outside(0, 1e300, " Incorrect AT value (");
const ValueTest kBrg = outside(0, 360, " Incorrect BRG value (");
const ValueTest kDip = outside(0, 90, " Incorrect DIP value (");

std::vector<ExtractColumn> concat(std::vector<ExtractColumn> a, const std::vector<ExtractColumn>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<SiteTable> make_blast_hole_tables() {
  auto assay = concat({{"BHID", T},
                       {"FROM", N},
                       {"TO", N},
                       {"SAMPLEID", T},
                       {"METHOD", T},
                       {"SSIZE", N},
                       {"TYPE", T},
                       {"ASS_USE", T, kUse}},
                      assay_grades({"AUTOT", "AUCN", "CUTOT", "CUCN", "CUAS", "FETOT", "STOT"}));
  assay = concat(assay, {{"PH", N, outside(1, 14, " - Incorrect PH value. (", true)},
                         {"", N},
                         {"", N},
                         {"", N},
                         {"", N},
                         {"LAB", T}});
  return {
      {"COLLAR",
       "col.csv",
       "BHID",
       CollarRows::BlastHoleCollars,
       true,
       {{"BHID", T},
        {"XCOLLAR", N},
        {"YCOLLAR", N},
        {"ZCOLLAR", N},
        {"SUBDRILL", N},
        {"STATUS", T},
        {"BHTYPE", T},
        {"DATE", ColumnKind::Date}}},
      {"ASSAY", "ass.csv", "BHID", CollarRows::All, false, assay},
      {"SURVEY",
       "sur.csv",
       "BHID",
       CollarRows::All,
       false,
       {{"BHID", T}, {"AT", N, kAt}, {"BRG", N, kBrg}, {"DIP", N, kDip}}},
      {"GEOLOGY",
       "geo.csv",
       "BHID",
       CollarRows::All,
       false,
       {{"BHID", T}, {"FROM", N}, {"TO", N}, {"LITH", T}}},
  };
}

std::vector<SiteTable> make_drill_hole_tables() {
  const auto assay = concat(
      {{"Hole_ID", T}, {"mFrom", N}, {"mTo", N}, {"SampleID", T}, {"Sample_Type", T}, {"ASS_USE", T, kUse}},
      assay_grades({"AuTotal_ppm", "AuCyanide_ppm", "CuTotal_pct", "CuCyanide_pct", "CuSulfuric_pct",
                    "Fe_pct", "STotal_pct"}));
  return {
      {"DH Collar",
       "col_dd.csv",
       "Hole_ID",
       CollarRows::DrillHoleCollars,
       true,
       // DATE receives nothing: an empty sixth column, then the line's closing comma.
       {{"Hole_ID", T}, {"Orig_East", N}, {"Orig_North", N}, {"Orig_RL", N}, {"Hole_Type", T}, {"", T}}},
      {"DH Assay", "ass_dd.csv", "Hole_ID", CollarRows::All, false, assay},
      {"DH Survey",
       "sur_dd.csv",
       "Hole_ID",
       CollarRows::All,
       false,
       {{"Hole_ID", T}, {"Depth", N, kAt}, {"Orig_Azimuth", N, kBrg}, reversed("Dip", kDip)}},
      {"DH Litho",
       "geo_dd.csv",
       "Hole_ID",
       CollarRows::All,
       false,
       {{"Hole_ID", T}, {"mFrom", N}, {"mTo", N}, {"Lith", T}}},
  };
}

int field_index(const forms::DataSource& rows, const char* field) {
  const int index = rows.column_index(field);
  if (index < 0) base::raise_error(3265, std::string("Item not found in this collection. (") + field + ")");
  return index;
}

FieldValue reversed_value(const FieldValue& value) {
  if (!value) return value;
  const auto number = base::parse_number(*value);
  if (!number) return value;
  return base::number_text(-*number);
}

bool selected(const SiteTable& table, HoleTypes types, const FieldValue& type) {
  const std::string t = type.value_or("");
  switch (table.rows) {
    case CollarRows::All:
      return true;
    case CollarRows::BlastHoleCollars:
      return (t == "BH" && types.blast_holes) || (t == "DDH" && types.diamond) ||
             (t == "RCD" && types.reverse_circulation);
    case CollarRows::DrillHoleCollars:
      return (t == "DDH" && types.diamond) || (t == "RCD" && types.reverse_circulation);
  }
  return false;
}

}  // namespace

const std::vector<SiteTable>& blast_hole_tables() {
  static const std::vector<SiteTable> tables = make_blast_hole_tables();
  return tables;
}

const std::vector<SiteTable>& drill_hole_tables() {
  static const std::vector<SiteTable> tables = make_drill_hole_tables();
  return tables;
}

void extract_rows(const forms::DataSource& rows, const SiteTable& table, HoleTypes types, int csv_channel,
                  const std::function<void(const std::string&)>& log,
                  const std::function<void(float)>& progress) {
  std::vector<int> columns;
  for (const ExtractColumn& column : table.columns)
    columns.push_back(*column.field ? field_index(rows, column.field) : -1);
  const int hole_column = field_index(rows, table.hole_field);
  const bool blast_collars = table.rows == CollarRows::BlastHoleCollars;
  const int subdrill = blast_collars ? field_index(rows, "SUBDRILL") : -1;
  const int status = blast_collars ? field_index(rows, "STATUS") : -1;
  const int type =
      table.rows == CollarRows::All ? -1 : field_index(rows, blast_collars ? "BHTYPE" : "Hole_Type");
  const int n = rows.row_count();
  for (int row = 0; row < n; ++row) {
    progress(static_cast<float>(row + 1) / static_cast<float>(n) * 100.0f);
    const FieldValue hole_value = rows.value(row, hole_column);
    const std::string hole = csv_value(hole_value, ColumnKind::Text);
    if (blast_collars) {
      for (const auto& line : {collar_id_line(hole_value), subdrill_line(hole, rows.value(row, subdrill)),
                               status_line(hole, rows.value(row, status))})
        if (line) log(*line);
    }
    if (type >= 0 && !selected(table, types, rows.value(row, type))) continue;
    std::string text;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      const ExtractColumn& column = table.columns[i];
      FieldValue value = columns[i] >= 0 ? rows.value(row, columns[i]) : FieldValue(std::string());
      if (column.reversed) value = reversed_value(value);
      if (i > 0) text += ",";
      text += columns[i] >= 0 ? csv_value(value, column.kind) : std::string();
      if (const auto line = failed_test_line(column.test, hole, value, column.kind)) log(*line);
    }
    if (table.trailing_comma) text += ",";
    base::print(csv_channel, {text});
  }
}
