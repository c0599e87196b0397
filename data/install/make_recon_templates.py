#!/usr/bin/python3
"""Writes the reconciliation workbook templates of the installation directory: blk_recon1.xlsx (the
block reconciliation: summary sheet "dtm" and the polygon sheets "mod1" to "mod4") and recon_tail.xlsx
(the tailings reconciliation: one sheet "recon"). Run it from any directory; it writes beside itself.
The files come out byte for byte the same at every run."""
import datetime
import io
import os
import sys
import zipfile

import openpyxl
from openpyxl.styles import Alignment, Font, PatternFill
from openpyxl.utils import get_column_letter

HERE = os.path.dirname(os.path.abspath(__file__))
FIXED = datetime.datetime(2026, 1, 1)
BOLD = Font(bold=True)
TITLE = Font(bold=True, size=14)
HEADER_FILL = PatternFill("solid", fgColor="DCE6F1")
QUANTITIES = ["Volume (m3)", "Tonnes", "Density (t/m3)", "Au (g/t)", "Cu (%)", "S (%)"]
ZONES = ["OX", "MX", "SS", "HY"]


def header(ws, row, col, texts):
    for k, text in enumerate(texts):
        cell = ws.cell(row=row, column=col + k, value=text)
        cell.font = BOLD
        cell.fill = HEADER_FILL
        cell.alignment = Alignment(horizontal="center", wrap_text=True)


def summary_sheet(ws):
    ws["B2"] = "Block reconciliation - open cast operations"
    ws["B2"].font = TITLE
    ws["C5"] = "Period"
    ws["C5"].font = BOLD
    header(ws, 11, 3, ["Model"] + QUANTITIES)
    header(ws, 11, 12, ["ZONEM " + q for q in QUANTITIES])
    ws["B12"] = "Surveyed"
    ws["C12"] = "Mined volume between the surveys"
    ws["B13"] = "Mined volume"
    for k, zone in enumerate(ZONES):
        row = 17 + 5 * k
        header(ws, row, 3, ["Zone " + zone] + QUANTITIES)
        header(ws, row, 12, ["ZONEM " + zone + " " + q for q in QUANTITIES])
        for i in range(1, 5):
            ws.cell(row=row + i, column=3, value=f"Block model {i}")
    header(ws, 42, 3, ["Less polygons", "Volume (m3)", "Tonnes"])
    ws["C43"] = "Block model 1"
    ws["C44"] = "Block model 2"
    ws["C48"] = "Surveyed volume (m3)"
    ws["C48"].font = BOLD
    for row in range(12, 45):
        for col in list(range(4, 10)) + list(range(12, 18)):
            ws.cell(row=row, column=col).number_format = "#,##0.00"
    ws.column_dimensions["B"].width = 14
    ws.column_dimensions["C"].width = 34
    for letter in "DEFGHILMNOPQ":
        ws.column_dimensions[letter].width = 14


def polygon_sheet(ws, number):
    ws["C2"] = f"Grade-control polygons of block model {number}"
    ws["C2"].font = TITLE
    # The sulphur "metal" is the sum of S (%) x tonnes over the cells, as the step writes it.
    header(ws, 4, 3, ["Polygon", "Volume (m3)", "Tonnes", "Density (t/m3)", "Au (g/t)", "Au (g)", "Au (oz)",
                      "Cu (%)", "Cu (lb)", "S (%)", "S (% x t)", "Bench", "Zone", "Material type"])
    if number == 2:
        header(ws, 4, 18, ["ZONEM volume", "Not in a zone"])
        for k, zone in enumerate(ZONES):
            column = 20 + 10 * k
            ws.cell(row=3, column=column, value="ZONEM " + zone).font = BOLD
            header(ws, 4, column, ["Volume (m3)", "Tonnes", "Density (t/m3)", "Au (g/t)", "Au (g)", "Au (oz)",
                                   "Cu (%)", "Cu (lb)", "S (%)", "S (% x t)"])
    # The headers are centred and not wrapped: each column is as wide as its longest header.
    ws.column_dimensions["C"].width = 16
    last = 59 if number == 2 else 16
    for column in range(4, last + 1):
        ws.column_dimensions[get_column_letter(column)].width = 16


def block_reconciliation():
    wb = openpyxl.Workbook()
    summary_sheet(wb.active)
    wb.active.title = "dtm"
    for number in range(1, 5):
        polygon_sheet(wb.create_sheet(f"mod{number}"), number)
    wb.active = 0
    return wb


def tailings_reconciliation():
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "recon"
    ws["B2"] = "Tailings reconciliation"
    ws["B2"].font = TITLE
    labels = {4: "Block model 1", 8: "Surveyed volume (m3)", 10: "Between the surveys, in the footprint (m3)",
              12: "Moved (m3)", 13: "Below the base DTM (m3)", 14: "Mined (m3)",
              16: "Moved, in the mined perimeter (m3)", 17: "Below the base DTM, in the mined perimeter (m3)",
              18: "Mined, in the mined perimeter (m3)", 21: "Block model 1 in the mined volume (m3)",
              26: "AU", 27: "U", 28: "Density (t/m3)"}
    for row, text in labels.items():
        ws.cell(row=row, column=2, value=text)
    # The names of block models 2 to 4 go into C14:C16, a column of their own beside the volumes.
    header(ws, 9, 3, ["Block models 2-4", "Volume (m3)"])
    header(ws, 25, 4, ["Tonnes", "Minimum", "Maximum", "Mean", "Std dev"])
    for row in range(10, 29):
        for col in range(4, 9):
            ws.cell(row=row, column=col).number_format = "#,##0.00"
    ws.column_dimensions["B"].width = 46
    ws.column_dimensions["C"].width = 18
    for letter in "DEFGH":
        ws.column_dimensions[letter].width = 14
    return wb


def save(wb, name):
    wb.properties.creator = "Kovestra"
    wb.properties.created = FIXED
    wb.properties.modified = FIXED
    buffer = io.BytesIO()
    wb.save(buffer)
    # The package again with fixed entry dates, so that the file is the same at every run.
    with zipfile.ZipFile(io.BytesIO(buffer.getvalue())) as source, \
            zipfile.ZipFile(os.path.join(HERE, name), "w", zipfile.ZIP_DEFLATED) as target:
        for info in source.infolist():
            entry = zipfile.ZipInfo(info.filename, date_time=(1980, 1, 1, 0, 0, 0))
            entry.compress_type = zipfile.ZIP_DEFLATED
            target.writestr(entry, source.read(info.filename))


def main():
    save(block_reconciliation(), "blk_recon1.xlsx")
    save(tailings_reconciliation(), "recon_tail.xlsx")
    return 0


if __name__ == "__main__":
    sys.exit(main())
