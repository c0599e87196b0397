#!/usr/bin/env python3
"""Reads the workbooks that xlsx_roundtrip_writer makes with openpyxl, a reader of its own.

Writes C:\\rt\\template.xlsx first (labels, formats, two sheets, "dtm" active), runs the writer
copied to a folder of its own with its modules beside it (and once without them), then checks
roundtrip.xlsx, roundtrip.xlsm and recon.xlsx. Expected figures are worked out in
tests/platform/excel/roundtrip_book.h."""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

import openpyxl
from openpyxl.styles import Border, Font, PatternFill, Side

failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: got {got!r}, wanted {wanted!r}")


def write_template(path):
    wb = openpyxl.Workbook()
    dtm = wb.active
    dtm.title = "dtm"
    dtm["B5"] = "Period"
    dtm["B5"].font = Font(bold=True)
    dtm["B12"] = "Mined volume"
    dtm["D12"].number_format = "#,##0.00"
    dtm["C4"] = "Summary"
    dtm["C4"].fill = PatternFill("solid", fgColor="FFFFFF00")
    dtm.merge_cells("C4:F4")
    dtm.column_dimensions["B"].width = 20
    thin = Side(style="thin")
    dtm["B12"].border = Border(left=thin, right=thin, top=thin, bottom=thin)
    mod1 = wb.create_sheet("mod1")
    mod1["C4"] = "ID"
    wb.active = 0
    wb.save(path)


def column_width(ws, letter):
    return round(ws.column_dimensions[letter].width, 4)


def check_roundtrip(path, macro_enabled):
    name = os.path.basename(path)
    wb = openpyxl.load_workbook(path)  # formulas as written
    values = openpyxl.load_workbook(path, data_only=True)  # the values stored with them
    expect(f"{name} sheets", wb.sheetnames, ["Sheet1", "mod1"])
    expect(f"{name} active sheet", wb.active.title, "Sheet1")
    s1, m1 = wb["Sheet1"], wb["mod1"]
    v1, vm = values["Sheet1"], values["mod1"]
    expect(f"{name} B2", s1["B2"].value, "Grade Tonnage Curve")
    expect(f"{name} merged", [str(r) for r in s1.merged_cells.ranges], ["B2:D2"])
    expect(f"{name} B2 centred", s1["B2"].alignment.horizontal, "center")
    expect(f"{name} D4", s1["D4"].value, 1000)
    expect(f"{name} E10", s1["E10"].value, 4)
    expect(f"{name} D4 format", s1["D4"].number_format, "#,##0")
    expect(f"{name} E4 format", s1["E4"].number_format, "0.00")
    expect(f"{name} F4 formula", s1["F4"].value, "=D4*E4")
    expect(f"{name} F4 value", v1["F4"].value, 2500)
    expect(f"{name} D12 formula", s1["D12"].value, "=D4-'mod1'!D7")
    expect(f"{name} D12 value", v1["D12"].value, 860)
    expect(f"{name} D3 bold", s1["D3"].font.b, True)
    expect(f"{name} D3 wrap", s1["D3"].alignment.wrap_text, True)
    expect(f"{name} D3 fill", (s1["D3"].fill.fill_type, s1["D3"].fill.fgColor.rgb), ("solid", "FFD9D9D9"))
    expect(f"{name} E width", column_width(s1, "E"), 10.4258)  # 9.78 characters: see below
    expect(f"{name} mod1 E5", m1["E5"].value, 250.5)
    expect(f"{name} mod1 D7", (m1["D7"].value, vm["D7"].value), ("=SUM(D5:D6)", 140))
    expect(f"{name} mod1 E7", (m1["E7"].value, vm["E7"].value), ("=SUM(E5:E6)", 351.5))
    expect(f"{name} mod1 C4 bold", m1["C4"].font.b, True)
    # Accent 1 of the theme (4F81BD) lightened by 0.8: DCE6F2 (see test text in excel_test.cpp).
    expect(f"{name} mod1 C4 fill", m1["C4"].fill.fgColor.rgb, "FFDCE6F2")
    expect(f"{name} mod1 C4 centred", m1["C4"].alignment.horizontal, "center")
    borders = {a: (m1[a].border.left.style, m1[a].border.right.style, m1[a].border.top.style,
                   m1[a].border.bottom.style) for a in ("C4", "D5", "E7", "C6")}
    expect(f"{name} mod1 borders", borders, {
        "C4": ("thin", "thin", "thin", None),   # left edge, inside vertical, top edge
        "D5": ("thin", "thin", None, None),     # inside vertical both sides, no inside horizontal
        "E7": ("thin", "thin", None, "thin"),   # inside vertical, right edge, bottom edge
        "C6": ("thin", "thin", None, None)})
    expect(f"{name} mod1 D width", column_width(m1, "D"), 12.7109)  # 12 characters: see below

    charts = s1._charts
    expect(f"{name} chart count", len(charts), 1)
    if charts:
        chart = charts[0]
        groups = chart._charts
        expect(f"{name} chart types", [g.tagname for g in groups], ["lineChart", "lineChart"])
        series = [(s.tx.strRef.f, s.val.numRef.f) for g in groups for s in g.series]
        expect(f"{name} series", series, [("'Sheet1'!$D$3", "'Sheet1'!$D$4:$D$10"),
                                          ("'Sheet1'!$E$3", "'Sheet1'!$E$4:$E$10")])
        expect(f"{name} secondary axis", groups[1].y_axis.crosses, "max")
        expect(f"{name} secondary axis id", groups[1].y_axis.axId != groups[0].y_axis.axId, True)
        expect(f"{name} display unit", groups[0].y_axis.dispUnits.builtInUnit, "thousands")
        expect(f"{name} legend", chart.legend.position, "b")

    with zipfile.ZipFile(path) as z:
        types = z.read("[Content_Types].xml").decode()
    wanted = "application/vnd.ms-excel.sheet.macroEnabled.main+xml" if macro_enabled else \
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"
    expect(f"{name} content type", wanted in types, True)


