#include "estimation/search_parameters.h"

#include "base/errors.h"
#include "base/text_rules.h"
#include "estimation/frm_krig.h"
#include "platform/database.h"
#include "platform/forms/keyed_rows.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"

const std::array<const char*, 24> kSparFieldNames{
    "REEF",    "DOMAIN",   "DIPDOMAIN", "VARIABLE", "SREFNUM",  "SMETHOD", "SDIST1",  "SDIST2",
    "SDIST3",  "SANGLE1",  "SANGLE2",   "SANGLE3",  "SAXIS1",   "SAXIS2",  "SAXIS3",  "MINNUM1",
    "MAXNUM1", "SVOLFAC2", "MINNUM2",   "MAXNUM2",  "SVOLFAC3", "MINNUM3", "MAXNUM3", "MAXKEY"};

namespace {

// How each field is listed: its label and the tabs after it.
struct Listing {
  const char* label;
  int tabs;
};
constexpr std::array<Listing, 23> kListing{{
    {"reef :", 2},
    {"domain :", 1},
    {"dip domain :", 1},
    {"Parameter :", 1},
    {"SREFNUM  :", 1},
    {"smethod :", 1},
    {"sdist1 : ", 2},
    {"sdist2  :", 2},
    {"sdist3  :", 2},
    {"sangle1 :", 1},
    {"sangle2  :", 1},
    {"sangle3  :", 1},
    {"saxis1  :", 2},
    {"saxis2  :", 2},
    {"saxis3  :", 2},
    {"minimum number of samples to use in first search range is :", 1},
    {"maximum number of samples to use in first search range is :", 1},
    {"Second search volume factor is: ", 5},
    {"minimum number of samples in second search range is :", 2},
    {"maximum number of samples in second search range is :", 1},
    {"Third search volume factor is :", 5},
    {"minimum number of samples in third search range is :", 2},
    {"maximum number of samples in third search range is :", 2},
}};

constexpr int kInvalidUseOfNull = 94;
constexpr int kFirstNumber = 4;
constexpr int kMaxKey = 23;
enum Field { SDIST1 = 6, SDIST2, SDIST3, SANGLE1, SANGLE2, SANGLE3, SAXIS1, SAXIS2, SAXIS3, MINNUM1 };

std::optional<double> number_of(const std::optional<std::string>& field) {
  if (!field) return std::nullopt;
  return base::parse_number(*field);
}

// A field as the log lists it: numbers in the log's number format, texts as they are, Null as nothing.
std::string listed(const std::optional<std::string>& field) {
  if (!field) return "";
  const auto value = base::parse_number(*field);
  return value ? log_number(*value) : *field;
}

bool matches(const KrigSession::TableRow& row, const KrigSession& s) {
  // Reef and variable as the grid that edits Spar compares them (keyed_rows.h).
  return row[0] && forms::same_key(*row[0], s.reef) && number_of(row[1]) == std::optional<double>(s.domain) &&
         number_of(row[2]) == std::optional<double>(s.dip) && row[3] && forms::same_key(*row[3], s.variable);
}

// The Spar rows bound to the kriging form's Data1; error 3021 when it is unbound or empty.
const std::vector<KrigSession::TableRow>& spar_rows(KrigSession& s) {
  if (!s.spar_rows) {
    const forms::DataSource* rows = forms::instance<frm_krig>().Data1.recordset();
    if (!rows || rows->row_count() == 0)
      base::raise_error(platform::dberr::kNoCurrentRecord, "No current record.");
    std::vector<KrigSession::TableRow> table;
    for (int r = 0; r < rows->row_count(); ++r) {
      KrigSession::TableRow row;
      for (int f = 0; f < 24; ++f) row.push_back(rows->value(r, f));
      table.push_back(std::move(row));
    }
    s.spar_rows = std::move(table);
  }
  return *s.spar_rows;
}

void list_row(KrigLog& log, const SparRow& row) {
  for (std::size_t f = 0; f < kListing.size(); ++f)
    log.line(kListing[f].label + tabs(kListing[f].tabs) + listed(row.fields[f]));
  log.line("Selected to use only " + listed(row.fields[kMaxKey]) + " samples from a specific BHID ");
}

void missing_row(KrigSession& s) {
  s.log.paragraph();
  s.log.line(kStars);
  s.log.line("*****CRITICAL ERROR!!!!");
  s.log.line("*****#Missing data in table. [Reef " + s.reef + "] [Domain " + base::label_text(s.domain) +
             "] [Dip Domain" + base::label_text(s.dip) + "]. Please add data in table");
  s.log.line(std::string(61, '*'));
}

// The numbers of fields 4..23; an empty field or one that is not a number stops this dip domain.
std::array<double, 24> numbers_of(const SparRow& row, const KrigSession& s) {
  std::array<double, 24> v{};
  for (int f = kFirstNumber; f <= kMaxKey; ++f) {
    const auto value = number_of(row.fields[static_cast<std::size_t>(f)]);
    if (!value)
      base::raise_error(kInvalidUseOfNull,
                        std::string("field ") + kSparFieldNames[static_cast<std::size_t>(f)] +
                            " of the Spar row of reef " + s.reef + ", domain " + std::to_string(s.domain) +
                            ", dip domain " + std::to_string(s.dip) + ", " + s.variable +
                            " is empty or not a number");
    v[static_cast<std::size_t>(f)] = *value;
  }
  return v;
}

std::string spar_command(const std::array<double, 24>& v) {
  std::string c = "extra  &IN=spar &OUT=tspar1 @ECHO=0 'SREFNUM=" + command_number(v[kFirstNumber]) + "'";
  for (int f = kFirstNumber + 1; f < kMaxKey; ++f)
    c += std::string(" '") + kSparFieldNames[static_cast<std::size_t>(f)] + "=" +
         command_number(v[static_cast<std::size_t>(f)]) + "'";
  return c + " 'MAXKEY=" + command_number(v[kMaxKey]) + "' '' 'GO'";
}

std::string vmod_command(const KrigSession& s, const std::array<double, 24>& v) {
  std::string c = "extra  &IN=" + s.variogram_model() + " &OUT=_vmod @ECHO=0 " +
                  " 'IF (VREFNUM==" + s.reference() + ")' ";
  const char* names[] = {"VANGLE1", "VANGLE2", "VANGLE3", "VAXIS1", "VAXIS2", "VAXIS3"};
  for (int i = 0; i < 6; ++i)
    c += std::string(" '") + names[i] + "=" + command_number(v[static_cast<std::size_t>(SANGLE1 + i)]) + "'";
  return c + " 'END' '' 'GO'";
}

}  // namespace

