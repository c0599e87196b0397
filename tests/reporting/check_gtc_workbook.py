#!/usr/bin/env python3
"""Reads a grade-tonnage workbook with openpyxl, a reader of its own, and checks what the two-model
run of m_cal_res_gp_tp_p030_test wrote into it. Prints each mismatch; exit status 1 when any."""
import sys
import zipfile

import openpyxl

failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: got {got!r}, wanted {wanted!r}")


def main(path):
    wb = openpyxl.load_workbook(path)
    ws = wb.active
    expect("B2", ws["B2"].value, "Grade Tonnage Curve")
    expect("row 3", [c.value for c in ws[3][:8]],
           ["File", "Date", "Cut-Off", "Tonnage", "Av Grade", "Metal", "Moz", "Av CW"])
    # The second model's table (gt_b: 200 t at 1.5 g/t above 0, 100 t at 2 g/t above .5, nothing above 2,
    # CW 3), under the model's name, as whittle_log.csv names it.
    rows = [[c.value for c in ws[r][:8]] for r in (4, 5, 6)]
    expect("row 4", rows[0][:6] + [rows[0][7]], ["gt_b", "03-14-2026", 0, 200, 1.5, 300, 3])
    expect("row 5", rows[1][:6] + [rows[1][7]], ["gt_b", "03-14-2026", 0.5, 100, 2, 200, 3])
    expect("row 6", rows[2][:6] + [rows[2][7]], ["gt_b", "03-14-2026", 2, 0, 0, 0, 3])
    # 300 g / 31.10348 / 10^6 worked in single precision gives the single 9.645224E-06 (its binary
    # value 9.645224054111168E-06): the cell holds the figure of its seven digits, as whittle_log.csv
    # shows it.
    expect("Moz above 0", rows[0][6], 9.645224e-06)
    expect("row 7 empty", ws["A7"].value, None)

    charts = ws._charts
    expect("chart count", len(charts), 2)
    for n, chart in enumerate(charts, 1):
        groups = chart._charts
        expect(f"chart {n} types", [g.tagname for g in groups], ["lineChart", "lineChart"])
        series = [(s.tx.strRef.f, s.val.numRef.f) for g in groups for s in g.series]
        expect(f"chart {n} series", series, [("'Sheet1'!$D$3", "'Sheet1'!$D$4:$D$6"),
                                             ("'Sheet1'!$E$3", "'Sheet1'!$E$4:$E$6")])
        # The points along the axis are the cut-offs of column C, not 1, 2, 3.
        for s in (s for g in groups for s in g.series):
            ref = s.cat.strRef or s.cat.numRef if s.cat else None
            expect(f"chart {n} categories", ref.f if ref else None, "'Sheet1'!$C$4:$C$6")
            cache = (ref.strCache or ref.numCache) if ref else None
            expect(f"chart {n} category labels", [str(p.v) for p in cache.pt] if cache else None,
                   ["0", "0.5", "2"])
        if len(groups) == 2:
            expect(f"chart {n} secondary axis", groups[1].y_axis.axId != groups[0].y_axis.axId, True)
            expect(f"chart {n} display unit", groups[0].y_axis.dispUnits.builtInUnit, "thousands")
        expect(f"chart {n} legend", chart.legend.position, "b")

    with zipfile.ZipFile(path) as z:
        types = z.read("[Content_Types].xml").decode()
    expect("macro-enabled", "application/vnd.ms-excel.sheet.macroEnabled.main+xml" in types, True)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