def check_template_copy(path):
    wb = openpyxl.load_workbook(path)
    expect("recon sheets", wb.sheetnames, ["dtm", "mod1"])
    expect("recon active", wb.active.title, "dtm")
    dtm, mod1 = wb["dtm"], wb["mod1"]
    expect("recon labels", (dtm["B5"].value, dtm["B12"].value, dtm["C4"].value, mod1["C4"].value),
           ("Period", "Mined volume", "Summary", "ID"))
    expect("recon B5 bold", dtm["B5"].font.b, True)
    expect("recon C4 fill", dtm["C4"].fill.fgColor.rgb, "FFFFFF00")
    expect("recon merged", [str(r) for r in dtm.merged_cells.ranges], ["C4:F4"])
    expect("recon B12 border", dtm["B12"].border.left.style, "thin")
    expect("recon D12", (dtm["D12"].value, dtm["D12"].number_format), (1234.5, "#,##0.00"))
    expect("recon D5", dtm["D5"].value, "24 May 2008 to 24 June 2008")
    expect("recon G2", mod1["G2"].value, "Model: bm1")
    # openpyxl writes width 20 as it is; read as 20 characters ((20*7+0.5 -> 140 px - 5) / 7 = 19.29 is
    # how a spreadsheet program shows it), written back as 19.29 characters -> 140 px -> 20.0.
    expect("recon B width", column_width(dtm, "B"), 20.0)


def copied_writer(built, place, with_modules):
    """The writer copied into the folder `place`, with the modules beside it or without them: a program
    finds its modules from its own file, wherever it is put."""
    os.makedirs(place)
    copy = shutil.copy2(built, place)
    if with_modules:
        shutil.copytree(os.path.join(os.path.dirname(built), "modules"), os.path.join(place, "modules"))
    return copy


def main():
    built = sys.argv[1]
    with tempfile.TemporaryDirectory() as drives:
        folder = os.path.join(drives, "c", "rt")
        os.makedirs(folder)
        write_template(os.path.join(folder, "template.xlsx"))
        # Without its modules the copy writes no workbook, and says where it looked for the writer's
        # module: beside it, and where an installation puts the modules.
        alone = copied_writer(built, os.path.join(drives, "alone"), False)
        run = subprocess.run([alone, drives], capture_output=True, text=True)
        expect("a copy without its modules ends", run.returncode, 1)
        missing = ("oxv_xlsx_writer.so is neither in " + os.path.join(drives, "alone", "modules") +
                   " beside the program nor in ")
        expect("a copy without its modules says so", missing in run.stderr, True)
        expect("a copy without its modules names the installation's place",
               "where an installation puts it" in run.stderr, True)
        expect("a copy without its modules writes nothing", os.path.exists(os.path.join(folder, "roundtrip.xlsx")),
               False)
        writer = copied_writer(built, os.path.join(drives, "elsewhere"), True)
        run = subprocess.run([writer, drives], capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout, run.stderr)
            print("0 passed, 1 failed")
            return 1
        check_roundtrip(os.path.join(folder, "roundtrip.xlsx"), False)
        check_roundtrip(os.path.join(folder, "roundtrip.xlsm"), True)
        check_template_copy(os.path.join(folder, "recon.xlsx"))
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
