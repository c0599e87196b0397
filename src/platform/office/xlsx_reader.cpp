// Reading a workbook from an .xlsx or .xlsm package (minizip for the container, expat for the XML):
// sheets, the active sheet, values, shared and inline texts, formulas with their stored values,
// number formats, fonts, fills, borders, alignment, merged areas, column widths and row formats.
// Charts and everything else in the package are left out.
#include <expat.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/office/xlsx_package.h"

namespace office {

namespace {

using Attributes = const XML_Char**;

std::string_view local_name(const XML_Char* name) {
  std::string_view n(name);
  const auto colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

const char* attribute(Attributes attrs, std::string_view name) {
  for (int i = 0; attrs[i]; i += 2)
    if (local_name(attrs[i]) == name) return attrs[i + 1];
  return nullptr;
}

double number_attribute(Attributes attrs, std::string_view name, double fallback) {
  const char* text = attribute(attrs, name);
  if (!text) return fallback;
  return base::parse_number(text).value_or(fallback);
}

// A whole number attribute kept within [low, high]; the fallback when absent or not a number.
int int_attribute(Attributes attrs, std::string_view name, int fallback, int low, int high) {
  const double value = number_attribute(attrs, name, fallback);
  if (!(value >= low)) return low;
  if (value > high) return high;
  return static_cast<int>(value);
}
// An index into a table of `size` entries; `size` (none) when absent or out of range.
std::size_t index_attribute(Attributes attrs, std::string_view name, std::size_t size) {
  const double value = number_attribute(attrs, name, 0);
  if (!(value >= 0) || value >= static_cast<double>(size)) return size;
  return static_cast<std::size_t>(value);
}

bool flag_attribute(Attributes attrs, std::string_view name) {
  const char* text = attribute(attrs, name);
  return text && (std::strcmp(text, "1") == 0 || std::strcmp(text, "true") == 0);
}

// Runs expat over a document with handlers for element starts, ends and text.
struct Sax {
  std::function<void(std::string_view, Attributes)> start;
  std::function<void(std::string_view)> end;
  std::function<void(std::string_view)> text;

  bool parse(const std::string& xml) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, this);
    XML_SetElementHandler(
        parser,
        [](void* self, const XML_Char* name, Attributes attrs) {
          auto* sax = static_cast<Sax*>(self);
          if (sax->start) sax->start(local_name(name), attrs);
        },
        [](void* self, const XML_Char* name) {
          auto* sax = static_cast<Sax*>(self);
          if (sax->end) sax->end(local_name(name));
        });
    XML_SetCharacterDataHandler(parser, [](void* self, const XML_Char* s, int len) {
      auto* sax = static_cast<Sax*>(self);
      if (sax->text) sax->text(std::string_view(s, static_cast<std::size_t>(len)));
    });
    const bool ok = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
  }
};

// A colour element: rgb="FFRRGGBB", theme="4" tint="0.79", indexed="n".
struct ColorRead {
  Rgb rgb;
  int theme = 0;
  double tint = 0;
};

ColorRead read_color(Attributes attrs) {
  ColorRead c;
  if (const char* rgb = attribute(attrs, "rgb"); rgb && std::strlen(rgb) >= 6) {
    c.rgb = static_cast<std::uint32_t>(std::strtoul(rgb + std::strlen(rgb) - 6, nullptr, 16) & 0xFFFFFF);
  } else if (const char* theme = attribute(attrs, "theme")) {
    // The file counts theme colours from 0 in the order background 1, text 1, background 2, ...
    c.theme = std::clamp(std::atoi(theme), 0, 11) + 1;
    c.tint = number_attribute(attrs, "tint", 0);
    c.rgb = theme_rgb(c.theme, c.tint);
  } else if (const char* indexed = attribute(attrs, "indexed")) {
    // Indexes 0 to 7 are the eight basic colours, 8 to 63 the palette, 64 the automatic colour.
    const int n = std::atoi(indexed);
    c.rgb = n >= 8 && n < 64 ? palette_rgb(n - 7) : n < 8 ? palette_rgb(n + 1) : std::nullopt;
  }
  return c;
}

struct FontRead {
  std::string name = "Calibri";
  double size = 11;
  bool bold = false, italic = false, strike = false;
  int underline = xl::kNone, script = 0;
  ColorRead color;
};
struct FillRead {
  bool solid = false;
  ColorRead color;
};
struct BorderRead {
  BorderLine left, top, bottom, right, diagonal;
  bool up = false, down = false;
};

// The cell formats of styles.xml, by their index in cellXfs.
std::vector<CellFormat> read_styles(const std::string& xml) {
  std::map<int, std::string> number_formats;
  std::vector<FontRead> fonts;
  std::vector<FillRead> fills;
  std::vector<BorderRead> borders;
  std::vector<CellFormat> formats;
  std::string section;      // fonts, fills, borders, cellXfs
  std::string border_side;  // left, top, ... inside a border
  Sax sax;
  sax.start = [&](std::string_view name, Attributes a) {
    if (name == "numFmt") {
      if (const char* code = attribute(a, "formatCode"))
        number_formats[int_attribute(a, "numFmtId", 0, 0, 100000)] = code;
    } else if (name == "fonts" || name == "fills" || name == "borders" || name == "cellXfs" ||
               name == "cellStyleXfs" || name == "dxfs") {
      section = name;
    } else if (section == "fonts") {
      if (name == "font")
        fonts.emplace_back();
      else if (fonts.empty())
        return;
      else if (name == "b")
        fonts.back().bold = !attribute(a, "val") || flag_attribute(a, "val");
      else if (name == "i")
        fonts.back().italic = !attribute(a, "val") || flag_attribute(a, "val");
      else if (name == "strike")
        fonts.back().strike = !attribute(a, "val") || flag_attribute(a, "val");
      else if (name == "u") {
        const char* val = attribute(a, "val");
        fonts.back().underline = val && std::strcmp(val, "none") == 0 ? xl::kNone : xl::kUnderlineSingle;
      } else if (name == "sz")
        fonts.back().size = number_attribute(a, "val", 11);
      else if (name == "name")
        fonts.back().name = attribute(a, "val") ? attribute(a, "val") : "Calibri";
      else if (name == "vertAlign") {
        const char* val = attribute(a, "val");
        fonts.back().script = !val                                   ? 0
                              : std::strcmp(val, "superscript") == 0 ? 1
                              : std::strcmp(val, "subscript") == 0   ? 2
                                                                     : 0;
      } else if (name == "color")
        fonts.back().color = read_color(a);
    } else if (section == "fills") {
      if (name == "fill")
        fills.emplace_back();
      else if (fills.empty())
        return;
      else if (name == "patternFill") {
        const char* type = attribute(a, "patternType");
        fills.back().solid = type && std::strcmp(type, "none") != 0 && std::strcmp(type, "gray125") != 0;
      } else if (name == "fgColor")
        fills.back().color = read_color(a);
    } else if (section == "borders") {
      if (name == "border") {
        borders.emplace_back();
        borders.back().up = flag_attribute(a, "diagonalUp");
        borders.back().down = flag_attribute(a, "diagonalDown");
      } else if (borders.empty())
        return;
      else if (name == "left" || name == "right" || name == "top" || name == "bottom" || name == "diagonal" ||
               name == "start" || name == "end") {
        border_side = name;
        BorderLine line = xlsx::border_from_name(attribute(a, "style") ? attribute(a, "style") : "none");
        BorderRead& b = borders.back();
        (name == "left" || name == "start"  ? b.left
         : name == "right" || name == "end" ? b.right
         : name == "top"                    ? b.top
         : name == "bottom"                 ? b.bottom
                                            : b.diagonal) = line;
      } else if (name == "color") {
        BorderRead& b = borders.back();
        BorderLine& line = border_side == "left" || border_side == "start"  ? b.left
                           : border_side == "right" || border_side == "end" ? b.right
                           : border_side == "top"                           ? b.top
                           : border_side == "bottom"                        ? b.bottom
                                                                            : b.diagonal;
        if (line.line_style != xl::kNone) line.color = read_color(a).rgb;
      }
    } else if (section == "cellXfs") {
      if (name == "xf") {
        CellFormat f;
        const int num = int_attribute(a, "numFmtId", 0, 0, 100000);
        auto custom = number_formats.find(num);
        f.number_format = custom != number_formats.end() ? custom->second : xlsx::builtin_number_format(num);
        const auto font_id = index_attribute(a, "fontId", fonts.size());
        if (font_id < fonts.size()) {
          const FontRead& font = fonts[font_id];
          f.font_name = font.name;
          f.font_size = font.size;
          f.bold = font.bold;
          f.italic = font.italic;
          f.strikethrough = font.strike;
          f.underline = font.underline;
          f.font_script = font.script;
          // Text 1 (black) is the automatic colour of text.
          if (font.color.theme != xl::kThemeColorLight1) f.font_color = font.color.rgb;
          f.font_theme = font.color.theme;
          f.font_tint = font.color.tint;
        }
        const auto fill_id = index_attribute(a, "fillId", fills.size());
        if (fill_id < fills.size() && fills[fill_id].solid) {
          f.pattern = xl::kSolid;
          f.fill_color = fills[fill_id].color.rgb.value_or(0xFFFFFF);
          f.fill_theme = fills[fill_id].color.theme;
          f.fill_tint = fills[fill_id].color.tint;
        }
        const auto border_id = index_attribute(a, "borderId", borders.size());
        if (border_id < borders.size()) {
          const BorderRead& b = borders[border_id];
          f.left = b.left;
          f.top = b.top;
          f.bottom = b.bottom;
          f.right = b.right;
          if (b.down) f.diagonal_down = b.diagonal;
          if (b.up) f.diagonal_up = b.diagonal;
        }
        formats.push_back(f);
      } else if (name == "alignment" && !formats.empty()) {
        CellFormat& f = formats.back();
        if (const char* h = attribute(a, "horizontal")) f.horizontal = xlsx::horizontal_from_name(h);
        if (const char* v = attribute(a, "vertical")) f.vertical = xlsx::vertical_from_name(v);
        f.wrap = flag_attribute(a, "wrapText");
        f.shrink = flag_attribute(a, "shrinkToFit");
        f.indent = int_attribute(a, "indent", 0, 0, 250);
        const int rotation = int_attribute(a, "textRotation", 0, 0, 255);
        f.orientation = rotation > 90 && rotation <= 180 ? 90 - rotation : rotation;
      }
    }
  };
  sax.end = [&](std::string_view name) {
    if (name == section) section.clear();
  };
  if (!sax.parse(xml)) return {};
  return formats;
}

std::vector<std::string> read_shared_strings(const std::string& xml) {
  std::vector<std::string> strings;
  bool in_text = false;
  int phonetic = 0;
  Sax sax;
  sax.start = [&](std::string_view name, Attributes) {
    if (name == "si")
      strings.emplace_back();
    else if (name == "rPh")
      ++phonetic;
    else if (name == "t" && !phonetic)
      in_text = true;
  };
  sax.end = [&](std::string_view name) {
    if (name == "t")
      in_text = false;
    else if (name == "rPh")
      --phonetic;
  };
  sax.text = [&](std::string_view text) {
    if (in_text && !strings.empty()) strings.back() += text;
  };
  sax.parse(xml);
  return strings;
}

// A zip entry's target relative to the workbook part's folder ("worksheets/sheet1.xml") or absolute.
std::string part_name(const std::string& base_folder, std::string target) {
  if (target.starts_with('/')) return target.substr(1);
  std::string folder = base_folder;
  while (target.starts_with("../")) {
    target.erase(0, 3);
    const auto slash = folder.find_last_of('/', folder.size() >= 2 ? folder.size() - 2 : 0);
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  }
  return folder + target;
}

void read_sheet(const std::string& xml, Sheet& sheet, const std::vector<CellFormat>& formats,
                const std::vector<std::string>& strings) {
  const auto format_of = [&formats](Attributes a) {
    const auto s = index_attribute(a, "s", formats.size());
    return s < formats.size() ? formats[s] : CellFormat{};
  };
  Cell* cell = nullptr;
  std::string type, value, formula;
  bool in_value = false, in_formula = false, in_inline = false;
  int next_row = 1, row = 1, next_col = 1;
  Sax sax;
  sax.start = [&](std::string_view name, Attributes a) {
    if (name == "row") {
      row = int_attribute(a, "r", next_row, 1, xl::kRowsMax);
      next_row = row + 1;
      next_col = 1;
      if (flag_attribute(a, "customFormat")) sheet.row_formats[row] = format_of(a);
    } else if (name == "c") {
      int r = row, c = next_col;
      if (const char* ref = attribute(a, "r")) {
        if (auto at = parse_a1_range(ref)) {
          r = at->row1;
          c = at->col1;
        }
      }
      next_col = c + 1;
      cell = &sheet.cells()[{r, c}];
      cell->format = format_of(a);
      type = attribute(a, "t") ? attribute(a, "t") : "n";
      value.clear();
      formula.clear();
    } else if (name == "v") {
      in_value = true;
    } else if (name == "f") {
      in_formula = true;
    } else if (name == "is") {
      in_inline = true;
    } else if (name == "t" && in_inline) {
      in_value = true;
    } else if (name == "col") {
      const int from = int_attribute(a, "min", 1, 1, xl::kColumnsMax);
      const int to = int_attribute(a, "max", from, from, xl::kColumnsMax);
      const double width = number_attribute(a, "width", 0);
      const bool styled = attribute(a, "style") != nullptr;
      for (int c = from; c <= to; ++c) {
        if (flag_attribute(a, "customWidth") && width > 0)
          sheet.column_widths[c] = xlsx::file_width_to_characters(width);
        if (styled) {
          const auto style = index_attribute(a, "style", formats.size());
          sheet.column_formats[c] = style < formats.size() ? formats[style] : CellFormat{};
        }
      }
    } else if (name == "mergeCell") {
      if (const char* ref = attribute(a, "ref"))
        if (auto range = parse_a1_range(ref)) sheet.merges.push_back(*range);
    } else if (name == "selection") {
      if (const char* ref = attribute(a, "sqref")) {
        std::string first(ref);
        first = first.substr(0, first.find(' '));
        if (auto range = parse_a1_range(first)) sheet.selection = *range;
      }
    }
  };
  sax.text = [&](std::string_view text) {
    if (in_value)
      value += text;
    else if (in_formula)
      formula += text;
  };
  sax.end = [&](std::string_view name) {
    if (name == "v" || (name == "t" && in_inline))
      in_value = false;
    else if (name == "f")
      in_formula = false;
    else if (name == "is")
      in_inline = false;
    else if (name == "c" && cell) {
      cell->formula = formula;
      if (type == "s") {
        const double index = base::parse_number(value).value_or(-1);
        if (index >= 0 && index < static_cast<double>(strings.size()))
          cell->value = strings[static_cast<std::size_t>(index)];
      } else if (type == "str" || type == "inlineStr" || type == "e") {
        cell->value = value;
      } else if (type == "b") {
        cell->value = value == "1";
      } else if (!value.empty()) {
        if (auto n = base::parse_number(value)) cell->value = *n;
      }
      cell = nullptr;
    }
  };
  if (!sax.parse(xml)) base::raise_error(1004, "The sheet " + sheet.name() + " cannot be read");
}

}  // namespace