std::optional<SparRow> find_search_parameters(KrigSession& s) {
  s.log.heading("Search Parameters:-");
  s.log.line("Data selected from table Spar");
  std::optional<SparRow> found;
  for (const auto& table_row : spar_rows(s)) {
    if (!matches(table_row, s)) continue;
    SparRow row;
    for (std::size_t f = 0; f < row.fields.size(); ++f) row.fields[f] = table_row[f];
    list_row(s.log, row);
    found = row;
  }
  if (!found) missing_row(s);
  return found;
}

bool load_search_parameters(KrigSession& s) {
  const auto row = find_search_parameters(s);
  if (!row) return false;
  auto v = numbers_of(*row, s);
  if (s.pass == 2) {
    // The second pass searches closer and accepts fewer samples.
    v[SDIST1] = v[SDIST1] / 3 + 1;
    v[SDIST2] = v[SDIST2] / 3 + 1;
    v[SDIST3] = 2;
    v[MINNUM1] = v[MINNUM1] / 2;
  }
  s.send(spar_command(v));
  s.send("copy  &IN=tspar1 &OUT=spar");

  if (m_check_if_file_exist_f003("_vmod.dm")) s.send("del  &IN=_vmod @CONFIRM=0");
  s.send(vmod_command(s, v));
  const std::string dashes(77, '-');
  s.log.line(dashes);
  s.log.line("variogram model - angles and axises set to spar values");
  s.log.line(dashes);

  const std::string setval = "setval  &IN=epar &OUT=epar @MULTIFLD=0 ";
  s.send(setval + "'SREFNUM' '" + s.reference() + "'");
  s.send(setval + "'VREFNUM' '" + s.reference() + "'");
  s.send(setval + "'VALUE_IN' '" + s.variable + "'");
  s.send(setval + "'LOCALM_F' 'LM_" + s.variable + "'");
  if (s.settings.site_or_short_term()) {
    // The site suite's chains estimate without local means.
    s.send(setval + "'LOCALMNP' '2'");
    s.send(setval + "'LOCALM_F' ''");
  }

  const std::string reference = base::label_text(s.domain) + std::to_string(s.dip);
  s.log.paragraph();
  s.log.line("SET SREFNUM and VREFNUM in the epar.dm file");
  s.log.line("# set SREFNUM  = " + reference);
  s.log.line("# set VREFNUM = " + reference);
  s.log.paragraph();
  s.log.line("RUN ESTIMA option");
  s.log.line("# Composited data file :_tmpest");
  s.log.line("# SRCPARM :spar");
  s.log.line("# ESTPARM :epar");
  s.log.line("# output model :_tmod");
  s.log.line("# variogram model file :" + s.variogram_model());
  s.log.paragraph();
  return true;
}
