#!/usr/bin/python3
"""Reads a workbook with openpyxl, a reader of its own, and prints what a test compares: one line
"<sheet>!<cell>=<value>" per cell that holds a value or formula (whole numbers without a point,
formulas as their text) and one "type <sheet>!<cell>=<openpyxl's data type: s text, n number, f
formula, ...>", how each sheet prints ("print <sheet>=<area> <orientation> fit=<wide>x<tall>", fit=no
when it is not fitted to pages), the width of each column that has one ("width <sheet>!<letter>=<width>"),
then, for each range given after the path ("mod1!C4:P6"), one line
"fmt <sheet>!<cell> bold=<0|1> fill=<RGB|none> borders=<l t b r, each 1 or 0>" per cell."""
import sys

import openpyxl


def text(value):
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def main(path, ranges):
    wb = openpyxl.load_workbook(path)
    print("active=" + wb.active.title)
    for ws in wb.worksheets:
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is not None:
                    print(f"{ws.title}!{cell.coordinate}={text(cell.value)}")
                    print(f"type {ws.title}!{cell.coordinate}={cell.data_type}")
    for ws in wb.worksheets:
        setup = ws.page_setup
        fitted = ws.sheet_properties.pageSetUpPr is not None and ws.sheet_properties.pageSetUpPr.fitToPage
        # An absent fitToWidth or fitToHeight is 1, the file format's default.
        wide = 1 if setup.fitToWidth is None else setup.fitToWidth
        tall = 1 if setup.fitToHeight is None else setup.fitToHeight
        fit = f"{wide}x{tall}" if fitted else "no"
        area = ws.print_area or ""
        if isinstance(area, list):
            area = ",".join(area)
        area = area.replace("'" + ws.title + "'!", "").replace(ws.title + "!", "").replace("$", "")
        print(f"print {ws.title}={area} {setup.orientation or 'default'} fit={fit}")
        for letter, dimension in sorted(ws.column_dimensions.items()):
            if dimension.width:
                print(f"width {ws.title}!{letter}={text(dimension.width)}")
    for spec in ranges:
        sheet, cells = spec.split("!")
        for row in wb[sheet][cells]:
            for cell in row:
                fill = cell.fill.fgColor.rgb if cell.fill.fill_type == "solid" else "none"
                sides = [cell.border.left, cell.border.top, cell.border.bottom, cell.border.right]
                borders = "".join("1" if side.style else "0" for side in sides)
                print(f"fmt {sheet}!{cell.coordinate} bold={int(bool(cell.font.b))} fill={fill} borders={borders}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