Workbook Workbook::read(std::string_view windows_path) {
  const std::string shown = base::absolute_path(windows_path).text();
  if (!base::file_exists(windows_path))
    base::raise_error(1004, "'" + shown + "' could not be found. Check the spelling of the file name.");
  const xlsx::ZipReader zip(base::resolve(windows_path), shown);
  const auto not_a_workbook = [&shown] {
    base::raise_error(1004, "The file '" + shown + "' is not a workbook");
  };

  // The workbook part, named by the package's relations.
  std::string workbook_part = "xl/workbook.xml";
  if (auto rels = zip.read("_rels/.rels")) {
    Sax sax;
    sax.start = [&](std::string_view name, Attributes a) {
      const char* type = attribute(a, "Type");
      if (name == "Relationship" && type && std::string_view(type).ends_with("/officeDocument"))
        workbook_part = part_name("", attribute(a, "Target") ? attribute(a, "Target") : "");
    };
    sax.parse(*rels);
  }
  const auto workbook_xml = zip.read(workbook_part);
  if (!workbook_xml) not_a_workbook();
  const std::string folder = workbook_part.substr(0, workbook_part.find_last_of('/') + 1);
  const std::string rels_name = folder + "_rels/" + workbook_part.substr(folder.size()) + ".rels";

  std::map<std::string, std::string> targets;  // relation id -> part name
  std::string styles_part, strings_part;
  if (auto rels = zip.read(rels_name)) {
    Sax sax;
    sax.start = [&](std::string_view name, Attributes a) {
      if (name != "Relationship" || !attribute(a, "Id") || !attribute(a, "Target")) return;
      const std::string part = part_name(folder, attribute(a, "Target"));
      targets[attribute(a, "Id")] = part;
      const std::string_view type = attribute(a, "Type") ? attribute(a, "Type") : "";
      if (type.ends_with("/styles")) styles_part = part;
      if (type.ends_with("/sharedStrings")) strings_part = part;
    };
    sax.parse(*rels);
  }

  struct SheetEntry {
    std::string name, part;
  };
  std::vector<SheetEntry> entries;
  int active = 0;
  Sax sax;
  sax.start = [&](std::string_view name, Attributes a) {
    if (name == "sheet" && attribute(a, "name")) {
      const char* id = attribute(a, "id");
      entries.push_back({attribute(a, "name"), id && targets.count(id) ? targets[id] : std::string()});
    } else if (name == "workbookView") {
      active = int_attribute(a, "activeTab", 0, 0, 100000);
    }
  };
  if (!sax.parse(*workbook_xml) || entries.empty()) not_a_workbook();

  const auto styles_xml = styles_part.empty() ? std::nullopt : zip.read(styles_part);
  std::vector<CellFormat> formats = styles_xml ? read_styles(*styles_xml) : std::vector<CellFormat>{};
  if (formats.empty()) formats.emplace_back();
  const auto strings_xml = strings_part.empty() ? std::nullopt : zip.read(strings_part);
  const std::vector<std::string> strings =
      strings_xml ? read_shared_strings(*strings_xml) : std::vector<std::string>{};

  Workbook book(shown.substr(shown.find_last_of('\\') + 1));
  book.sheets_.clear();
  for (const auto& entry : entries) {
    book.sheets_.push_back(std::make_unique<Sheet>(entry.name));
    if (auto xml = entry.part.empty() ? std::nullopt : zip.read(entry.part))
      read_sheet(*xml, *book.sheets_.back(), formats, strings);
  }
  book.active_ = std::clamp(active, 0, static_cast<int>(book.sheets_.size()) - 1);
  book.path_ = shown;
  return book;
}

}  // namespace office
